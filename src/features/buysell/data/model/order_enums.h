#pragma once

#include "core/enum_from_string.h"
#include "platform/cache/cache_enums.h"

namespace tovra::buysell {

// OrderUnit (Shares, Dollars) is shared with the preferences: tovra::OrderUnit.

/// FO is read and shown like a market order; order entry creates only MO and LO.
enum class OrderType : quint8 { MO, LO, FO };
enum class OrderBuySell : quint8 { Buy, Sell };
/// PF is partly filled.
enum class OrderStatus : quint8 {
    Created,
    Pending,
    Processing,
    Error,
    Filled,
    PF,
    Advanced,
    PendingCancel
};
/// Index funds count as StockNormal.
enum class StockOrderType : quint8 { StockNormal, CoveredWarrant };
/// The own account's order, or the trading contest's.
enum class OrderEventType : quint8 { NORMAL, MX };
/// The account a trading screen trades; never sent.
enum class WalletType : quint8 { normal, mox };

} // namespace tovra::buysell

namespace tovra {

template<> struct EnumNames<buysell::OrderType>
{
    using E = buysell::OrderType;
    static constexpr std::array kNames{std::pair{E::MO, std::string_view("MO")},
                                       std::pair{E::LO, std::string_view("LO")},
                                       std::pair{E::FO, std::string_view("FO")}};
};

template<> struct EnumNames<buysell::OrderBuySell>
{
    using E = buysell::OrderBuySell;
    static constexpr std::array kNames{std::pair{E::Buy, std::string_view("Buy")},
                                       std::pair{E::Sell, std::string_view("Sell")}};
};

template<> struct EnumNames<buysell::OrderStatus>
{
    using E = buysell::OrderStatus;
    static constexpr std::array kNames{
        std::pair{E::Created, std::string_view("Created")},
        std::pair{E::Pending, std::string_view("Pending")},
        std::pair{E::Processing, std::string_view("Processing")},
        std::pair{E::Error, std::string_view("Error")},
        std::pair{E::Filled, std::string_view("Filled")},
        std::pair{E::PF, std::string_view("PF")},
        std::pair{E::Advanced, std::string_view("Advanced")},
        std::pair{E::PendingCancel, std::string_view("PendingCancel")}};
};

template<> struct EnumNames<buysell::StockOrderType>
{
    using E = buysell::StockOrderType;
    static constexpr std::array kNames{
        std::pair{E::StockNormal, std::string_view("StockNormal")},
        std::pair{E::CoveredWarrant, std::string_view("CoveredWarrant")}};
};

template<> struct EnumNames<buysell::OrderEventType>
{
    using E = buysell::OrderEventType;
    static constexpr std::array kNames{std::pair{E::NORMAL, std::string_view("NORMAL")},
                                       std::pair{E::MX, std::string_view("MX")}};
};

template<> struct EnumNames<buysell::WalletType>
{
    using E = buysell::WalletType;
    static constexpr std::array kNames{std::pair{E::normal, std::string_view("normal")},
                                       std::pair{E::mox, std::string_view("mox")}};
};

} // namespace tovra
