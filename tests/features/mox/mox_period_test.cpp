/*
 * Checks how the contest season is split into before, ongoing and after, and how the countdown
 * follows it. Moments are passed in directly, or come from a fake clock where the config reads the
 * current time itself. The season comes from set data, from a fetch through the fake service, or
 * from the built-in fallback when there is no data.
 */
#include "fake_mox_service.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/domain/mox_period.h"
#include "support/fake_clock.h"
#include "support/local_zone.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::mox {
namespace {

using namespace std::chrono_literals;

/// 09:00 on 1 December to 15:00 on 31 December 2026, Vietnam time, as the backend writes them.
MoxConfigData december()
{
    MoxConfigData data;
    data.fromTime = QDateTime::fromString(QStringLiteral("2026-12-01T02:00:00Z"), Qt::ISODate);
    data.toTime = QDateTime::fromString(QStringLiteral("2026-12-31T08:00:00Z"), Qt::ISODate);
    return data;
}

QDateTime vn(const char *text)
{
    // The explicit +07:00 offset makes the moment independent of the time zone of the machine
    // running the tests.
    return QDateTime::fromString(QString::fromLatin1(text) + QStringLiteral("+07:00"), Qt::ISODate);
}

// Both borders are strict. At exactly 09:00:00 on the first day and 15:00:00 on the last, all
// three answers are false, so code must not assume that one of them holds.
TEST(MoxPeriodRules, TheStartAndTheEndBelongToNoPeriod)
{
    MoxConfig config(std::make_unique<test::FakeMoxService>());
    config.setData(december());
    const struct
    {
        const char *now;
        bool before, in, after;
    } cases[] = {
        {"2026-12-01T08:59:59", true, false, false},  {"2026-12-01T09:00:00", false, false, false},
        {"2026-12-01T09:00:01", false, true, false},  {"2026-12-31T14:59:59", false, true, false},
        {"2026-12-31T15:00:00", false, false, false}, {"2026-12-31T15:00:01", false, false, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(config.beforeEventAt(vn(c.now)), c.before) << c.now;
        EXPECT_EQ(config.inEventAt(vn(c.now)), c.in) << c.now;
        EXPECT_EQ(config.afterEventAt(vn(c.now)), c.after) << c.now;
    }
}

TEST(MoxPeriodRules, WithoutConfigurationTheFallbackSeasonHolds)
{
    // The expected times below are built without a zone and so mean local time, which is why the
    // local zone is pinned to Vietnam.
    const tovra::test::LocalZone zone("Asia/Ho_Chi_Minh");
    MoxConfig config(std::make_unique<test::FakeMoxService>());
    EXPECT_EQ(config.startTime(), QDateTime(QDate(2022, 11, 14), QTime(9, 0)));
    EXPECT_EQ(config.endTime(), QDateTime(QDate(2023, 1, 6), QTime(15, 0)));
    tovra::test::FakeClock clock(vn("2022-12-01T10:00:00").toMSecsSinceEpoch());
    EXPECT_TRUE(config.inEvent());
    clock.setNow(vn("2023-01-06T15:00:01").toMSecsSinceEpoch());
    EXPECT_TRUE(config.afterEvent());
}

TEST(MoxPeriodRules, AFailedFetchKeepsThePreviousConfiguration)
{
    auto service = std::make_unique<test::FakeMoxService>();
    // The config takes ownership of the service on the next line, and this reference lets the test
    // change the backend's answer between fetches.
    test::FakeMoxService &backend = *service;
    MoxConfig config(std::move(service));
    tovra::test::runTask(config.fetchConfig());
    EXPECT_FALSE(config.data());
    backend.config = december();
    tovra::test::runTask(config.fetchConfig());
    // With the configuration gone the third fetch fails, yet the data stored by the second one
    // must still be there.
    backend.config.reset();
    tovra::test::runTask(config.fetchConfig());
    EXPECT_EQ(config.data(), december());
}

TEST(MoxCountdown, FollowsThePeriodAndHoldsExactlyAtTheStart)
{
    MoxConfig config(std::make_unique<test::FakeMoxService>());
    config.setData(december());
    const MoxCountdownState before =
        moxCountdownTick(config, vn("2026-11-30T09:00:00"), MoxCountdownState{});
    EXPECT_EQ(before, (MoxCountdownState{MoxPeriod::before, 24h}));
    // The start belongs to no period, so the tick hands back the previous state unchanged, here
    // still showing 24 hours.
    EXPECT_EQ(moxCountdownTick(config, vn("2026-12-01T09:00:00"), before), before);
    // From 15:00 on 30 December to the end at 15:00 on the 31st is 24 hours, now counted towards
    // the end instead of the start.
    EXPECT_EQ(moxCountdownTick(config, vn("2026-12-30T15:00:00"), before),
              (MoxCountdownState{MoxPeriod::ongoing, 24h}));
    EXPECT_EQ(moxCountdownTick(config, vn("2027-01-02T00:00:00"), before),
              (MoxCountdownState{MoxPeriod::after, 0ms}));
}

TEST(MoxCountdown, TextsHaveTwoDigitsAtLeast)
{
    // The fields are days, hours, minutes and seconds. The 900 ms are cut off, not rounded up, so
    // 9.9 seconds reads 09.
    EXPECT_EQ(moxCountdownText(7 * 24h + 3h + 5min + 9s + 900ms), QStringLiteral("07:03:05:09"));
    EXPECT_EQ(moxCountdownText(120 * 24h), QStringLiteral("120:00:00:00"));
    EXPECT_EQ(moxCountdownText(0ms), QStringLiteral("00:00:00:00"));
    EXPECT_EQ(moxPeriodText(MoxPeriod::ongoing), QStringLiteral("MoxPeriod.ongoing"));
}

} // namespace
} // namespace tovra::mox
