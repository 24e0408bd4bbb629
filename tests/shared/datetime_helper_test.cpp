/*
 * Checks the Vietnam-time helpers, the timestamp parsers and the device-zone display against fixed
 * instants. The fixture tests feed two process-wide inputs, the fake clock and the offset held by
 * Config, and read the outcome through datetime_helper. The offset outlives a test, so the fixture
 * zeroes it on both sides. The remaining tests pass their dates in and do not depend on the
 * current time.
 */
#include "shared/config/config.h"
#include "shared/datetime/datetime_extension.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/datetime/time_helper.h"

#include "core/i18n.h"
#include "support/fake_clock.h"
#include "support/local_zone.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra {
namespace {

// Reads the date and time as wall-clock time in Vietnam, so 9:00 on 4 March 2024 becomes the
// instant 02:00 UTC.
qint64 vnMs(QDate date, QTime time)
{
    return QDateTime(date, time, datetime_helper::locationVN()).toMSecsSinceEpoch();
}

class VietnamTime : public ::testing::Test
{
protected:
    void SetUp() override { Config::setTimeOffset(0); }
    void TearDown() override { Config::setTimeOffset(0); }

    test::FakeClock m_clock;
};

TEST_F(VietnamTime, NetworkOffsetCorrectsASlowDeviceClock)
{
    const qint64 correct = vnMs(QDate(2024, 3, 4), QTime(9, 0));
    // The device shows 8:58 in Vietnam; adding the 120000 ms offset brings it to 9:00.
    m_clock.setNow(correct - 120000); // two minutes slow
    Config::setTimeOffset(120000);

    const QDateTime now = datetime_helper::getVNTimeNow();
    EXPECT_EQ(now.toMSecsSinceEpoch(), correct);
    EXPECT_EQ(now.time(), QTime(9, 0));
    // The instant alone would also match a UTC value reading 02:00, so the zone offset is pinned
    // as well.
    EXPECT_EQ(now.offsetFromUtc(), 7 * 3600);
    EXPECT_EQ(datetime_helper::get9AMTimeVN().toMSecsSinceEpoch(), correct);
    EXPECT_EQ(datetime_helper::get15PMTimeVN().toMSecsSinceEpoch(),
              vnMs(QDate(2024, 3, 4), QTime(15, 0)));
}

TEST_F(VietnamTime, TradingHoursAtTheMinuteBoundaries)
{
    const QDate monday(2024, 3, 4);
    // The closing edge counts whole minutes: 14:30:59 still trades and 14:31 does not. The 11:45
    // row shows that there is no midday break.
    const struct
    {
        QDate date;
        QTime time;
        bool trading;
    } cases[] = {
        {monday, QTime(8, 59, 59), false},
        {monday, QTime(9, 0), true},
        {monday, QTime(11, 45), true},
        {monday, QTime(13, 59), true},
        {monday, QTime(14, 30, 59), true},
        {monday, QTime(14, 31), false},
        {monday, QTime(15, 0), false},
        {monday, QTime(0, 0), false},
        {QDate(2024, 3, 10), QTime(10, 0), true}, // Sunday: weekdays are not considered
    };
    for (const auto &c : cases) {
        // The clock gets an absolute instant, so isTradingTime must convert it to Vietnam time
        // itself. The offset is zero here.
        m_clock.setNow(vnMs(c.date, c.time));
        EXPECT_EQ(datetime_helper::isTradingTime(), c.trading) << c.time.toString().toStdString();
    }
}

TEST_F(VietnamTime, RelativeAgeTexts)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    const qint64 now = m_clock.nowMs();
    auto at = [now](qint64 msAgo) { return QDateTime::fromMSecsSinceEpoch(now - msAgo, Qt::UTC); };
    // The expected texts go through the same i18n keys, so these checks compare the numbers and
    // the unit chosen. The last check of the test pins the actual wording.
    auto minutes = [](int m) {
        return i18n(QStringLiteral("format minute ago"),
                    {{QStringLiteral("minute"), QString::number(m)}});
    };
    auto hours = [](int h) {
        return i18n(QStringLiteral("format hour ago"),
                    {{QStringLiteral("hour"), QString::number(h)}});
    };
    // 90 seconds ahead gives 0 minutes, not a negative count.
    EXPECT_EQ(datetime_helper::formatDateDifferenceNow(at(-90000)), minutes(0)); // in the future
    // Partial minutes are dropped: 59 min 59 s stays 59 and does not become an hour.
    EXPECT_EQ(datetime_helper::formatDateDifferenceNow(at(59 * 60000 + 59000)), minutes(59));
    EXPECT_EQ(datetime_helper::formatDateDifferenceNow(at(61 * 60000)), hours(1));
    // One second short of a day, the last age still told in hours.
    EXPECT_EQ(datetime_helper::formatDateDifferenceNow(at(23 * 3600000 + 3599000)), hours(23));
    // A day and more ago is dated in the device's zone: 13 November 2023, 21:13 UTC.
    const test::LocalZone newYork("America/New_York");
    // New York is at UTC-5 in November, so 21:13 UTC reads 16:13.
    EXPECT_EQ(datetime_helper::formatDateDifferenceNow(at(25 * 3600000)),
              QStringLiteral("13/11/2023 - 16:13"));
    EXPECT_EQ(minutes(5), QStringLiteral("5 phút trước"));
}

TEST(DatetimeHelper, DaysInMonthRollsOverShortMonths)
{
    // Month ends matter because a step of one month from 31 January lands on a day February lacks;
    // the answer must still be 31. The two February rows cover a common and a leap year.
    const struct
    {
        QDate date;
        int days;
    } cases[] = {
        {QDate(2023, 1, 15), 31}, {QDate(2023, 2, 15), 28}, {QDate(2024, 2, 15), 29},
        {QDate(2023, 1, 31), 31}, {QDate(2023, 4, 30), 30}, {QDate(2023, 12, 31), 31},
    };
    for (const auto &c : cases)
        EXPECT_EQ(datetime_helper::getDaysInMonth(QDateTime(c.date, QTime(10, 30), Qt::UTC)),
                  c.days)
            << c.date.toString().toStdString();
}

TEST(DatetimeHelper, TimestampsParsingAndUtcDates)
{
    // The argument is in seconds, the value compared below in milliseconds.
    const QDateTime vn = datetime_helper::fromTimeStamp(1700000000);
    EXPECT_EQ(vn.toMSecsSinceEpoch(), 1700000000000);
    EXPECT_EQ(vn.time(), QTime(5, 13, 20)); // 22:13:20 UTC + 7 h

    EXPECT_EQ(
        datetime_helper::parseDateTime(QStringLiteral("2023-11-14T22:13:20Z")).toSecsSinceEpoch(),
        1700000000);
    // Unreadable text throws here, whereas time_helper::parseUtc returns a default date.
    EXPECT_THROW((void)datetime_helper::parseDateTime(QStringLiteral("yesterday")),
                 std::invalid_argument);
    EXPECT_EQ(
        datetime_helper::parseDateTime(QStringLiteral("14/11/2023"), QStringLiteral("dd/MM/yyyy"))
            .date(),
        QDate(2023, 11, 14));
    EXPECT_EQ(datetime_helper::formatDateTime(QDateTime(QDate(2023, 1, 2), QTime(3, 4)),
                                              QStringLiteral("dd/MM/yyyy HH:mm")),
              QStringLiteral("02/01/2023 03:04"));
    EXPECT_EQ(datetime_helper::dateOnlyYearMonthDayUtc(
                  QDateTime(QDate(2023, 5, 6), QTime(23, 59), Qt::UTC)),
              QDateTime(QDate(2023, 5, 6), QTime(0, 0), Qt::UTC));
}

TEST(TimeHelper, ParseUtcIsLenientAndFallsBackToTheDefaultDate)
{
    EXPECT_EQ(time_helper::parseUtc(QStringLiteral("not a date")),
              QDateTime(QDate(2021, 7, 15), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(time_helper::parseUtc(QStringLiteral("2023-11-14T22:13:20Z")).toSecsSinceEpoch(),
              1700000000);
    // A space may stand in for the T, and the +07:00 is applied: 05:13:20 becomes 22:13:20 UTC the
    // day before.
    EXPECT_EQ(time_helper::parseUtc(QStringLiteral("2023-11-15 05:13:20+07:00")).toSecsSinceEpoch(),
              1700000000);
    // The compact form without separators keeps its fraction: .5 s adds 500 ms.
    EXPECT_EQ(time_helper::parseUtc(QStringLiteral("20231114T221320.5Z")).toMSecsSinceEpoch(),
              1700000000500);
    // February 2023 has 28 days, so day 30 runs two days into March. With no zone in the text the
    // result is local time.
    const QDateTime local = time_helper::parseUtc(QStringLiteral("2023-02-30"));
    EXPECT_EQ(local.date(), QDate(2023, 3, 2)); // days roll over
    EXPECT_EQ(local.timeSpec(), Qt::LocalTime);
}

TEST(DisplayDate, DeviceTimeZoneText)
{
    EXPECT_EQ(DisplayDate::displayDeviceTimeZone(std::nullopt), QStringLiteral("-"));
    const QDateTime utc(QDate(2023, 11, 14), QTime(22, 13, 20), Qt::UTC);
    // Must stay in scope during the call below, which turns 22:13:20 UTC into 17:13:20.
    const test::LocalZone newYork("America/New_York");
    EXPECT_EQ(DisplayDate::displayDeviceTimeZone(utc), QStringLiteral("14/11/2023 - 17:13:20"));
}

} // namespace
} // namespace tovra
