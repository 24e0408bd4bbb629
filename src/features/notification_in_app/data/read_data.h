#pragma once

#include <QDateTime>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::notification_in_app {

struct InAppNotification;

/// The user's read marks: per tab a mark-all-as-read time before which every notification is
/// read, and the ids read one by one. A value: every change makes a new one with its own id list.
struct ReadData
{
    /// The fields `copyWith` may change; a field left out keeps its value.
    struct Changes
    {
        std::optional<QDateTime> maarTime;
        std::optional<QDateTime> maarTimeBalance;
        std::optional<QDateTime> maarTimeCommunity;
        std::optional<QDateTime> maarTimeOther;
        std::optional<QDateTime> maarTimeTransaction;
        std::optional<QStringList> readIds;
    };

    QDateTime maarTime;
    QDateTime maarTimeTransaction;
    QDateTime maarTimeBalance;
    QDateTime maarTimeCommunity;
    QDateTime maarTimeOther;
    /// Ids in the order they were read, each once.
    QStringList readIds;
    /// Now minus 14 days, taken anew for every new value; not stored.
    QDateTime windowStart;

    /// Every mark at the default date, no ids.
    [[nodiscard]] static ReadData empty();
    /// Absent marks read as the default date; repeated ids collapse. Throws
    /// json::JsonFormatError for a field of the wrong type.
    [[nodiscard]] static ReadData fromMap(const nlohmann::ordered_json &map);
    /// The stored document: the five marks as timestamps and "ids".
    [[nodiscard]] nlohmann::ordered_json toMap() const;

    [[nodiscard]] ReadData copyWith(Changes changes) const;
    /// A new value that also holds `id`; this one is left as it was.
    [[nodiscard]] ReadData addReadId(const QString &id) const;
    /// Read when created strictly before the All tab's mark or its type's mark, or read by id.
    [[nodiscard]] bool checkReadStatus(const InAppNotification &notification) const;

    bool operator==(const ReadData &) const = default;
};

} // namespace tovra::notification_in_app
