#pragma once

#include "widgets/controls/dashed_line_base.h"

namespace tovra {

/// A vertical dashed line: floor(height / 6) dashes spread over the height.
class VerticalDashLine final : public DashedLineBase
{
    Q_OBJECT

public:
    VerticalDashLine(double dashHeight, double dashWidth, QColor color, QWidget *parent = nullptr);
};

} // namespace tovra
