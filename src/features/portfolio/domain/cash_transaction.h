#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::portfolio {

/// One page of the cash transactions of a period.
struct TransactionsRequest
{
    int page = 1;
    QDateTime from;
    QDateTime to;
};

/// One movement of the cash account; amounts in whole đồng.
struct Transaction
{
    std::optional<QString> id;
    /// Compared without regard to case.
    std::optional<QString> transactionType;
    std::optional<QString> status;
    std::optional<QString> description;
    std::optional<qint64> after;
    std::optional<qint64> before;
    /// Signed change of the balance.
    std::optional<qint64> amount;
    QDateTime createdAt;

    bool operator==(const Transaction &) const = default;

    /// Throws `json::JsonFormatError` for a mistyped key or a missing or unreadable
    /// "created_at".
    [[nodiscard]] static Transaction fromJson(const nlohmann::ordered_json &map);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] QString transactionTypeDescription() const;
    /// Green above 0, red below, `neutral` (the theme's unselected colour) for 0 or none.
    [[nodiscard]] QColor amountTextColor(const QColor &neutral) const;
    /// "(*Tiền đang chờ về)" for money of a sale or a warrant payout not yet arrived.
    [[nodiscard]] QString statusDescription() const;
};

struct TransactionsResponse
{
    qint64 total = 0;
    QList<Transaction> items;

    bool operator==(const TransactionsResponse &) const = default;

    /// A "status" other than 200 is an empty page.
    [[nodiscard]] static TransactionsResponse fromJson(const nlohmann::ordered_json &map);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

/// "yyyy-MM-dd'T'HH:mm:ss'Z'" of the local clock time: the "Z" is a fixed letter, no conversion.
[[nodiscard]] QString transactionQueryTime(const QDateTime &time);

/// The kinds the history asks for, joined with ",".
[[nodiscard]] QString transactionQueryTypes();

} // namespace tovra::portfolio
