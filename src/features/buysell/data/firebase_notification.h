#pragma once

#include <QString>
#include <QVariantMap>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::buysell {

/// A result document of the user's notification stream: an order's outcome ("StockExchange",
/// refer type "Buy") or a deposit's or withdrawal's ("banking").
struct NotificationMsg
{
    QString type;
    /// The order id for order results, the transaction id for banking results.
    QString referId;
    QString referType;
    /// Read here: "status" (text) and "description" (text, optional).
    QVariantMap data;

    /// Equal on type, refer id, refer type and status (an absent status counts as "").
    [[nodiscard]] bool operator==(const NotificationMsg &other) const;
    [[nodiscard]] QString status() const;
    [[nodiscard]] std::optional<QString> description() const;
    /// "type - referId - referType - status".
    [[nodiscard]] QString toString() const;

    /// Throws json::JsonFormatError without a text "type", "refer_id", "refer_type" or an
    /// object "data".
    [[nodiscard]] static NotificationMsg fromMap(const nlohmann::ordered_json &map);
};

[[nodiscard]] size_t qHash(const NotificationMsg &message, size_t seed = 0);

} // namespace tovra::buysell
