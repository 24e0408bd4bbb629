#pragma once

#include <QLinearGradient>

namespace tovra {

/// The blue left-to-right gradient behind the home page and the Smart OTP pages.
[[nodiscard]] QLinearGradient homeBgGradient(qreal width);

} // namespace tovra
