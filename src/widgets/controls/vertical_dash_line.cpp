/*
 * Fixes the orientation and spacing values of a dashed line, leaving the rest to DashedLineBase.
 */
#include "widgets/controls/vertical_dash_line.h"

namespace tovra {

VerticalDashLine::VerticalDashLine(double dashHeight, double dashWidth, QColor color,
                                   QWidget *parent)
    : DashedLineBase({Qt::Vertical, dashHeight, dashWidth, 6, 60}, color, parent)
{}

} // namespace tovra
