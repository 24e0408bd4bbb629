/*
 * Checks isoFromMs and isoFromMicros against Qt's calendar, with the whole seconds formatted by
 * QDateTime and the fraction added as padded digits.
 */
#include "sandbox_context.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

std::string calendarText(qint64 seconds, const QString &fraction)
{
    const QString text = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc())
                             .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                         QLatin1Char('.') + fraction + QLatin1Char('Z');
    return text.toStdString();
}

// The hand-written times read as the calendar does: leap days, century years, times before the
// epoch and the first and last years four digits hold, and a sweep of two centuries.
TEST(SandboxIsoTime, TimesReadAsTheCalendar)
{
    std::vector<qint64> times = {0,
                                 -1,
                                 999,
                                 -1000,
                                 -1001,
                                 951'782'400'000,   // 2000-02-29
                                 4'107'542'400'000, // 2100-03-01
                                 1'709'164'800'123, // 2024-02-29
                                 253'402'300'799'999,
                                 253'402'300'800'000,
                                 -62'135'596'800'000,
                                 -62'135'596'800'001};
    // The step is 1,123,456,789 ms after whole-number division, about 13 days and a few minutes,
    // so the sweep from 1900 to 2100 also drifts through the times of day.
    for (qint64 ms = -2'208'988'800'000; ms < 4'102'444'800'000; ms += 1'123'456'789'123 / 1000)
        times.push_back(ms);
    for (const qint64 ms : times) {
        // Division rounds toward zero, so negative times are moved down first: -1 gives (-1 - 999)
        // / 1000 = -1, which leaves a fraction of -1 + 1000 = 999.
        const qint64 seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
        EXPECT_EQ(
            isoFromMs(ms).toStdString(),
            calendarText(seconds, QString::number(ms - seconds * 1000).rightJustified(3, '0')))
            << ms;
        // Adds 0 to 666 microseconds, in steps of 111. The remainder takes the sign of ms, so
        // times before the epoch move further back.
        const qint64 micros = ms * 1000 + (ms % 7) * 111;
        const qint64 microSeconds = micros >= 0 ? micros / 1000000 : (micros - 999999) / 1000000;
        EXPECT_EQ(
            isoFromMicros(micros).toStdString(),
            calendarText(microSeconds,
                         QString::number(micros - microSeconds * 1000000).rightJustified(6, '0')))
            << micros;
    }
}

} // namespace
} // namespace tovra::sandbox::test
