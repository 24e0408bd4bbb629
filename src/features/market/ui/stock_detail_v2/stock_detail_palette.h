#pragma once

#include "widgets/theme/palette.h"

#include <QRgb>

namespace tovra::market {

// The fixed colours of the stock page's tabs and bars; the page's own colours come from the
// company (stock_detail_colors.h).
inline constexpr QRgb kStockBuyGreen = palette::kUp;
inline constexpr QRgb kStockSellRed = palette::kLoss;
inline constexpr QRgb kStockBidBar = palette::kUpBand;
inline constexpr QRgb kStockOfferBar = palette::kDownBand;
inline constexpr QRgb kStockFloorBlue = palette::kAzure;
inline constexpr QRgb kStockReferenceAmber = palette::kDetailReference;
inline constexpr QRgb kStockCeilingPurple = palette::kDetailCeiling;
inline constexpr QRgb kStockCandleDot = palette::kDown;
inline constexpr QRgb kStockPastEvent = palette::kTextHint;
inline constexpr QRgb kStockPastEventText = palette::kTextMuted;
inline constexpr QRgb kStockBadgeFill = palette::kCanvas;
inline constexpr QRgb kStockChipFill = palette::kPaleBlue;
inline constexpr QRgb kStockMutedText = palette::kTextMuted;

} // namespace tovra::market
