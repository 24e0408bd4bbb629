/*
 * Checks the notification service against the sandbox's document store. Tests put notifications in
 * through the sandbox's control endpoint, because the signed-in user may not write them, and read
 * them back through service(), which takes since as its earliest time. Creation times are offsets
 * in seconds from since, so the expected order, newest first, can be read off the numbers. runTask
 * carries an asynchronous call to its end, and a refused one surfaces as an exception in the test.
 */
#include "features/notification_in_app/data/notification_service.h"

#include "platform/firestore/document_client.h"
#include "platform/firestore/document_types.h"
#include "platform/identity/identity_client.h"
#include "shared/datetime/time_helper.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <QTest>
#include <QTimeZone>

namespace tovra::notification_in_app {

namespace {

using Json = nlohmann::ordered_json;
using test::runTask;

// Keeps the order received, so one comparison checks both the selection and the sorting.
QStringList storeIds(const QList<InAppNotification> &notifications)
{
    QStringList ids;
    for (const auto &notification : notifications)
        ids.append(notification.id);
    return ids;
}

/// The review account has no notifications of its own; the ones written here lie after every
/// seeded broadcast, and the service's earliest time is where they start.
class NotificationStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.signIn(QStringLiteral("review@tovra.vn"));
        uid = session.identity().currentUser()->uid;
        since = QDateTime::currentDateTimeUtc().addDays(1);
        // Drops the milliseconds, 10:15:30.417 becoming 10:15:30.000, so that a time stored as
        // text and read back still equals since plus whole seconds.
        since.setTime(QTime(since.time().hour(), since.time().minute(), since.time().second()));
    }

    /// A notification `seconds` after the earliest time.
    void write(const char *id, const QString &to, const char *type, int seconds,
               Json extra = Json::object()) const
    {
        Json fields = {
            {"user_id", to.toStdString()},
            {"content_type", type},
            {"title", id},
            {"created_at",
             {{"$timestamp",
               Timestamp::fromDateTime(since.addSecs(seconds)).toRestText().toStdString()}}}};
        // Merged last, so extra can replace a default field: the title 42 of the unreadable
        // document overwrites the id put there above.
        fields.update(extra);
        (void)session.control(
            "POST", QStringLiteral("/__sandbox/documents"),
            Json{{"path", "notifications/" + std::string(id)}, {"fields", fields}});
    }

    [[nodiscard]] NotificationServiceImpl service() { return {session.documents(), uid, since}; }

    test::SandboxSession session;
    QString uid;
    QDateTime since;
};

} // namespace

TEST_F(NotificationStore, SelectsTheUsersAndEverybodysNotificationsAfterTheEarliestTime)
{
    // Lies exactly on the earliest time and is expected in none of the results below:
    // getFirstNotifications treats its lower bound as exclusive. loadMoreNotifications does
    // include it, as p0 shows in the next test.
    write("at-since", uid, "cm", 0);
    write("mine", uid, "transaction", 10);
    write("for-all", QStringLiteral("all"), "cash_balance", 20);
    // A blank user_id counts as addressed to everybody, just like "all".
    write("for-blank", QString(), "other", 30);
    write("someone-else", QStringLiteral("demo0000000000000000000001"), "other", 40);
    write("unknown-type", uid, "campaign", 50);
    auto store = service();

    // The start asked for lies 30 days before the earliest time, so the later of the two bounds
    // the result.
    const QList<InAppNotification> first =
        runTask(store.getFirstNotifications(since.addDays(-30), std::nullopt));
    EXPECT_EQ(storeIds(first), (QStringList{"unknown-type", "for-blank", "for-all", "mine"}));
    // "campaign" is no known content type and falls back to other on reading. The query for other
    // further down goes by the stored text and so does not return this one.
    EXPECT_EQ(first.first().type, NotificationType::other);
    // QDateTime compares instants, so this holds whatever zone the two sides are in.
    EXPECT_EQ(first.last().createdAt, since.addSecs(10).toLocalTime());

    EXPECT_EQ(storeIds(runTask(store.getFirstNotifications(since.addSecs(20), std::nullopt))),
              (QStringList{"unknown-type", "for-blank"}));
    // "other" selects only what is stored as "other".
    EXPECT_EQ(storeIds(runTask(store.getFirstNotifications(since, NotificationType::other))),
              QStringList{"for-blank"});
    EXPECT_EQ(storeIds(runTask(store.getFirstNotifications(since, NotificationType::balance))),
              QStringList{"for-all"});
}

TEST_F(NotificationStore, PagesBackFromAnExclusiveBoundToTheEarliestTime)
{
    // Puts p0 to p4 at 0, 10, 20, 30 and 40 seconds; other-kind at 25 falls between p2 and p3.
    for (int i = 0; i <= 4; ++i)
        write(("p" + std::to_string(i)).c_str(), uid, "transaction", i * 10);
    write("other-kind", uid, "cm", 25);
    auto store = service();

    // The bound of 30 shuts out p3, which lies exactly on it, and leaves 25, 20, 10 and 0.
    EXPECT_EQ(storeIds(runTask(store.loadMoreNotifications(since.addSecs(30), 20, std::nullopt))),
              (QStringList{"other-kind", "p2", "p1", "p0"}));
    // The type is applied before the count: other-kind, though newer than p2, does not use up one
    // of the two places.
    EXPECT_EQ(storeIds(runTask(store.loadMoreNotifications(since.addSecs(30), 2,
                                                           NotificationType::transaction))),
              (QStringList{"p2", "p1"}));
    // With the upper bound on the earliest time itself the range is empty, although p0 lies on
    // that very time.
    EXPECT_TRUE(runTask(store.loadMoreNotifications(since, 20, std::nullopt)).isEmpty());

    // By count the earliest time does not apply: the broadcasts seeded before it come next.
    const QList<InAppNotification> newest = runTask(store.getFirstNotificationsByCount(7));
    ASSERT_EQ(newest.size(), 7);
    EXPECT_EQ(storeIds(newest.mid(0, 6)),
              (QStringList{"p4", "p3", "other-kind", "p2", "p1", "p0"}));
    EXPECT_LT(newest.last().createdAt, since);
}

TEST_F(NotificationStore, AnUnreadableDocumentIsLeftOut)
{
    write("good", uid, "cm", 10);
    // A number where text belongs cannot be read as a notification. The service drops this one
    // document and still returns the rest, so one bad broadcast does not empty the list.
    write("bad", uid, "cm", 20, Json{{"title", 42}});
    auto store = service();
    EXPECT_EQ(storeIds(runTask(store.getFirstNotifications(since, std::nullopt))),
              QStringList{"good"});
}

TEST_F(NotificationStore, ReadMarksAreCreatedOnFirstReadAndReplacedWhole)
{
    auto store = service();
    // With no record stored yet, the read answers with defaults and also creates the record. That
    // creation may end after the read has returned, hence the polling below.
    const ReadData first = runTask(store.getReadData());
    EXPECT_EQ(first.maarTime, time_helper::defaultDateTime());
    EXPECT_TRUE(first.readIds.isEmpty());
    const QString path = QStringLiteral("read_notifications/") + uid;
    ASSERT_TRUE(QTest::qWaitFor([&] { return runTask(session.documents().get(path)).exists; }));
    const firestore::DocumentSnapshot created = runTask(session.documents().get(path));
    EXPECT_EQ(created.data["ids"], Json::array());
    EXPECT_TRUE(created.data.contains("maar_time_other"));

    const QDateTime mark = QDateTime(QDate(2026, 12, 1), QTime(8, 0), QTimeZone::utc());
    runTask(store.setReadData(
        ReadData::empty().copyWith({.maarTimeCommunity = mark, .readIds = QStringList{"a", "b"}})));
    const ReadData stored = runTask(store.getReadData());
    EXPECT_EQ(stored.maarTimeCommunity, mark);
    EXPECT_EQ(stored.readIds, (QStringList{"a", "b"}));

    // Written past the service to get a repeated id into the store; reading collapses "a", "a" to
    // a single "a".
    runTask(session.documents().set(path, Json{{"ids", {"a", "a"}}}));
    EXPECT_EQ(runTask(store.getReadData()).readIds, QStringList{"a"});
}

// The store ties read marks to the signed-in uid, for reading as well as writing, and refuses
// notifications written by a user, even one addressed to "all". This is why the fixture's write()
// goes through the control endpoint.
TEST_F(NotificationStore, NobodyReadsAnotherUsersMarksOrWritesNotifications)
{
    EXPECT_THROW((void)runTask(session.documents().get(
                     QStringLiteral("read_notifications/demo0000000000000000000001"))),
                 firestore::DocumentException);
    EXPECT_THROW(
        runTask(session.documents().set(
            QStringLiteral("read_notifications/demo0000000000000000000001"), Json::object())),
        firestore::DocumentException);
    EXPECT_THROW(runTask(session.documents().set(QStringLiteral("notifications/forged"),
                                                 Json{{"user_id", "all"}})),
                 firestore::DocumentException);
}

} // namespace tovra::notification_in_app
