#pragma once

#include "features/buysell/domain/order_labels.h"
#include "widgets/theme/palette.h"

#include <QColor>

namespace tovra::trading {

// Colours that carry meaning on the order form; buy, sell and waiting come with the labels.
inline constexpr QRgb kCeilingColor = palette::kPurple;
inline constexpr QRgb kFloorColor = palette::kSky;
inline constexpr QRgb kHintGrey = palette::kTextHint;
inline constexpr QRgb kAvailabilityGreyBlue = palette::kTextMuted;
inline constexpr QRgb kLinkBlue = palette::kPrimary;

} // namespace tovra::trading
