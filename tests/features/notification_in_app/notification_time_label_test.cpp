#include "core/i18n.h"
#include "features/notification_in_app/domain/notification_time_label.h"
#include "shared/datetime/datetime_helper.h"
#include "support/fake_clock.h"
#include "support/local_zone.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace tovra::notification_in_app {

TEST(NotificationTimeLabel, CountsBackFromTheClock)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    // In New York the day before has not ended when it is half past nine in Vietnam.
    const test::LocalZone newYork("America/New_York");
    const QDateTime now =
        QDateTime(QDate(2026, 12, 16), QTime(9, 30, 0), datetime_helper::locationVN());
    test::FakeClock clock(now.toMSecsSinceEpoch());
    const std::pair<qint64, QString> cases[] = {
        {0, QStringLiteral("vài giây trước")},
        {59, QStringLiteral("vài giây trước")},
        {-120, QStringLiteral("vài giây trước")}, // created "later" than now: clock skew
        {60, QStringLiteral("1 phút trước")},
        {300, QStringLiteral("5 phút trước")},
        {3599, QStringLiteral("59 phút trước")},
        {61 * 60, QStringLiteral("1 giờ trước")},
        {86'399, QStringLiteral("23 giờ trước")},
        {86'400, QStringLiteral("15/12/2026 9:30")},
        {40 * 86'400 + 3 * 3600, QStringLiteral("06/11/2026 6:30")},
        {86'400 + 8 * 3600, QStringLiteral("15/12/2026 1:30")}, // 14 December in New York
    };
    for (const auto &[secondsAgo, label] : cases) {
        // Notifications are read into the computer's zone.
        const QDateTime created = now.addSecs(-secondsAgo).toLocalTime();
        EXPECT_EQ(getFormattedTimeString(created), label) << secondsAgo;
    }
}

} // namespace tovra::notification_in_app
