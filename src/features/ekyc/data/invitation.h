#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace tovra::ekyc {

/// One referred friend, as the referees list answers it.
struct Invitation
{
    QString name;
    QString userId;
    /// "new", "verified", "deposited", "traded", "completed".
    QStringList userSteps;
    QDateTime createdAt;
    /// Reminders this device counted for the friend; not on the wire.
    qint64 remindCount = 0;

    /// `created_at` is required (ISO-8601); absent texts read as "", absent steps as none.
    /// Throws json::JsonFormatError otherwise.
    [[nodiscard]] static Invitation from(const nlohmann::ordered_json &map);

    [[nodiscard]] bool isCompleted() const;
    /// 90 minus the whole days from registration to `now`; negative after 90 days.
    [[nodiscard]] qint64 remainDate(const QDateTime &now) const;
    [[nodiscard]] bool isExpirationSoon(const QDateTime &now) const;
    [[nodiscard]] QString getCurrentStep() const;
    [[nodiscard]] QString getNextStep() const;

    bool operator==(const Invitation &) const = default;
};

/// One page request of the referees list.
struct GetInvitationsParams
{
    /// {"from", "to"} maps of date-time texts.
    QList<QMap<QString, QString>> ranges;
    /// "created_at" or "user_step".
    QString orderBy;
    /// "asc" or "desc".
    QString order;
    int page = 1;
    /// "new" (in progress) or "successful".
    QString status;
};

} // namespace tovra::ekyc
