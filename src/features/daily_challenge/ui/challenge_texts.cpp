/*
 * Turns statistics, dates and week statuses into the strings and drawing instructions that the
 * widgets show. The date texts pad their numbers here and leave word order to the translations.
 * The week line first settles whether the week is broken, then picks a picture and shape for each
 * day; that one result decides how Sunday looks. Nothing here keeps state between calls, though
 * the translated texts and the day pictures follow the current language.
 */
#include "features/daily_challenge/ui/challenge_texts.h"

#include "core/i18n.h"

namespace tovra::daily_challenge {

QString statisticValue(qint64 value)
{
    // Negative values are not padded: -5 stays "-5".
    return value < 10 && value >= 0 ? QStringLiteral("0") + QString::number(value)
                                    : QString::number(value);
}

QString performanceText(qint64 percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

QString formatDate(int value)
{
    return value > 9 ? QString::number(value) : QStringLiteral("0") + QString::number(value);
}

QString dailyDateText(const QDateTime &day)
{
    // The date is taken in the time zone the value itself carries, without conversion.
    const QDate date = day.date();
    return i18n(QStringLiteral("challenge_date_daily"),
                {{QStringLiteral("day"), formatDate(date.day())},
                 {QStringLiteral("month"), formatDate(date.month())},
                 {QStringLiteral("year"), QString::number(date.year())}});
}

QString weeklyDateText(const QDateTime &from, const QDateTime &to)
{
    // Each end names its own month, so a week from 29 May to 4 June reads correctly.
    return i18n(QStringLiteral("challenge_date_weekly"),
                {{QStringLiteral("fromDay"), formatDate(from.date().day())},
                 {QStringLiteral("fromMonth"), formatDate(from.date().month())},
                 {QStringLiteral("toDay"), formatDate(to.date().day())},
                 {QStringLiteral("toMonth"), formatDate(to.date().month())}});
}

QString prizeDateText(const UserPrize &prize)
{
    return prize.type == WinnerType::weekly ? weeklyDateText(prize.from, prize.to)
                                            : dailyDateText(prize.from);
}

bool isWeekBroken(const WeekStatus &week)
{
    // Stops before the last index: a wrong Sunday does not break the week. A shorter list is
    // checked as far as it goes.
    for (int i = 0; i < week.size() && i < kDayCount - 1; ++i)
        if (week[i].second == kStatusWrong || week[i].second == kStatusNa)
            return true;
    return false;
}

QList<WeekLineDay> weekLine(const WeekStatus &week, int todayIndex)
{
    // The day pictures carry the day's letters, so each language has its own set.
    static const QStringList vietnameseLabels{
        QStringLiteral("t2.png"), QStringLiteral("t3.png"), QStringLiteral("t4.png"),
        QStringLiteral("t5.png"), QStringLiteral("t6.png"), QStringLiteral("t7.png"),
        QStringLiteral("cn.png"),
    };
    // Both lists are indexed by weekday with Monday at 0, so their order must match the statuses.
    static const QStringList englishLabels{
        QStringLiteral("day_mo.svg"), QStringLiteral("day_tu.svg"), QStringLiteral("day_we.svg"),
        QStringLiteral("day_th.svg"), QStringLiteral("day_fr.svg"), QStringLiteral("day_sa.svg"),
        QStringLiteral("day_su.svg"),
    };
    // Every language other than Vietnamese gets the English pictures.
    const bool vietnamese = currentLocale() == QLatin1String("vi");
    const QStringList &labels = vietnamese ? vietnameseLabels : englishLabels;
    const QString sundayTicket =
        vietnamese ? QStringLiteral("weekAvailable.png") : QStringLiteral("day_su_ticket.svg");
    using Shape = WeekLineDay::Shape;
    const bool broken = isWeekBroken(week);
    QList<WeekLineDay> line;
    for (int i = 0; i < week.size() && i < kDayCount; ++i) {
        const QString &status = week[i].second;
        const bool sunday = i == kDayCount - 1;
        WeekLineDay day;
        if (status == kStatusRight) {
            // In a broken week a right Sunday gets the ordinary check marker instead of the large
            // picture.
            if (sunday && !broken)
                day = {QStringLiteral("sunday_right.png"), Shape::picture, true};
            else
                day = {QStringLiteral("checking.svg"), Shape::circle};
        } else if (status == kStatusWrong || status == kStatusNa) {
            day = sunday ? WeekLineDay{QStringLiteral("close_1.svg"), Shape::paleSquare, true}
                         : WeekLineDay{QStringLiteral("close.svg"), Shape::paleCircle};
        } else if (!sunday) {
            // Any status that is neither right, wrong nor NA lands here, and the day shows its
            // letters.
            day = {labels[i], Shape::picture};
        } else if (broken) {
            day = {labels[i], Shape::picture};
        } else {
            // Sunday is still winnable: before Sunday it shows the golden ticket, and on the day
            // itself the ticket for the current language.
            day = {todayIndex == kDayCount - 1 ? sundayTicket : QStringLiteral("golden_ticket.png"),
                   Shape::picture, true};
        }
        // Set after the branches, since each of them replaces the whole day. It depends on the
        // date and not on the answers: with today at 3 (Thursday), the bars after Monday, Tuesday
        // and Wednesday are coloured.
        day.progressBar = !sunday && i < todayIndex;
        line.append(day);
    }
    return line;
}

} // namespace tovra::daily_challenge
