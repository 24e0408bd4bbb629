/*
 * Hands the base a pitch of 7, a length hint of 100 and no colour of its own.
 */
#include "widgets/controls/dash_line.h"

namespace tovra {

DashLine::DashLine(double dashHeight, double dashWidth, QWidget *parent)
    : DashedLineBase({Qt::Horizontal, dashHeight, dashWidth, 7, 100}, std::nullopt, parent)
{}

} // namespace tovra
