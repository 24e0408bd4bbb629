#pragma once

#include <QRgb>

namespace tovra::market {

// The fixed colours of the stock page's tabs and bars; the page's own colours come from the
// company (stock_detail_colors.h).
inline constexpr QRgb kStockBuyGreen = 0xFF27AE60;
inline constexpr QRgb kStockSellRed = 0xFFDD3947;
inline constexpr QRgb kStockBidBar = 0xFFE9F7EF;
inline constexpr QRgb kStockOfferBar = 0xFFFCEBED;
inline constexpr QRgb kStockFloorBlue = 0xFF208EDB;
inline constexpr QRgb kStockReferenceAmber = 0xFFEAA400;
inline constexpr QRgb kStockCeilingPurple = 0xFFA93EFD;
inline constexpr QRgb kStockCandleDot = 0xFFFF5959;
inline constexpr QRgb kStockPastEvent = 0xFF96A0B5;
inline constexpr QRgb kStockPastEventText = 0xFF697896;
inline constexpr QRgb kStockBadgeFill = 0xFFF3F7F9;
inline constexpr QRgb kStockChipFill = 0xFFEAF3FA;
inline constexpr QRgb kStockMutedText = 0xFF697896;

} // namespace tovra::market
