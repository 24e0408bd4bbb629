/*
 * Tests how the shared FrameClock runs one-off work beside its stepping clients. With a client
 * added, work waits for the next frame and follows the steps; with none, it runs inside the call.
 * LoggingClient and the work write to the same log, so the log gives the order in which they ran.
 */
#include "core/frame_clock.h"

#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tovra {
namespace {

/// Steps at 30 frames a second and writes each step in the shared log.
struct LoggingClient final : FrameClock::Client
{
    explicit LoggingClient(QStringList &log) : log(log) {}
    [[nodiscard]] int framesPerSecond() const override { return 30; }
    void step(qint64) override { log.append(QStringLiteral("step")); }

    QStringList &log;
};

TEST(FrameClock, WorkForTheNextFrameRunsAfterItsStepsOrAtOnceWhenNothingMoves)
{
    FrameClock &clock = FrameClock::shared();
    QStringList log;
    QObject context;
    clock.runInNextFrame(&context, [&log] { log.append(QStringLiteral("idle work")); });
    EXPECT_EQ(log, QStringList{QStringLiteral("idle work")}) << "no frame to wait for";

    log.clear();
    LoggingClient client(log);
    clock.add(&client);
    // The client is a local while the clock is shared, so it is removed even when the ASSERT below
    // leaves the test early.
    const auto stop = qScopeGuard([&] { clock.remove(&client); });
    clock.runInNextFrame(&context, [&log] { log.append(QStringLiteral("work")); });
    auto dropped = std::make_unique<QObject>();
    clock.runInNextFrame(dropped.get(), [&log] { log.append(QStringLiteral("dropped")); });
    dropped.reset();
    EXPECT_TRUE(log.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&log] { return log.contains(QStringLiteral("work")); }, 2000));
    // The clock goes on stepping while qWaitFor processes events, so more steps may follow and the
    // check takes the first two entries.
    EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("step"), QStringLiteral("work")}))
        << "the frame's steps come first, and work whose context went is dropped";
}

TEST(FrameClock, WorkStillRunsWhenTheLastClientStopsBeforeItsFrame)
{
    FrameClock &clock = FrameClock::shared();
    QStringList log;
    QObject context;
    LoggingClient client(log);
    clock.add(&client);
    clock.runInNextFrame(&context, [&log] { log.append(QStringLiteral("work")); });
    // Without a client no step comes any more, so the log must end up with the work alone.
    clock.remove(&client);
    EXPECT_FALSE(clock.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&log] { return !log.isEmpty(); }, 2000));
    EXPECT_EQ(log, QStringList{QStringLiteral("work")});
}

} // namespace
} // namespace tovra
