#pragma once

#include "features/buysell/domain/order_labels.h"

#include <QColor>

namespace tovra::trading {

// Colours that carry meaning on the order form; buy, sell and waiting come with the labels.
inline constexpr QRgb kCeilingColor = 0xFF9B51E0;
inline constexpr QRgb kFloorColor = 0xFF53C1FF;
inline constexpr QRgb kHintGrey = 0xFF96A0B5;
inline constexpr QRgb kAvailabilityGreyBlue = 0xFF697896;
inline constexpr QRgb kLinkBlue = 0xFF2F8BCB;

} // namespace tovra::trading
