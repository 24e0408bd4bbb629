#pragma once

#include <QRgb>

// The deposit screens' own colours.
namespace tovra::palette::deposit {

inline constexpr QRgb kGuideLink = 0xFF2F82FF;      // the reminder's "Hướng dẫn"
inline constexpr QRgb kReminderShadow = 0x1A011222; // the reminder card's, navy at 10 %

} // namespace tovra::palette::deposit
