#pragma once

#include "features/buysell/data/model/order_enums.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::buysell {

/// The order being composed and finally submitted. Money in whole đồng, quantity in shares
/// (at most three decimals).
struct StockOrder
{
    OrderType orderType = OrderType::MO;
    OrderBuySell orderBuySell = OrderBuySell::Buy;
    OrderUnit orderUnit = OrderUnit::Dollars;
    QString stockSymbol;
    QString stockNo;
    qint64 quotedPrice = 0;
    double quantity = 0;
    qint64 notionalValue = 0;
    qint64 totalValue = 0;
    qint64 fee = 0;
    std::optional<QString> otpToken;
    std::optional<bool> isAdvanced;
    QString exchange;
    StockOrderType stockType = StockOrderType::StockNormal;
    OrderEventType eventType = OrderEventType::NORMAL;
    /// Seconds since 1970, Vietnam time; stamped by each confirmation.
    std::optional<qint64> timestamp;
    std::optional<qint64> stockBalance;
    std::optional<qint64> cashBalance;

    bool operator==(const StockOrder &) const = default;

    /// The composed fields only: no token, advance choice, balances or stamp.
    [[nodiscard]] StockOrder copy() const;
    /// Zeroes the quantity and the total; the price and fee stay.
    void reset();
    [[nodiscard]] bool isETF() const;
    /// The request body: 18 keys in a fixed order, since its text is hashed. Asserts that the
    /// order was stamped.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    /// The body's compact JSON text.
    [[nodiscard]] QString toJsonText() const;
    /// SHA-256 of the body's text: the key under which the one-time code confirms this order.
    [[nodiscard]] QString uniqueKey() const;
};

} // namespace tovra::buysell
