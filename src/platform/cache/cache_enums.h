/*
 * Gives each cached enum an EnumNames table that pairs its values with their text.
 */
#pragma once

#include "core/enum_from_string.h"

namespace tovra {

/// The stock chart's colour pattern.
enum class ColorPattern { white, logo };
/// The unit an order is entered in.
enum class OrderUnit { Shares, Dollars };
/// The portfolio's gain/loss mode.
enum class GainLossType { total, daily };

template<> struct EnumNames<ColorPattern>
{
    // cacheColorPattern() stores the text form of the value, so renaming an entry here would
    // strand patterns that are already saved.
    static constexpr std::array kNames{std::pair{ColorPattern::white, std::string_view("white")},
                                       std::pair{ColorPattern::logo, std::string_view("logo")}};
};

template<> struct EnumNames<OrderUnit>
{
    // An order unit whose saved text has no match here reads back as Dollars.
    static constexpr std::array kNames{std::pair{OrderUnit::Shares, std::string_view("Shares")},
                                       std::pair{OrderUnit::Dollars, std::string_view("Dollars")}};
};

template<> struct EnumNames<GainLossType>
{
    static constexpr std::array kNames{std::pair{GainLossType::total, std::string_view("total")},
                                       std::pair{GainLossType::daily, std::string_view("daily")}};
};

} // namespace tovra
