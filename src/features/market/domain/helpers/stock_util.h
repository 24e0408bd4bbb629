#pragma once

#include <QColor>
#include <QLinearGradient>

namespace tovra::market::StockUtil {

/// The fill under a price line: the line's colour fading from the top of the area to nothing
/// near its bottom; spans its target's bounding box from top to bottom.
[[nodiscard]] QLinearGradient getChartGradient(const QColor &color);

} // namespace tovra::market::StockUtil
