/*
 * Serves the challenge over HTTP: today's question, answering it, the winner lists and an
 * account's statistics. Each handler builds a Book for its request and shapes the results as JSON,
 * leaving the rules on days, publication and prizes to the Book. The one write is an accepted
 * answer, which goes onto the account's profile and is saved, so that later requests count it
 * through the Book.
 */
#include "sandbox_backend_api.h"
#include "sandbox_challenge_book.h"
#include "sandbox_context.h"
#include "sandbox_daily_challenge.h"
#include "sandbox_http.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"

#include <QDateTime>

namespace tovra::sandbox {

namespace {

using challenge_book::Book;
using challenge_book::Json;

// These cap the rows of a list and also set how far back it looks, in days or weeks, when the
// window has no start.
constexpr int kDailyRows = 14;
constexpr int kWeeklyRows = 6;

Json challengeWinnerJson(const challenge_book::Winner &winner)
{
    return {{"user_id", winner.userId.toStdString()}, {"name", winner.name.toStdString()}};
}

HttpResponse challengeStats(SandboxContext &context, const HttpRequest &request,
                            SandboxAccount &account)
{
    if (request.param(QStringLiteral("uid")) != account.uid)
        return backendFail(403, "Không thể xem thống kê của người dùng khác");
    return backendOk(Book(context).statistics(account));
}

HttpResponse challengeToday(SandboxContext &context, const HttpRequest &, SandboxAccount &)
{
    const Book book(context);
    // Asked for without the answer, so right_answer does not reach the client; a fixture without
    // questions gives a null result, not an error.
    const std::optional<Json> question = book.question(book.today());
    return backendOk(question ? *question : Json(nullptr));
}

// One answer per user and Vietnam day; the first one counts.
HttpResponse challengeAnswer(SandboxContext &context, const HttpRequest &request,
                             SandboxAccount &account)
{
    const Json body = RequestBody(request).json();
    if (!body.is_object() || !body.contains("challenge_id") || !body["challenge_id"].is_string() ||
        !body.contains("answer") || !body["answer"].is_string())
        return backendFail(400, "Dữ liệu trả lời không hợp lệ");
    const Book book(context);
    const qint64 today = book.today();
    const std::optional<Json> question = book.question(today, true);
    // The id ends in the day number, so a question fetched before midnight in Vietnam and answered
    // after it is refused, even if the same question comes round again.
    if (!question || (*question)["id"] != body["challenge_id"])
        return backendFail(400, "Câu hỏi không còn hiệu lực");
    Json answers = account.profile.value("daily_challenge_answers", Json::object());
    const std::string key = std::to_string(today);
    // Checks answersOf rather than the profile alone, so a seeded answer for today also blocks a
    // second one.
    for (const challenge_book::Answer &answer : book.answersOf(account))
        if (answer.day == today)
            return backendFail(400, "Bạn đã trả lời câu hỏi hôm nay");
    const bool right = body["answer"] == question->value("right_answer", std::string());
    // The verdict is stored with the answer, so the Book does not judge it again later, and at_ms
    // decides the account's rank among the day's winners.
    answers[key] = Json{{"right", right}, {"at_ms", context.nowMs()}, {"answer", body["answer"]}};
    account.profile["daily_challenge_answers"] = std::move(answers);
    context.saveAccount(account);
    return backendOk(right);
}

Json challengeDailyRows(const Book &book)
{
    Json rows = Json::array();
    // Without a window start the list reaches back 14 days. Unpublished days are skipped without
    // using up a row, so yesterday is missing until its publication time.
    const qint64 first = book.windowStartDay().value_or(book.today() - kDailyRows);
    for (qint64 day = book.today() - 1; day >= first && rows.size() < kDailyRows; --day) {
        if (!book.dayPublished(day))
            continue;
        const std::vector<challenge_book::Tier> tiers = book.tiers(day);
        if (tiers.empty() || tiers.front().winners.empty())
            continue;
        // A day's row names only the first winner of the first tier, which is the earliest right
        // answer if any account had one.
        Json row = challengeWinnerJson(tiers.front().winners.front());
        row["date"] = isoFromMs(challenge_book::dayStartMs(day)).toStdString();
        row["amount"] = tiers.front().amount;
        rows.push_back(std::move(row));
    }
    return rows;
}

Json challengeWeeklyRows(const Book &book)
{
    Json rows = Json::array();
    const qint64 today = book.today();
    const qint64 first = book.windowStartDay().value_or(today - 7 * kWeeklyRows);
    // Starts at the last full week: on a Wednesday, index 2, that is today - 9. Testing monday + 6
    // keeps a week in which the window opened midway, since its Sunday still falls inside.
    for (qint64 monday = today - challenge_book::weekdayIndex(today) - 7;
         monday + 6 >= first && rows.size() < kWeeklyRows; monday -= 7) {
        if (!book.weekPublished(monday))
            continue;
        const auto [winner, amount] = book.weekWinner(monday);
        Json row = challengeWinnerJson(winner);
        row["from"] = isoFromMs(challenge_book::dayStartMs(monday)).toStdString();
        row["to"] = isoFromMs(challenge_book::dayStartMs(monday + 7) - 1).toStdString();
        row["amount"] = amount;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The winners of a period, or with "time" the tiers of that Vietnam day.
HttpResponse challengeWinners(SandboxContext &context, const HttpRequest &request,
                              SandboxAccount &account)
{
    const QString period = request.queryValue(QStringLiteral("period"));
    if (period != QLatin1String("daily") && period != QLatin1String("weekly"))
        return backendFail(400, "Kỳ trao giải không hợp lệ");
    const Book book(context);
    const QString time = request.queryValue(QStringLiteral("time"));
    if (!time.isEmpty()) {
        const QDateTime moment = QDateTime::fromString(time, Qt::ISODateWithMs);
        if (!moment.isValid() || period != QLatin1String("daily"))
            return backendFail(400, "Thời gian không hợp lệ");
        // The moment is placed in the Vietnam calendar first, so 20:00 UTC on 1 January asks for
        // the tiers of 2 January.
        const qint64 day = challenge_book::vietnamDay(moment.toMSecsSinceEpoch());
        Json tiers = Json::object();
        // An unpublished day is answered as a success with empty tiers, so the client learns
        // nothing of its winners early.
        if (book.dayPublished(day)) {
            for (const challenge_book::Tier &tier : book.tiers(day)) {
                Json winners = Json::array();
                for (const challenge_book::Winner &winner : tier.winners)
                    winners.push_back(challengeWinnerJson(winner));
                tiers[std::to_string(tier.tier)] =
                    Json{{"tier", tier.tier}, {"amount", tier.amount}, {"winners", winners}};
            }
        }
        return backendOk(Json{{"tiers", std::move(tiers)}});
    }
    const bool weekly = period == QLatin1String("weekly");
    Json answer{{"winners", weekly ? challengeWeeklyRows(book) : challengeDailyRows(book)}};
    // This is the caller's own latest prize of the requested period, looked up apart from the rows
    // above; the key is left out when there is none.
    if (const std::optional<Json> prize = book.latestPrize(account.uid, weekly))
        answer["latest_user_prize"] = *prize;
    return backendOk(answer);
}

} // namespace

void addDailyChallengeRoutes(SandboxRouteTable &table)
{
    const QString base = QStringLiteral("/api/promotions/daily-challenges/");
    table.add("GET", base + QStringLiteral("challenges/today"), signedInRoute(challengeToday));
    table.add("POST", base + QStringLiteral("answers"), signedInRoute(challengeAnswer));
    table.add("GET", base + QStringLiteral("winners"), signedInRoute(challengeWinners));
    // The {uid} part of the path is what challengeStats compares with the signed-in account.
    table.add("GET", base + QStringLiteral("{uid}/stats"), signedInRoute(challengeStats));
}

} // namespace tovra::sandbox
