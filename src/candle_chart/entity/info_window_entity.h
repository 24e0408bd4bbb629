#pragma once

#include "candle_chart/entity/tv_line_entity.h"

namespace tovra::candle_chart {

/// A selection on its way from the painter to the info window.
struct InfoWindowEntity
{
    TvLineEntity entry;
    /// The entry lies in the right half, so the window goes to the left edge.
    bool onLeft = false;

    bool operator==(const InfoWindowEntity &) const = default;
};

} // namespace tovra::candle_chart
