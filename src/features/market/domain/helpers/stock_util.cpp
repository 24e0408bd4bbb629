/*
 * Builds the vertical fade under a chart line from a fixed table of positions and opacities.
 */
#include "features/market/domain/helpers/stock_util.h"

#include <array>
#include <utility>

namespace tovra::market::StockUtil {

QLinearGradient getChartGradient(const QColor &color)
{
    // Opacity drops fastest near the top. Qt interpolates between stops, so at 0.55, halfway from
    // 0.4 to 0.7, it is 0.075; past 0.9 the last stop's 0 continues.
    static constexpr std::array<std::pair<double, double>, 10> kStops{{{0, 0.55},
                                                                       {0.05, 0.4},
                                                                       {0.1, 0.35},
                                                                       {0.15, 0.3},
                                                                       {0.2, 0.25},
                                                                       {0.25, 0.2},
                                                                       {0.3, 0.15},
                                                                       {0.4, 0.1},
                                                                       {0.7, 0.05},
                                                                       {0.9, 0}}};
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    for (const auto &[position, opacity] : kStops) {
        // The stop's opacity replaces the colour's own alpha, so a translucent line colour gets
        // the same fill as an opaque one.
        QColor stop = color;
        stop.setAlphaF(float(opacity));
        gradient.setColorAt(position, stop);
    }
    return gradient;
}

} // namespace tovra::market::StockUtil
