#pragma once

#include <QString>

#include <optional>

namespace tovra::buysell {

/// One result document of the user's notification stream, as order entry reads it.
struct NotificationMsg
{
    QString type;
    QString referId;
    QString referType;
    std::optional<QString> status;
    std::optional<QString> description;

    /// Equal when type, refer id, refer type and status are; the description does not count.
    bool operator==(const NotificationMsg &other) const
    {
        return type == other.type && referId == other.referId && referType == other.referType &&
               status.value_or(QString()) == other.status.value_or(QString());
    }
};

} // namespace tovra::buysell
