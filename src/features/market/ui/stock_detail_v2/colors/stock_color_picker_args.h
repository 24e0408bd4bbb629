#pragma once

#include "platform/cache/cache_enums.h"

#include <functional>

namespace tovra::market {

/// The argument of "/color_pattern_picker": the pattern shown as chosen and what a new choice
/// calls.
struct StockColorPickerArgs
{
    ColorPattern pattern = ColorPattern::logo;
    std::function<void(ColorPattern)> onChanged;
};

} // namespace tovra::market
