#pragma once

#include <QtGlobal>

namespace tovra::sandbox {

inline constexpr qint64 kDayMs = 86'400'000;

} // namespace tovra::sandbox
