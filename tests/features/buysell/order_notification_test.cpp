/*
 * Feeds notification documents through a faked collection stream and checks what the repository
 * and the use case pass on, then checks how a NotificationMsg is read and compared. The stream
 * tests subscribe first and write afterwards; each write sends the whole collection again, so one
 * message can reach a listener several times. The fixture gathers the arrivals in received.
 */
#include "core/json/json_reader.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/buysell/data/firebase_notification_repository.h"
#include "features/buysell/data/firebase_notification_service.h"
#include "features/buysell/domain/notification_use_case.h"
#include "shared/config/config.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovra::buysell {
namespace {

using json::Json;

constexpr qint64 kServerNowMs = 1'765'850'000'000;

/// The collection as the document client delivers it: every listen gets the full list again
/// after each change.
class FakeNotificationService final : public FirebaseNotificationService
{
public:
    rx::Stream<QList<firestore::DocumentSnapshot>> notificationStream() override
    {
        // Counts calls to this method, not subscribers. Each call adds one more forward into the
        // shared m_documents, so after two calls one write is delivered twice to whoever listens
        // there.
        ++listens;
        auto stream = m_changes.stream();
        m_forward.add(stream.listen(
            [this](const QList<firestore::DocumentSnapshot> &docs) { m_documents.add(docs); }));
        return m_documents.stream();
    }
    QCoro::Task<QList<NotificationMsg>> getFinancialNotifys() override { co_return {}; }
    void dispose() override {}

    void write(const Json &fields, qint64 createdMs)
    {
        firestore::DocumentSnapshot doc;
        doc.path = QStringLiteral("users/u1/notification/n") + QString::number(m_all.size());
        doc.exists = true;
        doc.data = fields;
        doc.createTime = Timestamp::fromMillisecondsSinceEpoch(createdMs);
        m_all.push_back(doc);
        m_changes.add(m_all);
    }

    int listens = 0;

private:
    QList<firestore::DocumentSnapshot> m_all;
    rx::Subject<QList<firestore::DocumentSnapshot>> m_changes;
    // Replays the newest list to a listener that subscribes after a write.
    rx::ReplaySubject<QList<firestore::DocumentSnapshot>> m_documents{1};
    rx::CompositeSubscription m_forward;
};

Json result(const char *orderId, const char *status)
{
    return Json{{"type", "StockExchange"},
                {"refer_id", orderId},
                {"refer_type", "Buy"},
                {"data", {{"status", status}}}};
}

struct NotificationFixture : ::testing::Test
{
    FakeNotificationService service;
    FirebaseNotificationRepositoryImpl repository{service};
    std::vector<NotificationMsg> received;
    // Declared last, so it is destroyed first, before the received vector its callbacks write to
    // and the repository they listen to.
    rx::CompositeSubscription subscriptions;

    void listen(const rx::Stream<NotificationMsg> &stream)
    {
        subscriptions.add(
            stream.listen([this](const NotificationMsg &m) { received.push_back(m); }));
    }
};

TEST_F(NotificationFixture, OnlyDocumentsCreatedAfterTheMomentArriveAndBadOnesAreSkipped)
{
    listen(repository.notificationStream(QDateTime::fromMSecsSinceEpoch(kServerNowMs)));
    service.write(result("old", "Filled"), kServerNowMs - 1000);
    // It lacks refer_type and data, so it cannot be read; the stream must survive it for o1,
    // written next, to arrive.
    service.write(Json{{"type", "StockExchange"}, {"refer_id", "x"}}, kServerNowMs + 500);
    service.write(result("o1", "Filled"), kServerNowMs + 1000);
    ASSERT_FALSE(received.empty());
    for (const auto &message : received)
        EXPECT_EQ(message.referId, QStringLiteral("o1"));
    EXPECT_EQ(received.back().status(), QStringLiteral("Filled"));
}

TEST_F(NotificationFixture, EachCallAddsAListenAndEveryListenerHearsEveryListen)
{
    const auto moment = QDateTime::fromMSecsSinceEpoch(kServerNowMs);
    listen(repository.notificationStream(moment));
    (void)repository.notificationStream(moment); // one stream for every caller
    service.write(result("o1", "Pending"), kServerNowMs + 1000);
    EXPECT_EQ(service.listens, 2);
    // Each collection listen delivers the change to each of the two repository listens.
    EXPECT_EQ(received.size(), 4u);
    received.clear();
    service.write(result("o2", "Filled"), kServerNowMs + 2000);
    // Two documents times two collection listens times two repository listens.
    EXPECT_EQ(received.size(), 8u); // both documents again
}

TEST_F(NotificationFixture, TheDefaultMomentIsTheCorrectedClockNotTheDevice)
{
    // The device clock runs a minute ahead of the server's; the time server says so.
    test::FakeClock device(kServerNowMs + 60'000);
    const qint64 previousOffset = Config::timeOffset();
    // The device reads kServerNowMs + 60 000, and the offset brings that back to kServerNowMs.
    // Without it the document, created at + 3000, would look 57 s too old and be dropped.
    Config::setTimeOffset(-60'000);
    NotificationUseCase useCase(repository);
    listen(useCase.call());
    service.write(result("o1", "Filled"), kServerNowMs + 3000); // 3 s later, server time
    // The offset is shared by the whole process and ASSERT_FALSE returns on failure, so it is put
    // back before the checks.
    Config::setTimeOffset(previousOffset);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front().referId, QStringLiteral("o1"));
}

TEST(NotificationMsg, EqualityAndTextFollowTheStatus)
{
    const auto pending = NotificationMsg::fromMap(result("o1", "Pending"));
    const auto filled = NotificationMsg::fromMap(result("o1", "Filled"));
    EXPECT_NE(pending, filled);
    EXPECT_NE(qHash(pending), qHash(filled));

    // Neither message has a status, and only a has a description; they still compare and hash
    // equal, so the description takes no part in identity. The text form then ends in an empty
    // status.
    Json noStatus = result("o1", "x");
    noStatus["data"] = Json{{"description", "d"}};
    const auto a = NotificationMsg::fromMap(noStatus);
    noStatus["data"] = Json::object();
    const auto b = NotificationMsg::fromMap(noStatus);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(a.toString(), QStringLiteral("StockExchange - o1 - Buy - "));
    EXPECT_EQ(a.description(), QStringLiteral("d"));
    EXPECT_FALSE(b.description());

    // Each key is erased from a fresh map, so a single absence is enough to throw. A status
    // missing inside data is accepted, as shown above.
    for (const char *missing : {"type", "refer_id", "refer_type", "data"}) {
        Json map = result("o1", "Filled");
        map.erase(missing);
        EXPECT_THROW((void)NotificationMsg::fromMap(map), json::JsonFormatError) << missing;
    }
}

} // namespace
} // namespace tovra::buysell
