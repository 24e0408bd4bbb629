#pragma once

#include <cstdint>

namespace tovra::candle_chart {

// The chart always runs as MA / NONE: entries carry no averages and there is no secondary pane.
enum class MainState : std::uint8_t { MA };
enum class SecondaryState : std::uint8_t { MACD, KDJ, RSI, WR, CCI, NONE };
/// Side of the now-price label.
enum class VerticalTextAlignment : std::uint8_t { left, right };

} // namespace tovra::candle_chart
