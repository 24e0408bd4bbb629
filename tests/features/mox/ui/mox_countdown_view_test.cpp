/*
 * Checks the contest's countdown ribbon and overview card under a controlled clock. The tests set
 * the time, build a widget, flush pending work and read its labels by object name. The expected
 * figures follow from a contest running from 1 December 09:00 to 31 December 15:00, which the
 * shared fixture's config must provide.
 */
#include "features/mox/ui/controls/mox_count_down_overview.h"
#include "features/mox/ui/controls/mox_countdown_contestant.h"
#include "features/mox/ui/controls/mox_countdown_v2.h"
#include "mox_ui_fixture.h"

namespace tovra::mox::test {

namespace {

class MoxCountdownViewTest : public MoxUiTest
{};

// An empty list means that no label of that kind may be found in the ribbon.
struct RibbonCase
{
    QDateTime now;
    QStringList label;
    QStringList time;
};

TEST_F(MoxCountdownViewTest, RibbonShowsItsPeriodOnlyBeforeTheLastWeekEndsOrTheContestIsOver)
{
    const QList<RibbonCase> cases{
        // 6 days 23 hours before the end.
        {vietnam(12, 24, 16),
         {QStringLiteral("MOX sẽ kết thúc sau")},
         {QStringLiteral("06:23:00:00")}},
        // Exactly 7 days before the end: nothing.
        {vietnam(12, 24, 15), {}, {}},
        {vietnam(12, 31, 15, 0, 1), {QStringLiteral("MOX đã kết thúc")}, {}},
        {vietnam(12, 1, 8, 59, 55),
         {QStringLiteral("MOX sẽ bắt đầu sau")},
         {QStringLiteral("00:00:00:05")}},
    };
    for (const RibbonCase &c : cases) {
        // Set before the ribbon is built, because its first texts are taken from the current time.
        setNow(c.now);
        MoxCountdownContestant ribbon;
        flush();
        EXPECT_EQ(textsOf(&ribbon, QStringLiteral("moxRibbonLabel")), c.label)
            << c.now.toString().toStdString();
        EXPECT_EQ(textsOf(&ribbon, QStringLiteral("moxRibbonTime")), c.time)
            << c.now.toString().toStdString();
    }
}

TEST_F(MoxCountdownViewTest, RibbonCountsDownEverySecondAndStopsAtTheEnd)
{
    // Two seconds before the end, so one step leaves 00:00:00:01.
    setNow(vietnam(12, 31, 14, 59, 58));
    MoxCountdownContestant ribbon;
    ribbon.show();
    flush();
    EXPECT_EQ(textsOf(&ribbon, QStringLiteral("moxRibbonTime")), QStringList{"00:00:00:02"});
    m_clock.advance(std::chrono::seconds(1));
    flush();
    EXPECT_EQ(textsOf(&ribbon, QStringLiteral("moxRibbonTime")), QStringList{"00:00:00:01"});
    // Steps over the end to one second past it, so the end is noticed even when no tick falls
    // exactly on zero.
    m_clock.advance(std::chrono::seconds(2));
    flush();
    EXPECT_EQ(textsOf(&ribbon, QStringLiteral("moxRibbonLabel")),
              QStringList{QStringLiteral("MOX đã kết thúc")});
    EXPECT_TRUE(textsOf(&ribbon, QStringLiteral("moxRibbonTime")).isEmpty());
    // Once the contest is over nothing is left to count, and the ticking must not go on.
    EXPECT_FALSE(ribbon.countdown()->isTicking());
}

TEST_F(MoxCountdownViewTest, OverviewCardReadsDaysToSecondsAndZerosAfterTheEnd)
{
    // 120 days, 3 hours, 5 minutes and 9 seconds before the start keep the days' three digits.
    setNow(vietnam(12, 1, 9).addDays(-120).addSecs(-(3 * 3600 + 5 * 60 + 9)));
    {
        // The inner block destroys this card before the clock jumps past the end, so the second
        // card starts from the new time.
        MoxCountDownOverview card;
        flush();
        EXPECT_EQ(textsOf(&card, QStringLiteral("moxCountdownLabel")),
                  QStringList{QStringLiteral("Tovra Moxcup sẽ bắt đầu sau")});
        EXPECT_EQ(textsOf(&card, QStringLiteral("moxCountdownNumber")),
                  (QStringList{"120", "03", "05", "09"}));
    }
    // One hour after the end the difference is negative; the card shows zeros instead.
    setNow(vietnam(12, 31, 16));
    MoxCountDownOverview card;
    flush();
    EXPECT_EQ(textsOf(&card, QStringLiteral("moxCountdownLabel")),
              QStringList{QStringLiteral("Tovra Moxcup đã kết thúc")});
    EXPECT_EQ(textsOf(&card, QStringLiteral("moxCountdownNumber")),
              (QStringList{"00", "00", "00", "00"}));
}

TEST_F(MoxCountdownViewTest, CountdownFollowsNewlyLoadedDatesAtItsNextTick)
{
    setNow(vietnam(12, 10, 10));
    MoxCountDownOverview card;
    card.show();
    flush();
    EXPECT_EQ(textsOf(&card, QStringLiteral("moxCountdownLabel")),
              QStringList{QStringLiteral("Tovra Moxcup sẽ kết thúc sau")});
    // Copies the current config so that only the two dates differ.
    MoxConfigData later = *moxInjector().get<MoxConfig>().data();
    later.fromTime = vietnam(12, 11, 10);
    later.toTime = vietnam(12, 20, 10);
    moxInjector().get<MoxConfig>().setData(later);
    // The card takes up the new dates on a tick. The new start is 24 hours away, and after this
    // second 23:59:59 remains, with the label back to counting towards the start.
    m_clock.advance(std::chrono::seconds(1));
    flush();
    EXPECT_EQ(textsOf(&card, QStringLiteral("moxCountdownLabel")),
              QStringList{QStringLiteral("Tovra Moxcup sẽ bắt đầu sau")});
    EXPECT_EQ(textsOf(&card, QStringLiteral("moxCountdownNumber")),
              (QStringList{"00", "23", "59", "59"}));
}

} // namespace

} // namespace tovra::mox::test
