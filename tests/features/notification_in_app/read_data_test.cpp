/*
 * Checks the values behind the read state, with neither store nor screen. A notification is read
 * when its id is among readIds, or when it was created before the All mark or before the mark of
 * its own type. Changes to ReadData are made as new values through copyWith and addReadId. The
 * fromMap and toMap tests fix the stored form: times wrapped under $timestamp, defaults for absent
 * fields, and an exception for ids, titles or times of the wrong type.
 */
#include "features/notification_in_app/data/in_app_notification.h"
#include "features/notification_in_app/data/read_data.h"
#include "shared/datetime/time_helper.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace tovra::notification_in_app {

namespace {

using Json = nlohmann::ordered_json;

// Fixed in UTC so that results do not depend on the computer's zone. It is the same instant as the
// 2026-12-10T12:00:00Z in the stored maps below, so parsed times can be compared with it.
const QDateTime kNoon = QDateTime(QDate(2026, 12, 10), QTime(12, 0), QTimeZone::utc());

// Fills in only the id, type and creation time. The default id is the one the table test puts into
// readIds when a row has idRead set.
InAppNotification readNotification(NotificationType type, const QDateTime &createdAt,
                                   const QString &id = QStringLiteral("n1"))
{
    InAppNotification notification;
    notification.id = id;
    notification.type = type;
    notification.createdAt = createdAt;
    return notification;
}

// One row of the table test. The two marks are seconds from noon as well, and an empty one leaves
// that mark at its default.
struct ReadStatusCase
{
    const char *name;
    NotificationType type;
    /// Seconds from noon of the notification's creation.
    int createdAt;
    std::optional<int> maarTime;
    // Goes to the mark that belongs to the row's own type.
    std::optional<int> typeMark;
    bool idRead;
    bool expected;
};

} // namespace

TEST(ReadData, ReadStatusFollowsTheMarkTimesAndTheIds)
{
    // The comparison is strict: created at 0, a notification is read under a mark at 1 but not
    // under one at 0. One mark past it is enough: with All at 1 and balance at -10 it is read. In
    // the last row the creation at 9 lies after both marks, so the id alone decides.
    const ReadStatusCase cases[] = {
        {"unmarked", NotificationType::transaction, 0, {}, {}, false, false},
        {"read by id only", NotificationType::transaction, 0, {}, {}, true, true},
        {"before the All mark", NotificationType::community, 0, 1, {}, false, true},
        {"at the All mark is not before it", NotificationType::community, 0, 0, {}, false, false},
        {"after the All mark", NotificationType::community, 5, 1, {}, false, false},
        {"All mark wins over a later type mark", NotificationType::balance, 0, 1, -10, false, true},
        {"before its type's mark", NotificationType::balance, 0, {}, 1, false, true},
        {"at its type's mark", NotificationType::other, 0, {}, 0, false, false},
        {"after both marks, read by id", NotificationType::other, 9, 1, 1, true, true},
    };
    for (const ReadStatusCase &c : cases) {
        // Names the row in a failure message, as the expectation itself shows only true or false.
        SCOPED_TRACE(c.name);
        ReadData::Changes changes;
        if (c.maarTime)
            changes.maarTime = kNoon.addSecs(*c.maarTime);
        if (c.typeMark) {
            const QDateTime mark = kNoon.addSecs(*c.typeMark);
            // There is no default branch, so a compiler that warns about unhandled enumerators
            // points here when a type is added.
            switch (c.type) {
            case NotificationType::transaction:
                changes.maarTimeTransaction = mark;
                break;
            case NotificationType::balance:
                changes.maarTimeBalance = mark;
                break;
            case NotificationType::community:
                changes.maarTimeCommunity = mark;
                break;
            case NotificationType::other:
                changes.maarTimeOther = mark;
                break;
            }
        }
        if (c.idRead)
            changes.readIds = QStringList{QStringLiteral("n1")};
        // Starts from empty(), so marks the row leaves out keep their defaults and cannot affect
        // the result.
        const ReadData marks = ReadData::empty().copyWith(changes);
        EXPECT_EQ(marks.checkReadStatus(readNotification(c.type, kNoon.addSecs(c.createdAt))),
                  c.expected);
    }
}

TEST(ReadData, AnotherTypesMarkDoesNotReadANotification)
{
    // A minute past noon, this mark would cover the notification if it were a balance one. As a
    // transaction it stays unread.
    const ReadData marks = ReadData::empty().copyWith({.maarTimeBalance = kNoon.addSecs(60)});
    EXPECT_FALSE(marks.checkReadStatus(readNotification(NotificationType::transaction, kNoon)));
}

TEST(ReadData, AddingAReadIdLeavesTheEarlierValueAsItWas)
{
    const ReadData before = ReadData::empty().addReadId(QStringLiteral("a"));
    const ReadData after = before.addReadId(QStringLiteral("b"));
    EXPECT_EQ(before.readIds, QStringList{QStringLiteral("a")});
    EXPECT_EQ(after.readIds, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_NE(before, after);
    // An id already present is neither appended again nor moved to the end.
    EXPECT_EQ(after.addReadId(QStringLiteral("a")).readIds, after.readIds);
}

TEST(ReadData, WindowStartIsFourteenDaysBeforeTheClock)
{
    test::FakeClock clock(kNoon.toMSecsSinceEpoch());
    // 14 days of 86,400 seconds make 1,209,600. The fake clock has to be in place before empty()
    // is called, since the start is worked out from the clock.
    EXPECT_EQ(ReadData::empty().windowStart, kNoon.addSecs(-1'209'600));
    clock.advance(std::chrono::hours(1));
    // Made after the clock has moved on by an hour, so its window starts 3,600 seconds later, even
    // with no changes given.
    const ReadData later = ReadData::empty().copyWith({});
    EXPECT_EQ(later.windowStart, kNoon.addSecs(-1'209'600 + 3600));
}

TEST(ReadData, StoredMapReadsAbsentMarksAsTheDefaultDateAndCollapsesRepeatedIds)
{
    const ReadData marks = ReadData::fromMap(Json{
        {"maar_time_balance", {{"$timestamp", "2026-12-10T12:00:00.000000Z"}}},
        {"ids", {"x", "y", "x"}},
    });
    // Only the balance mark is in the map; the other marks read here fall back to the default date
    // instead of failing.
    EXPECT_EQ(marks.maarTimeBalance, kNoon);
    EXPECT_EQ(marks.maarTime, time_helper::defaultDateTime());
    EXPECT_EQ(marks.maarTimeOther, time_helper::defaultDateTime());
    EXPECT_EQ(marks.readIds, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));

    const Json stored = marks.toMap();
    // The JSON library turns a braced list into an object only when each element is itself a pair
    // starting with a string. So {"x", "y"} is an array of two, while the doubly braced $timestamp
    // below is an object.
    EXPECT_EQ(stored["ids"], (Json{"x", "y"}));
    EXPECT_EQ(stored["maar_time_balance"], (Json{{"$timestamp", "2026-12-10T12:00:00.000000Z"}}));
    const ReadData again = ReadData::fromMap(stored);
    // Compared field by field: windowStart follows the clock and may differ between values made at
    // different moments.
    EXPECT_EQ(again.maarTimeBalance, marks.maarTimeBalance);
    EXPECT_EQ(again.maarTime, marks.maarTime);
    EXPECT_EQ(again.readIds, marks.readIds);

    EXPECT_TRUE(ReadData::fromMap(Json::object()).readIds.isEmpty());
    // An id that is not text makes the whole read fail; it is not skipped.
    EXPECT_THROW((void)ReadData::fromMap(Json{{"ids", {1}}}), std::exception);
}

TEST(InAppNotification, ReadsADocumentWithDefaultsForWhatIsMissing)
{
    const InAppNotification full = InAppNotification::fromMap(
        QStringLiteral("n7"), Json{{"content_type", "cash_balance"},
                                   {"title", "T"},
                                   {"sub_title", "S"},
                                   {"message", "M"},
                                   {"created_at", {{"$timestamp", "2026-12-10T12:00:00Z"}}},
                                   {"payload", {{"type", "renew-premium"}}}});
    EXPECT_EQ(full.id, QStringLiteral("n7"));
    EXPECT_EQ(full.type, NotificationType::balance);
    EXPECT_EQ(full.subTitle, QStringLiteral("S"));
    EXPECT_EQ(full.createdAt, kNoon);
    EXPECT_EQ(full.payloadType(), QStringLiteral("renew-premium"));

    // An empty document is valid: the type becomes other, the texts are empty and the creation
    // time is the default date.
    const InAppNotification bare = InAppNotification::fromMap(QStringLiteral("n8"), Json::object());
    EXPECT_EQ(bare.type, NotificationType::other);
    EXPECT_TRUE(bare.title.isEmpty());
    EXPECT_EQ(bare.createdAt, time_helper::defaultDateTime());
    EXPECT_TRUE(bare.payload.empty());

    const std::pair<const char *, NotificationType> types[] = {
        {"cm", NotificationType::community},
        {"transaction", NotificationType::transaction},
        {"other", NotificationType::other},
        {"campaign", NotificationType::other},
    };
    for (const auto &[stored, type] : types)
        EXPECT_EQ(notificationTypeFromContentType(QString::fromLatin1(stored)), type) << stored;

    // Absent and wrongly typed are told apart: a missing title gives an empty text, a number in
    // its place throws. The service's lists leave out such a document.
    EXPECT_THROW((void)InAppNotification::fromMap(QStringLiteral("x"), Json{{"title", 3}}),
                 std::exception);
    EXPECT_THROW((void)InAppNotification::fromMap(QStringLiteral("x"), Json{{"created_at", "now"}}),
                 std::exception);
}

} // namespace tovra::notification_in_app
