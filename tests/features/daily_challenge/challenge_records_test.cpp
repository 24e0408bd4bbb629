// The challenge's records as the backend's answers read into them, and the texts and week line
// the screens build from them.
#include "challenge_test_support.h"

#include "core/json/json_reader.h"
#include "features/daily_challenge/domain/model/challenge.h"
#include "features/daily_challenge/domain/model/challenge_history.h"
#include "features/daily_challenge/domain/model/daily_challenge_public_time.h"
#include "features/daily_challenge/domain/model/daily_challenge_stats.h"
#include "features/daily_challenge/ui/challenge_texts.h"
#include "platform/firestore/firestore_value.h"
#include "support/local_zone.h"

#include <gtest/gtest.h>

namespace tovra::daily_challenge {
namespace {

using test::Json;

// Keeps just the status of each day, in week order from Monday, so that an expected week can be
// written as a plain list.
QStringList statuses(const WeekStatus &week)
{
    QStringList values;
    for (const auto &[day, status] : week)
        values << status;
    return values;
}

TEST(ChallengeStats, WeekStatusReadsTheDayNumbersAgainstToday)
{
    // Progress as the backend sends it, the index of today with Monday as 0, and the seven
    // statuses expected.
    struct Case
    {
        const char *progress;
        int today;
        QStringList expected;
    };
    // Keys start at 1 for Monday while the list starts at 0, so {"1": false, "2": true} fills the
    // first two places. A day without an entry is "NA" when it lies before today and "NOT_YET"
    // from today on: with today = 2, Monday and Tuesday are "NA". A null progress reads like an
    // empty one.
    const QList<Case> cases{
        {"{}", 2, {"NA", "NA", "NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET"}},
        {R"({"1": false, "2": true})",
         2,
         {"WRONG", "RIGHT", "NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET"}},
        // "0" and "7" both name Sunday; the later key wins.
        {R"({"0": true, "7": false})", 6, {"NA", "NA", "NA", "NA", "NA", "NA", "WRONG"}},
        {R"({"0": true})", 6, {"NA", "NA", "NA", "NA", "NA", "NA", "RIGHT"}},
        {"null", 0, {"NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(statuses(ChallengeStats::weekStatusOf(Json::parse(c.progress), c.today)),
                  c.expected)
            << c.progress;
    EXPECT_EQ(ChallengeStats::weekStatusOf(Json::object(), 0).first().first, "Monday");
    // Day numbers outside 0 to 7, keys that are no number and values that are no boolean throw
    // instead of being skipped, since a dropped day would look like a missed one.
    for (const char *bad : {R"({"8": true})", R"({"-1": true})", R"({"x": true})", R"({"1": 1})"})
        EXPECT_THROW((void)ChallengeStats::weekStatusOf(Json::parse(bad), 3), json::JsonFormatError)
            << bad;
}

TEST(ChallengeStats, TodaysStatusFollowsTheVietnamWeekday)
{
    tovra::test::FakeClock clock(test::kWednesday9Vn);
    // Key "3" is Wednesday, the day on the clock. Tuesday has no entry and has passed, hence "NA".
    const ChallengeStats stats =
        ChallengeStats::fromJson(Json::parse(R"({"current_week_progress": {"3": true}})"));
    EXPECT_EQ(stats.todayQuestionStatus(), "RIGHT");
    EXPECT_EQ(stats.statusOf(DayName::Tuesday), "NA");
    // 23:30 the same evening in UTC is already Thursday in Vietnam.
    clock.setNow(test::kWednesday9Vn + 15 * test::kHourMs);
    EXPECT_EQ(ChallengeStats::fromJson(Json::object()).todayQuestionStatus(), "NOT_YET");
    EXPECT_EQ(ChallengeStats::fromJson(Json::object()).statusOf(DayName::Wednesday), "NA");
}

TEST(Challenge, AnswerTimeIsAWholeNumberOrATextHoldingOne)
{
    // An integer, or a text that is one, gives the seconds; anything else gives 0 without an
    // error. The kind of number matters: 15.0 is a double and reads as 0, as does the text "15.0".
    const QList<QPair<const char *, qint64>> cases{
        {R"({"answers": []})", 0},
        {R"({"answers": [], "answer_time": 20})", 20},
        {R"({"answers": [], "answer_time": "20"})", 20},
        {R"({"answers": [], "answer_time": 15.0})", 0},
        {R"({"answers": [], "answer_time": "abc"})", 0},
        {R"({"answers": [], "answer_time": "15.0"})", 0},
    };
    for (const auto &[text, seconds] : cases)
        EXPECT_EQ(Challenge::fromJson(Json::parse(text)).answerTime, seconds) << text;
    // Only the answers are required. The level defaults to 3, and an image made of blanks counts
    // as none, so no empty picture is laid out.
    const Challenge plain = Challenge::fromJson(Json::parse(R"({"answers": ["A"], "image": " "})"));
    EXPECT_EQ(plain.questionLevel, 3);
    EXPECT_FALSE(plain.hasImage());
    // The list of answers has to be there and hold texts only, unlike the answer time, which
    // tolerates bad input.
    EXPECT_THROW((void)Challenge::fromJson(Json::parse(R"({"question": "Q"})")),
                 json::JsonFormatError);
    EXPECT_THROW((void)Challenge::fromJson(Json::parse(R"({"answers": [1]})")),
                 json::JsonFormatError);
}

TEST(UserPrize, PeriodicityAndUnreadableTimes)
{
    tovra::test::FakeClock clock(test::kWednesday9Vn);
    const auto read = [](const char *text) { return UserPrize::fromJson(Json::parse(text)); };
    EXPECT_EQ(read(R"({"from": "2024-03-01T00:00:00Z", "to": "x", "periodicity": "daily"})").type,
              WinnerType::daily);
    // Only the exact text "daily" means a daily prize. A different case or a missing field falls
    // to weekly.
    for (const char *weekly :
         {R"({"from": "a", "to": "b", "periodicity": "weekly"})", R"({"from": "a", "to": "b"})",
          R"({"from": "a", "to": "b", "periodicity": "Daily"})"})
        EXPECT_EQ(read(weekly).type, WinnerType::weekly) << weekly;
    // A time that is present but unreadable becomes the current time of the clock, while a missing
    // one throws.
    EXPECT_EQ(read(R"({"from": "nope", "to": "b"})").from.toMSecsSinceEpoch(), test::kWednesday9Vn);
    EXPECT_THROW((void)read(R"({"to": "b"})"), json::JsonFormatError);
}

TEST(UserPrize, PrizeDaysAreVietnamDaysFarFromVietnam)
{
    // New York is far enough behind that the same instant falls on another date: 17:00 UTC on 3
    // March is Sunday noon there and Monday midnight in Vietnam.
    tovra::test::LocalZone zone("America/New_York");
    const auto read = [](const char *text) { return UserPrize::fromJson(Json::parse(text)); };
    // Two adjacent weeks, Monday 00:00 to Sunday 23:59:59 in Vietnam.
    const UserPrize first = read(
        R"({"from": "2024-03-03T17:00:00Z", "to": "2024-03-10T16:59:59Z", "periodicity": "weekly"})");
    const UserPrize second = read(
        R"({"from": "2024-03-10T17:00:00Z", "to": "2024-03-17T16:59:59Z", "periodicity": "weekly"})");
    // With New York dates the weeks would read 03 to 10 and 10 to 17, sharing a day. In Vietnam
    // the first ends on the 10th and the second starts on the 11th.
    EXPECT_EQ(prizeDateText(first), QStringLiteral("04 Tháng 03 - 10 Tháng 03"));
    EXPECT_EQ(prizeDateText(second), QStringLiteral("11 Tháng 03 - 17 Tháng 03"));
    const UserPrize day = read(
        R"({"from": "2024-03-05T17:00:00Z", "to": "2024-03-06T16:59:59Z", "periodicity": "daily"})");
    EXPECT_EQ(prizeDateText(day), QStringLiteral("06 Tháng 03 2024"));
    const ChallengeHistoryRes winners = ChallengeHistoryRes::fromJson(Json::parse(
        R"({"winners": [{"user_id": "u1", "name": "Lan", "date": "2024-03-05T17:00:00Z"}]})"));
    // The date of a winner row is converted too: 17:00 UTC on the 5th is the 6th.
    EXPECT_EQ(winners.dailyRows().first().date.date(), QDate(2024, 3, 6));
}

TEST(ChallengeHistoryRes, RowsGetNewIdsOnEveryReadAndDetailsOnCopy)
{
    const Json answer = Json::parse(
        R"({"winners": [{"user_id": "u1", "name": "Lan", "date": "2023-06-05T00:00:00Z", "amount": 5}]})");
    const ChallengeHistoryRes first = ChallengeHistoryRes::fromJson(answer);
    const ChallengeHistoryRes second = ChallengeHistoryRes::fromJson(answer);
    ASSERT_EQ(first.dailyRows().size(), 1);
    // The id is made while reading and does not come from the answer, so reading the same answer
    // twice gives rows that are not equal.
    EXPECT_NE(first.dailyRows().first().historyId, second.dailyRows().first().historyId);
    EXPECT_NE(first.dailyRows().first(), second.dailyRows().first());
    // Adding details keeps the id, so the filled row can still be matched with the row it came
    // from.
    const DailyHistory filled = first.dailyRows().first().copyWith({DailyHistoryDetail{.tier = 2}});
    EXPECT_EQ(filled.historyId, first.dailyRows().first().historyId);
    EXPECT_EQ(filled.details->first().tier, 2);
    // A missing list means no winners, but one unreadable winner fails the whole answer.
    EXPECT_TRUE(ChallengeHistoryRes::fromJson(Json::object()).winners.isEmpty());
    EXPECT_THROW(
        (void)ChallengeHistoryRes::fromJson(Json::parse(R"({"winners": [{"date": "no"}]})")),
        json::JsonFormatError);
}

TEST(DailyChallengePublic, ReadsTheWindowAndTodaysPublicationTimes)
{
    // The publication times are a date and time in the local zone, so the zone is fixed to make
    // them comparable with the plain QDateTime values below.
    tovra::test::LocalZone zone("Asia/Ho_Chi_Minh");
    tovra::test::FakeClock clock(test::kWednesday9Vn);
    Json data{{"start", firestore::timestampJson(Timestamp::fromMillisecondsSinceEpoch(1000))},
              {"end", firestore::timestampJson(Timestamp::fromMillisecondsSinceEpoch(2000))},
              {"daily_winner", "10:00"},
              {"weekly_winner", "10:30"}};
    const DailyChallengePublic window = DailyChallengePublic::fromJson(data);
    EXPECT_EQ(window.start.toMSecsSinceEpoch(), 1000);
    // Only "10:00" is stored; the date is today's on the clock, 6 March 2024.
    EXPECT_EQ(window.startTime(), QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
    EXPECT_EQ(window.startWeek(), QDateTime(QDate(2024, 3, 6), QTime(10, 30)));
    for (const char *bad : {"10", "10:0", "1000", "ab:cd"}) {
        // Each round changes a fresh copy, so the bad time is the only thing wrong. The format is
        // strict: "10:0" fails for its single minute digit.
        Json wrong = data;
        wrong["daily_winner"] = bad;
        EXPECT_THROW((void)DailyChallengePublic::fromJson(wrong), json::JsonFormatError) << bad;
    }
    Json missing = data;
    // The end of the window has no default; without it the record is refused.
    missing.erase("end");
    EXPECT_THROW((void)DailyChallengePublic::fromJson(missing), json::JsonFormatError);
}

TEST(ChallengeTexts, StatisticsAndDates)
{
    // Pads to two digits and leaves longer numbers whole.
    for (const auto &[value, text] :
         QList<QPair<qint64, QString>>{{0, "00"}, {9, "09"}, {10, "10"}, {123, "123"}})
        EXPECT_EQ(statisticValue(value), text);
    EXPECT_EQ(performanceText(0), "0%");
    EXPECT_EQ(performanceText(75), "75%");
    EXPECT_EQ(dailyDateText(QDateTime(QDate(2023, 6, 5), QTime(0, 0))), "05 Tháng 06 2023");
    // A week is written without the year, a single day with it. QTime() is no valid time, and
    // QDateTime then uses midnight.
    EXPECT_EQ(weeklyDateText(QDateTime(QDate(2023, 6, 5), QTime()),
                             QDateTime(QDate(2023, 6, 11), QTime())),
              "05 Tháng 06 - 11 Tháng 06");
}

// Reduces a week line to its picture names, so that a case can list them from Monday to Sunday.
QStringList assets(const QList<WeekLineDay> &line)
{
    QStringList names;
    for (const WeekLineDay &day : line)
        names << day.asset;
    return names;
}

TEST(ChallengeWeekLine, MarkersAndBarsFollowTheWeekAndToday)
{
    using S = QStringList;
    // Pairs seven statuses with the day names in order; a shorter list would be read past its end.
    const auto week = [](const S &values) {
        WeekStatus status;
        const S days{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
        for (int i = 0; i < 7; ++i)
            status.append({days[i], values[i]});
        return status;
    };
    const S notYet{"NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET"};
    struct Case
    {
        S statuses;
        int today;
        S markers;
    };
    // Sunday's picture depends on the six days before it. While none is missed it is a ticket,
    // golden ahead of time and weekAvailable on the day itself. A right Sunday gets its own
    // picture after a whole week but the plain check mark after a miss, and a wrong one after a
    // whole week gets close_1. The day names are the Vietnamese pictures, so the default language
    // must be in force.
    const QList<Case> cases{
        // Wednesday, Monday right, Tuesday missed: the week is broken.
        {{"RIGHT", "NA", "NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET", "NOT_YET"},
         2,
         {"checking.svg", "close.svg", "t4.png", "t5.png", "t6.png", "t7.png", "cn.png"}},
        {notYet,
         0,
         {"t2.png", "t3.png", "t4.png", "t5.png", "t6.png", "t7.png", "golden_ticket.png"}},
        {{"RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "NOT_YET"},
         6,
         {"checking.svg", "checking.svg", "checking.svg", "checking.svg", "checking.svg",
          "checking.svg", "weekAvailable.png"}},
        {{"RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT"},
         6,
         {"checking.svg", "checking.svg", "checking.svg", "checking.svg", "checking.svg",
          "checking.svg", "sunday_right.png"}},
        {{"RIGHT", "WRONG", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT"},
         6,
         {"checking.svg", "close.svg", "checking.svg", "checking.svg", "checking.svg",
          "checking.svg", "checking.svg"}},
        {{"RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "WRONG"},
         6,
         {"checking.svg", "checking.svg", "checking.svg", "checking.svg", "checking.svg",
          "checking.svg", "close_1.svg"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(assets(weekLine(week(c.statuses), c.today)), c.markers) << c.today;

    QList<bool> bars;
    for (const WeekLineDay &day : weekLine(week(notYet), 2))
        bars << day.progressBar;
    // With today = 2 the bar is set for Monday and Tuesday, the days before today, and not for
    // today itself. The bars depend on the date alone, as no day here has been answered.
    EXPECT_EQ(bars, (QList<bool>{true, true, false, false, false, false, false}));
    // On Monday no day has passed yet, so there is no bar.
    for (const WeekLineDay &day : weekLine(week(notYet), 0))
        EXPECT_FALSE(day.progressBar);
}

} // namespace
} // namespace tovra::daily_challenge
