/*
 * Keeps what the user has read as time marks plus a list of single ids, and decides from them
 * whether a notification is read. A message counts as read when it is older than the general mark,
 * older than the mark of its type, or listed by id. Changes do not alter an existing value:
 * copyWith and addReadId return a new one. The start of the read window is computed afresh for
 * each value built here and is not stored.
 */
#include "features/notification_in_app/data/read_data.h"

#include "core/clock.h"
#include "core/json/json_reader.h"
#include "features/notification_in_app/data/in_app_notification.h"
#include "platform/firestore/firestore_value.h"
#include "shared/datetime/time_helper.h"

namespace tovra::notification_in_app {

namespace {

// 14 days, or 1,209,600 seconds.
constexpr qint64 kReadWindowSeconds = 14 * 24 * 3600;

// Counts back a fixed number of seconds from the app clock, so across a daylight saving change the
// local time of day can shift by the clock change.
QDateTime readWindowStart()
{
    return clock().now().toLocalTime().addSecs(-kReadWindowSeconds);
}

// An absent or null mark becomes the default date; any other value that is no timestamp throws.
QDateTime readMarkTime(const nlohmann::ordered_json &map, const char *key)
{
    const auto it = map.find(key);
    return parseFirestoreTimestamp(it == map.end() ? nullptr : &*it);
}

nlohmann::ordered_json readMarkJson(const QDateTime &time)
{
    return firestore::timestampJson(Timestamp::fromDateTime(time));
}

// Keeps the first of each repeated id and the order of the rest: a, b, a becomes a, b.
QStringList uniqueIds(QStringList ids)
{
    ids.removeDuplicates();
    return ids;
}

} // namespace

ReadData ReadData::empty()
{
    const QDateTime start = time_helper::defaultDateTime();
    // The values are matched to fields by position. The five times share one type, so a swapped
    // pair would still compile; keep the order the same here, in fromMap and in copyWith.
    return ReadData{start, start, start, start, start, {}, readWindowStart()};
}

ReadData ReadData::fromMap(const nlohmann::ordered_json &map)
{
    QStringList ids;
    if (const nlohmann::ordered_json *stored = json::optionalArray(map, "ids")) {
        for (const auto &id : *stored) {
            // One id that is not text rejects the whole document instead of being skipped.
            if (!id.is_string())
                throw json::JsonFormatError("a read id is no text");
            ids.append(QString::fromStdString(id.get<std::string>()));
        }
    }
    return ReadData{readMarkTime(map, "maar_time"),
                    readMarkTime(map, "maar_time_transaction"),
                    readMarkTime(map, "maar_time_balance"),
                    readMarkTime(map, "maar_time_community"),
                    readMarkTime(map, "maar_time_other"),
                    uniqueIds(std::move(ids)),
                    readWindowStart()};
}

// The window start is left out on purpose of the map's shape: fromMap does not read it but
// computes it again.
nlohmann::ordered_json ReadData::toMap() const
{
    nlohmann::ordered_json ids = nlohmann::ordered_json::array();
    for (const QString &id : readIds)
        ids.push_back(id.toStdString());
    return nlohmann::ordered_json{
        {"maar_time", readMarkJson(maarTime)},
        {"maar_time_transaction", readMarkJson(maarTimeTransaction)},
        {"maar_time_balance", readMarkJson(maarTimeBalance)},
        {"maar_time_community", readMarkJson(maarTimeCommunity)},
        {"maar_time_other", readMarkJson(maarTimeOther)},
        {"ids", ids},
    };
}

// Unset changes keep the current value. A list that is set but empty clears the ids, and any given
// list is freed of duplicates first.
ReadData ReadData::copyWith(Changes changes) const
{
    return ReadData{changes.maarTime.value_or(maarTime),
                    changes.maarTimeTransaction.value_or(maarTimeTransaction),
                    changes.maarTimeBalance.value_or(maarTimeBalance),
                    changes.maarTimeCommunity.value_or(maarTimeCommunity),
                    changes.maarTimeOther.value_or(maarTimeOther),
                    changes.readIds ? uniqueIds(std::move(*changes.readIds)) : readIds,
                    readWindowStart()};
}

ReadData ReadData::addReadId(const QString &id) const
{
    // A copy of the ids: the state that held this value must not see the new id, or a card
    // comparing old and new marks would never change.
    QStringList ids = readIds;
    if (!ids.contains(id))
        ids.append(id);
    // Only the ids are set, so the time marks carry over unchanged.
    return copyWith({.readIds = std::move(ids)});
}

bool ReadData::checkReadStatus(const InAppNotification &notification) const
{
    // The comparison is strict: with the mark at 10:00, a message from 09:59 is read, but one from
    // exactly 10:00 is not read by time and needs a later check to match.
    if (notification.createdAt < maarTime)
        return true;
    // The switch must set this for every type, because it is dereferenced right after; a new enum
    // value needs its own case.
    const QDateTime *typeMark = nullptr;
    switch (notification.type) {
    case NotificationType::transaction:
        typeMark = &maarTimeTransaction;
        break;
    case NotificationType::balance:
        typeMark = &maarTimeBalance;
        break;
    case NotificationType::community:
        typeMark = &maarTimeCommunity;
        break;
    case NotificationType::other:
        typeMark = &maarTimeOther;
        break;
    }
    if (notification.createdAt < *typeMark)
        return true;
    // Covers messages opened one by one that are not older than either mark.
    return readIds.contains(notification.id);
}

} // namespace tovra::notification_in_app
