#pragma once

#include "features/buysell/data/model/order_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::buysell {

/// One fill of an order: an execution at one price. Money in whole đồng.
struct Transaction
{
    QString id;
    OrderBuySell orderBuySell = OrderBuySell::Buy;
    QString stockSymbol;
    qint64 executionPrice = 0;
    double quantity = 0;
    qint64 notionalValue = 0;
    qint64 transactionFee = 0;
    qint64 taxFee = 0;
    qint64 totalValue = 0;
    OrderStatus status = OrderStatus::Created;
    QDateTime createdAt;
    QDateTime settledAt;
    double totalQuantity = 0;

    /// A fill equals only itself: lists of fills compare by identity of their items.
    [[nodiscard]] bool operator==(const Transaction &other) const { return this == &other; }

    /// Throws json::JsonFormatError when a required key is missing, a value has the wrong type,
    /// a date does not parse, or one of the keys read only for validation is malformed.
    [[nodiscard]] static Transaction fromJson(const nlohmann::ordered_json &map);
};

/// The user's position when the order was placed; each number as it came (integer or double).
struct OrderSummary
{
    QVariant buyPrice = qint64(0);
    QVariant cashBalanceBefore = qint64(0);
    QVariant stockBalanceBefore = qint64(0);

    bool operator==(const OrderSummary &) const = default;

    [[nodiscard]] static OrderSummary fromMap(const nlohmann::ordered_json &map);
};

/// An order as the backend keeps it.
struct Order
{
    QString id;
    QString userId;
    OrderType orderType = OrderType::MO;
    OrderBuySell orderBuySell = OrderBuySell::Buy;
    /// Kept as the backend wrote it ("Shares", "Dollars").
    QString orderUnit;
    QString stockNo;
    QString stockSymbol;
    qint64 quotedPrice = 0;
    double quantity = 0;
    double filledQuantity = 0;
    qint64 notionalValue = 0;
    qint64 totalValue = 0;
    OrderStatus status = OrderStatus::Created;
    QString description;
    qint64 timestamp = 0;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isAdvanced = false;
    QList<Transaction> transactions;
    StockOrderType stockType = StockOrderType::StockNormal;
    OrderEventType orderEventType = OrderEventType::NORMAL;
    std::optional<OrderSummary> orderSummary;
    std::optional<qint64> eventOrderId;

    /// Every field but the event type and the contest order id.
    [[nodiscard]] bool operator==(const Order &other) const;

    /// All or nothing: throws json::JsonFormatError for a missing or unknown order type or
    /// side, a missing status or date, a date that does not parse, a wrong JSON type, or any
    /// unreadable fill.
    [[nodiscard]] static Order fromMap(const nlohmann::ordered_json &map);

    /// Market and limit orders that the exchange has not begun to execute.
    [[nodiscard]] bool isEnableCancel() const;
    /// The early-settlement fee of an advanced filled sale: 0.06 % of the notional value, at
    /// least 100 đồng; 0 for every other order.
    [[nodiscard]] qint64 advancedFee() const;
    /// "LO/Mua"-like: the order type's label, "/", the side's label.
    [[nodiscard]] QString kindString() const;
    [[nodiscard]] QString moxKindString() const;
    /// This order shown as cancelled: the same in every field except the status, Error.
    [[nodiscard]] Order updateStatus() const;
};

/// One page of the order list.
struct UserOrdersResponse
{
    qint64 total = 0;
    QList<Order> items;

    bool operator==(const UserOrdersResponse &) const = default;

    /// Throws when any item is unreadable.
    [[nodiscard]] static UserOrdersResponse fromJson(const nlohmann::ordered_json &map);
};

} // namespace tovra::buysell
