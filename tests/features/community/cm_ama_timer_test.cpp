/*
 * Checks the shared timer behind AMA cards, from the pure time rules up to the cards that listen
 * to it. The timer holds periods by id, reclassifies them on ticks five seconds apart, drops those
 * that are over, and runs only while it has a period and some view is seen. Time comes from a fake
 * clock, so a test moves it forward and then counts notifications or reads the periods. Note that
 * add takes the end first, then the id, then the start.
 */
#include "features/community/feed/ui/ama/cm_ama_timer.h"

#include "features/community/feed/ui/ama/cm_ama_views.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tovra::community {
namespace {

TEST(CmAmaTimer, ClassifiesFromOneSecondBeforeTheStartUntilTheEnd)
{
    const QDateTime start = QDateTime::fromSecsSinceEpoch(10'000);
    const QDateTime end = start.addSecs(3600);
    struct Case
    {
        qint64 offsetMs;
        AmaPeriodType type;
    };
    // Offsets count from the start. At -1000 ms the AMA is still in the future and at -999 ms it
    // is ongoing; the end itself, 3,600,000 ms, already counts as past.
    const Case cases[] = {{-1000, AmaPeriodType::future},   {-999, AmaPeriodType::ongoing},
                          {0, AmaPeriodType::ongoing},      {3'599'999, AmaPeriodType::ongoing},
                          {3'600'000, AmaPeriodType::past}, {-600'000, AmaPeriodType::future}};
    for (const Case &c : cases)
        EXPECT_EQ(CmAmaTimer::getType(start, end, start.addMSecs(c.offsetMs)), c.type)
            << c.offsetMs;
}

TEST(CmAmaTimer, CountdownAddsAMinuteAndShowsHoursAndMinutes)
{
    struct Case
    {
        std::chrono::milliseconds remaining;
        const char *text;
    };
    // A minute is added and the seconds are then dropped: 5:20 becomes 6:20 and reads 00:06, and
    // 1:59:30 becomes 2:00:30 and reads 02:00. Nothing left still reads 00:01.
    const Case cases[] = {{5min + 20s, "00:06"}, {59s, "00:01"}, {1h + 59min + 30s, "02:00"},
                          {2h, "02:01"},         {0ms, "00:01"}, {10h + 5min, "10:06"}};
    for (const Case &c : cases)
        EXPECT_EQ(amaCountdownText(c.remaining), QLatin1String(c.text)) << c.text;
}

class CmAmaTimerTest : public ::testing::Test
{
protected:
    // Offsets count from the moment the fixture was made, not from the current time, so at(20)
    // stays the same instant after the clock advances.
    QDateTime at(qint64 offsetS) const
    {
        return QDateTime::fromMSecsSinceEpoch(base + offsetS * 1000);
    }

    // Member order matters: base and the timer's time source both read the clock, so it has to be
    // built before them and destroyed after them.
    test::FakeClock clock{1'800'000'000'000};
    qint64 base = clock.nowMs();
    CmAmaTimer timer{[this] { return QDateTime::fromMSecsSinceEpoch(clock.nowMs()); }};
    QObject view;
    int notified = 0;
    void SetUp() override
    {
        QObject::connect(&timer, &CoreChangeNotifier::changed, [this] { ++notified; });
        // A seen view is a condition for ticking, so each test starts with one.
        timer.setSeen(&view, true);
    }
};

TEST_F(CmAmaTimerTest, RegistersOnceAndIgnoresEndedOrReversedAmas)
{
    timer.add(at(3600), u"a"_qs, at(600));
    timer.add(at(3600), u"a"_qs, at(600));
    // This one ended ten seconds ago. The next ends at 100 s but starts at 200 s.
    timer.add(at(-10), u"ended"_qs, at(-3600));
    timer.add(at(100), u"reversed"_qs, at(200));
    // Counts everything since SetUp: only the first add notified, and neither the repeat nor the
    // two rejected AMAs did.
    EXPECT_EQ(notified, 1);
    ASSERT_EQ(timer.periods().size(), 1);
    EXPECT_EQ(timer.period(u"a"_qs)->type, AmaPeriodType::future);
    // No countdown is kept before the start.
    EXPECT_FALSE(timer.period(u"a"_qs)->remaining);
    EXPECT_TRUE(timer.isTicking());
}

TEST_F(CmAmaTimerTest, AFutureAmaTurnsOngoingOnTheFirstTickAfterItsStartAndTheTimerStopsAtTheEnd)
{
    timer.add(at(20), u"a"_qs, at(8));
    // Forgets the notification that add itself caused.
    notified = 0;
    clock.advance(5s); // 5 s: still future, nothing changed
    EXPECT_EQ(notified, 0);
    clock.advance(5s); // 10 s: running
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(timer.period(u"a"_qs)->type, AmaPeriodType::ongoing);
    // It ends at 20 s and the clock stands at 10 s.
    EXPECT_EQ(timer.period(u"a"_qs)->remaining, std::optional(std::chrono::milliseconds(10'000)));
    clock.advance(5s); // 15 s: the countdown moves, listeners hear it
    EXPECT_EQ(notified, 2);
    clock.advance(5s); // 20 s: over
    EXPECT_EQ(notified, 3);
    EXPECT_TRUE(timer.periods().isEmpty());
    EXPECT_FALSE(timer.isTicking());
    // The timer stopped by itself when its last period went; a new one has to start it again.
    timer.add(at(100), u"b"_qs, at(50));
    EXPECT_TRUE(timer.isTicking());
}

TEST_F(CmAmaTimerTest, StopsWhileNoViewIsSeenAndCatchesUpWhenOneIsAgain)
{
    QObject other;
    timer.setSeen(&other, true);
    timer.add(at(20), u"a"_qs, at(8));
    timer.setSeen(&view, false);
    EXPECT_TRUE(timer.isTicking()) << "another view is still seen";
    timer.setSeen(&other, false);
    EXPECT_FALSE(timer.isTicking());
    notified = 0;
    clock.advance(15s); // running by now, but nobody looks
    EXPECT_EQ(notified, 0);
    // The stored type is stale on purpose: it changes on a tick, and none came while the timer was
    // stopped.
    EXPECT_EQ(timer.period(u"a"_qs)->type, AmaPeriodType::future);

    timer.setSeen(&view, true);
    EXPECT_EQ(notified, 1) << "the clock catches up at once";
    EXPECT_EQ(timer.period(u"a"_qs)->type, AmaPeriodType::ongoing);
    // The end at 20 s minus the 15 s that have passed.
    EXPECT_EQ(timer.period(u"a"_qs)->remaining, std::optional(std::chrono::milliseconds(5'000)));
    EXPECT_TRUE(timer.isTicking());
    clock.advance(5s); // over
    EXPECT_TRUE(timer.periods().isEmpty());
    EXPECT_FALSE(timer.isTicking());
}

TEST_F(CmAmaTimerTest, ARoomsAmaCardReportsWhenItGoesLiveAndWhenItEnds)
{
    const AmaPostData ama{.topic = u"Cổ tức"_qs, .startTime = at(8), .endTime = at(20)};
    // Declared before the cards, whose callbacks hold references to these lists.
    QList<bool> inRoom;
    QList<bool> inFeed;
    // The third argument says whether the card sits in a room's list. Otherwise this card and the
    // feed card below are alike, down to the id and timer they share.
    CmAmaViewFeed roomCard(u"a"_qs, ama, true, timer);
    roomCard.setOnLiveChanged([&inRoom](bool live) { inRoom.append(live); });
    CmAmaViewFeed feedCard(u"a"_qs, ama, false, timer);
    feedCard.setOnLiveChanged([&inFeed](bool live) { inFeed.append(live); });
    test::drainEvents();
    EXPECT_TRUE(inRoom.isEmpty()) << "not live before its start";
    // The AMA starts at 8 s, so the tick at 10 s is the first to find it running; the next advance
    // ends exactly on its end.
    clock.advance(10s);
    EXPECT_EQ(inRoom, QList<bool>{true});
    clock.advance(10s);
    EXPECT_EQ(inRoom, (QList<bool>{true, false}));
    EXPECT_TRUE(inFeed.isEmpty()) << "only a room's list hears of it";

    // A card made while its AMA runs reports it live once its list has drawn it.
    timer.add(at(60), u"b"_qs, at(10));
    QList<bool> late;
    CmAmaViewFeed lateCard(
        u"b"_qs, {.topic = u"Lãi suất"_qs, .startTime = at(10), .endTime = at(60)}, true, timer);
    lateCard.setOnLiveChanged([&late](bool live) { late.append(live); });
    // The report is queued and not made during construction, so a callback set right afterwards
    // still gets it.
    EXPECT_TRUE(late.isEmpty());
    test::drainEvents();
    EXPECT_EQ(late, QList<bool>{true});
}

} // namespace
} // namespace tovra::community
