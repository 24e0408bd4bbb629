/*
 * Tests that NotificationCenter delivers a post from the event loop, after the poster's step, to
 * the observers subscribed at the time of the post. A subscription is known by its name and the
 * observer's address. The center is used through static functions, so subscriptions outlast a
 * test, and the fixture removes its own and puts the former log sink back.
 */
#include "core/notification_center.h"

#include "core/debug_log.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra {
namespace {

class NotificationCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = setLogSink([this](const QString &line) { m_log << line; });
    }
    void TearDown() override
    {
        // The callbacks refer to locals of the test, so one left subscribed would reach into a
        // finished function at the next post. Not every test subscribes both observers, so this
        // also unsubscribes some that never were.
        for (const void *observer : {static_cast<const void *>(&a), static_cast<const void *>(&b)})
            NotificationCenter::unsubscribe(kName, observer);
        setLogSink(m_previous);
    }

    const QString kName = QStringLiteral("didChangePortfolios");
    // a and b lend their addresses as observers; their values are not used.
    int a = 0;
    int b = 0;
    QStringList m_log;
    LogSink m_previous;
};

TEST_F(NotificationCenterTest, PostWithoutSubscribersOnlyLogs)
{
    NotificationCenter::post(QStringLiteral("nobodyListens"));
    ASSERT_EQ(m_log.size(), 1);
    // A post without a payload is logged with "null" in its place.
    EXPECT_EQ(m_log.first(), QStringLiteral("NOTIFICATION_CENTER_POST: nobodyListens null"));
}

TEST_F(NotificationCenterTest, DeliversAfterThePostersStepInSubscriptionOrder)
{
    QStringList order;
    NotificationCenter::subscribe(kName, &a, [&](const QVariant &) { order << "A"; });
    NotificationCenter::subscribe(kName, &b, [&](const QVariant &) { order << "B"; });
    NotificationCenter::subscribe(kName, &a,
                                  [&](const QVariant &p) { order << "A2:" + p.toString(); });

    NotificationCenter::post(kName, QStringLiteral("x"));
    EXPECT_TRUE(order.isEmpty()) << "nothing runs before the poster's step ends";
    test::drainEvents();
    EXPECT_EQ(order, (QStringList{"A2:x", "B"}))
        << "re-subscribing replaces the callback, keeps the place";
}

TEST_F(NotificationCenterTest, AThrowingCallbackDoesNotStopTheOthers)
{
    bool reached = false;
    NotificationCenter::subscribe(kName, &a,
                                  [](const QVariant &) { throw std::runtime_error("boom"); });
    // Subscribed second, so it comes after the callback that throws.
    NotificationCenter::subscribe(kName, &b, [&](const QVariant &) { reached = true; });
    NotificationCenter::post(kName);
    test::drainEvents();
    EXPECT_TRUE(reached);
}

// An observer that unsubscribes as it goes is not called for what was posted before; another at
// its address later, or subscribed after the post, is not either.
TEST_F(NotificationCenterTest, AnObserverThatUnsubscribedBeforeTheDeliveryIsNotCalled)
{
    int calls = 0;
    NotificationCenter::subscribe(kName, &a, [&](const QVariant &) { ++calls; });
    NotificationCenter::post(kName);
    NotificationCenter::unsubscribe(kName, &a);
    // Same name and same address as the subscription just removed, so a delivery that looked up
    // the address alone would add 100 here.
    NotificationCenter::subscribe(kName, &a, [&](const QVariant &) { calls += 100; });
    NotificationCenter::subscribe(kName, &b, [&](const QVariant &) { calls += 10; });
    test::drainEvents();
    EXPECT_EQ(calls, 0);
    NotificationCenter::post(kName);
    test::drainEvents();
    // Both present subscriptions get the second post, 100 + 10; the removed one would have made it
    // 111.
    EXPECT_EQ(calls, 110);
    NotificationCenter::unsubscribe(QStringLiteral("neverUsed"), &a);
}

} // namespace
} // namespace tovra
