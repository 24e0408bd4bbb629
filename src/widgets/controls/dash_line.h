#pragma once

#include "widgets/controls/dashed_line_base.h"

namespace tovra {

/// A horizontal dashed divider: floor(width / 7) dashes spread over the width.
class DashLine final : public DashedLineBase
{
    Q_OBJECT

public:
    explicit DashLine(double dashHeight = 1, double dashWidth = 3.5, QWidget *parent = nullptr);
};

} // namespace tovra
