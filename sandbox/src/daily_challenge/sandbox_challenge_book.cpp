/*
 * Computes the daily challenge's record on demand: the question of a day, the winners of a day or
 * week, and one account's streaks and prizes. A Book loads the fixture and the window document
 * once, when constructed, while the accounts' own answers are read at each call. Days are integers
 * counted in UTC+7, and arithmetic on them picks questions and filler players, so an unchanged
 * fixture gives a day the same picks again. Right answers feed the tiers and the week's winner,
 * which in turn feed the latest prize and the statistics.
 */
#include "sandbox_challenge_book.h"
#include "sandbox_durations.h"

#include "sandbox_context.h"
#include "sandbox_document_store.h"

#include <QFile>

#include <algorithm>
#include <set>

namespace tovra::sandbox::challenge_book {

namespace {

constexpr qint64 kVietnamOffsetMs = 7 * 3600 * 1000;

Json challengeFixture(const SandboxContext &context)
{
    QFile file(context.fixturesDir + QStringLiteral("/daily_challenge.json"));
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    // With exceptions off, malformed text parses to a discarded value, which is no object, so a
    // missing, broken or oddly shaped fixture ends as an empty object in which lookups find
    // nothing.
    Json all = Json::parse(file.readAll().toStdString(), nullptr, false);
    return all.is_object() ? all : Json::object();
}

// The window as the app reads it: typed fields of "daily_challenge/public_date".
Json challengeWindow(const SandboxContext &context)
{
    const DocumentPtr document =
        readDocument(context, QStringLiteral("daily_challenge/public_date"));
    if (!document)
        return Json::object();
    Json fields = Json::parse(document->fieldsJson().toStdString(), nullptr, false);
    return fields.is_object() ? fields : Json::object();
}

std::string challengeText(const Json &fields, const char *key)
{
    const auto it = fields.find(key);
    if (it == fields.end() || !it->is_object() || !it->contains("stringValue"))
        return {};
    return (*it)["stringValue"].get<std::string>();
}

} // namespace

qint64 vietnamDay(qint64 ms)
{
    const qint64 local = ms + kVietnamOffsetMs;
    // Integer division truncates toward zero, so a negative local time is shifted first to round
    // down: -1 ms gives (-1 - kDayMs + 1) / kDayMs = -1, the day before the epoch, not day 0.
    return local >= 0 ? local / kDayMs : (local - kDayMs + 1) / kDayMs;
}

// Adding 7 before the last modulo keeps days before the epoch in range: day 4 gives 14 % 7 = 0, a
// Monday, and day -4 gives 6, a Sunday.
int weekdayIndex(qint64 day)
{
    // 1970-01-01 was a Thursday.
    return int(((day % 7) + 7 + 3) % 7);
}

qint64 dayStartMs(qint64 day, int minutes)
{
    // The inverse of vietnamDay: day 0 with 600 minutes is -25,200,000 + 36,000,000 = 10,800,000
    // ms, which is 03:00 UTC and 10:00 in Vietnam.
    return day * kDayMs - kVietnamOffsetMs + qint64(minutes) * 60 * 1000;
}

Book::Book(SandboxContext &context)
    : m_context(context), m_fixture(challengeFixture(context)), m_window(challengeWindow(context))
{}

qint64 Book::today() const
{
    return vietnamDay(m_context.nowMs());
}

// Reads an "hours:minutes" text of the window as minutes after midnight, so "10:30" gives 630. A
// missing field, or one without exactly one colon, gives the fallback.
int Book::publicationMinutes(const char *key, int fallback) const
{
    const QString text = QString::fromStdString(challengeText(m_window, key));
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return fallback;
    return parts[0].toInt() * 60 + parts[1].toInt();
}

std::optional<qint64> Book::windowStartDay() const
{
    const auto it = m_window.find("start");
    if (it == m_window.end() || !it->contains("timestampValue"))
        return std::nullopt;
    const QDateTime start = QDateTime::fromString(
        QString::fromStdString((*it)["timestampValue"].get<std::string>()), Qt::ISODateWithMs);
    return start.isValid() ? std::optional<qint64>(vietnamDay(start.toMSecsSinceEpoch()))
                           : std::nullopt;
}

std::optional<Json> Book::question(qint64 day, bool withAnswer) const
{
    const auto it = m_fixture.find("questions");
    if (it == m_fixture.end() || !it->is_array() || it->empty())
        return std::nullopt;
    // A copy, so the changes below leave the fixture alone. Questions repeat in a cycle, and the
    // double modulo keeps the index valid for negative days: with 5 questions, day -1 takes index
    // 4.
    Json question =
        (*it)[std::size_t(((day % qint64(it->size())) + qint64(it->size())) % qint64(it->size()))];
    // The day in the id tells apart two turns of the same question, and lets challengeAnswer
    // refuse an id from another day.
    question["id"] = question.value("id", std::string("q")) + "-" + std::to_string(day);
    if (!withAnswer)
        question.erase("right_answer");
    return question;
}

std::vector<Answer> Book::answersOf(const SandboxAccount &account) const
{
    // Keyed by day, the map holds one answer a day and yields them in ascending order, which the
    // streak count in statistics depends on.
    std::map<qint64, Answer> byDay;
    const Json seeded = m_fixture.value("seeded_answers", Json::object());
    const std::string email = account.email.toStdString();
    if (seeded.contains(email) && seeded[email].is_array()) {
        for (const Json &entry : seeded[email]) {
            // Seeded answers are relative to today, so they move along with the clock; each counts
            // as given at 08:00 Vietnam time.
            const qint64 day = today() - entry.value("days_ago", qint64(1));
            byDay[day] = {day, entry.value("right", false), dayStartMs(day, 8 * 60)};
        }
    }
    const Json own = account.profile.value("daily_challenge_answers", Json::object());
    for (const auto &[key, entry] : own.items()) {
        const qint64 day = std::stoll(key);
        // Read after the seeded answers, so the account's own answer replaces a seeded one for the
        // same day.
        byDay[day] = {day, entry.value("right", false), entry.value("at_ms", qint64(0))};
    }
    std::vector<Answer> answers;
    for (const auto &[day, answer] : byDay)
        answers.push_back(answer);
    return answers;
}

bool Book::dayPublished(qint64 day) const
{
    // A day's results come out on the next day at the daily publication time.
    return m_context.nowMs() >= dayStartMs(day + 1, publicationMinutes("daily_winner", 600));
}

bool Book::weekPublished(qint64 monday) const
{
    // Day monday + 7 is the following Monday, so the week is over by then; without a usable time
    // in the window it comes out at 10:30.
    return m_context.nowMs() >= dayStartMs(monday + 7, publicationMinutes("weekly_winner", 630));
}

QString Book::playerName(qint64 seed) const
{
    const Json players = m_fixture.value("players", Json::array());
    if (!players.is_array() || players.empty())
        return QStringLiteral("Nhà đầu tư Tovra");
    const auto size = qint64(players.size());
    return QString::fromStdString(
        players[std::size_t(((seed % size) + size) % size)].get<std::string>());
}

// Goes through every account and rebuilds its answers on each call, so callers that loop over
// days, such as weekWinner and latestPrize, repeat that whole walk for each day.
std::vector<Winner> Book::rightAnswerers(qint64 day) const
{
    std::vector<std::pair<qint64, Winner>> found;
    auto statement = m_context.store.prepare("SELECT uid FROM accounts ORDER BY uid");
    while (statement.step()) {
        const std::optional<SandboxAccount> account = m_context.accountByUid(statement.text(0));
        if (!account)
            continue;
        for (const Answer &answer : answersOf(*account))
            if (answer.day == day && answer.right)
                found.push_back(
                    {answer.atMs,
                     {account->uid, account->profile.value("full_name", std::string()).empty()
                                        ? account->displayName
                                        : QString::fromStdString(account->profile.value(
                                              "full_name", std::string()))}});
    }
    // Seeded answers of one day share the same time, so ties are common; the stable sort leaves
    // them in the uid order of the query, which keeps the ranking repeatable.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<Winner> winners;
    for (auto &[at, winner] : found)
        winners.push_back(std::move(winner));
    return winners;
}

std::vector<Tier> Book::tiers(qint64 day) const
{
    std::vector<Tier> result;
    std::vector<Winner> real = rightAnswerers(day);
    std::size_t next = 0;
    // The seed advances for real winners too, so a filler's identity depends on its place alone:
    // on day 20000 the third place, if no account takes it, is player-140002.
    qint64 seed = day * 7;
    for (const Json &rule : m_fixture.value("tiers", Json::array())) {
        Tier tier{rule.value("tier", 0), rule.value("amount", qint64(0)), {}};
        for (int i = 0; i < rule.value("count", 1); ++i) {
            // Real winners take the places first, earliest answer first, across the tiers in
            // fixture order. Each gets at most one place, and those beyond the last place get
            // none.
            if (next < real.size())
                tier.winners.push_back(real[next++]);
            else
                tier.winners.push_back({QStringLiteral("player-%1").arg(seed), playerName(seed)});
            ++seed;
        }
        result.push_back(std::move(tier));
    }
    return result;
}

std::pair<Winner, qint64> Book::weekWinner(qint64 monday) const
{
    std::map<QString, std::pair<int, Winner>> counts;
    for (qint64 day = monday; day < monday + 7; ++day)
        for (const Winner &winner : rightAnswerers(day)) {
            auto &entry = counts[winner.userId];
            entry.first += 1;
            entry.second = winner;
        }
    const qint64 amount = m_fixture.value("weekly_amount", qint64(1000000));
    // Among equal counts max_element keeps the first, so a tie goes to the user id that sorts
    // lowest in the map.
    const auto best =
        std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
            return a.second.first < b.second.first;
        });
    // Five right days of seven win the week; otherwise a player of the pool did better.
    if (best != counts.end() && best->second.first >= 5)
        return {best->second.second, amount};
    return {{QStringLiteral("player-w%1").arg(monday), playerName(monday / 7 + 3)}, amount};
}

std::optional<Json> Book::latestPrize(const QString &uid, bool weekly) const
{
    const qint64 now = today();
    if (weekly) {
        const qint64 thisMonday = now - weekdayIndex(now);
        // Newest first, so the first match is the latest prize. The search covers 11 weeks, from
        // thisMonday - 7 back to thisMonday - 77, and passes over last week while it is still
        // unpublished.
        for (qint64 monday = thisMonday - 7; monday > thisMonday - 7 * 12; monday -= 7) {
            if (!weekPublished(monday))
                continue;
            const auto [winner, amount] = weekWinner(monday);
            if (winner.userId == uid)
                return Json{{"from", isoFromMs(dayStartMs(monday)).toStdString()},
                            {"to", isoFromMs(dayStartMs(monday + 7) - 1).toStdString()},
                            {"amount", amount},
                            {"periodicity", "weekly"}};
        }
        return std::nullopt;
    }
    // Covers the 29 days from yesterday back to now - 29, again newest first.
    for (qint64 day = now - 1; day > now - 30; --day) {
        if (!dayPublished(day))
            continue;
        for (const Tier &tier : tiers(day))
            for (const Winner &winner : tier.winners)
                if (winner.userId == uid)
                    return Json{{"from", isoFromMs(dayStartMs(day)).toStdString()},
                                {"to", isoFromMs(dayStartMs(day + 1) - 1).toStdString()},
                                {"amount", tier.amount},
                                {"periodicity", "daily"}};
    }
    return std::nullopt;
}

Json Book::statistics(const SandboxAccount &account) const
{
    const std::vector<Answer> answers = answersOf(account);
    qint64 right = 0;
    qint64 longest = 0;
    qint64 run = 0;
    qint64 previous = 0;
    for (const Answer &answer : answers) {
        right += answer.right ? 1 : 0;
        // A run grows only from one day to the very next: right answers on days 10, 11 and 13 give
        // runs 1, 2 and 1, so the longest is 2. A wrong answer resets it to 0, so the older value
        // left in previous is not used after it.
        run = answer.right ? (run > 0 && answer.day == previous + 1 ? run + 1 : 1) : 0;
        if (answer.right)
            previous = answer.day;
        longest = std::max(longest, run);
    }
    const qint64 now = today();
    const qint64 monday = now - weekdayIndex(now);
    Json week = Json::object();
    for (const Answer &answer : answers) {
        if (answer.day < monday || answer.day > now)
            continue;
        // The backend names Sunday "0" and Monday to Saturday "1" to "6".
        const int index = weekdayIndex(answer.day);
        // Days without an answer get no key, which sets them apart from days answered wrongly.
        week[std::to_string(index == 6 ? 0 : index + 1)] = answer.right;
    }
    const qint64 total = qint64(answers.size());
    // Performance is a whole percentage rounded down: 2 right of 3 gives 200 / 3 = 66, and no
    // answers give 0 instead of a division by zero.
    Json stats{{"total_join", total},
               {"longest_right_answers_streak", longest},
               {"performance", total > 0 ? right * 100 / total : 0},
               {"current_week_progress", std::move(week)}};
    std::optional<Json> daily = latestPrize(account.uid, false);
    std::optional<Json> weekly = latestPrize(account.uid, true);
    // The end times are compared as text, which relies on isoFromMs writing both in one sortable
    // format. When they are equal, as for a Sunday's prize and that of its week, the daily one is
    // shown.
    if (daily && weekly)
        stats["latest_user_prize"] =
            (*weekly)["to"].get<std::string>() > (*daily)["to"].get<std::string>() ? *weekly
                                                                                   : *daily;
    else if (daily || weekly)
        stats["latest_user_prize"] = daily ? *daily : *weekly;
    return stats;
}

} // namespace tovra::sandbox::challenge_book
