#pragma once

#include "core/enum_from_string.h"

#include <array>
#include <string_view>

namespace tovra::market {

/// What a holding or a company statistic is: an ordinary share, an index fund or a warrant.
enum class StockType : quint8 { stock, index_fund, covered_warrant };

} // namespace tovra::market

template<> struct tovra::EnumNames<tovra::market::StockType>
{
    using T = tovra::market::StockType;
    static constexpr std::array kNames{
        std::pair{T::stock, std::string_view("stock")},
        std::pair{T::index_fund, std::string_view("index_fund")},
        std::pair{T::covered_warrant, std::string_view("covered_warrant")},
    };
};
