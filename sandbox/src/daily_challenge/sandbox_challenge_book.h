#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <vector>

namespace tovra::sandbox {

class SandboxContext;
struct SandboxAccount;

// The challenge's record, computed from the fixture, the public window document and the answers
// kept on each account's profile ("daily_challenge_answers": Vietnam day number -> answer).
namespace challenge_book {

using Json = nlohmann::ordered_json;

/// Days since 1970-01-01 of the Vietnam calendar (UTC+7) at `ms`.
[[nodiscard]] qint64 vietnamDay(qint64 ms);
/// Monday 0 … Sunday 6 of a Vietnam day number.
[[nodiscard]] int weekdayIndex(qint64 day);
/// 00:00 of the Vietnam day, in ms since the epoch, plus `minutes`.
[[nodiscard]] qint64 dayStartMs(qint64 day, int minutes = 0);

struct Answer
{
    qint64 day = 0;
    bool right = false;
    qint64 atMs = 0;
};

/// One winner of a tier.
struct Winner
{
    QString userId;
    QString name;
    bool operator==(const Winner &) const = default;
};

struct Tier
{
    int tier = 0;
    qint64 amount = 0;
    std::vector<Winner> winners;
};

class Book
{
public:
    explicit Book(SandboxContext &context);

    /// Today's question of the fixture, with its id for the day; none without questions.
    [[nodiscard]] std::optional<Json> question(qint64 day, bool withAnswer = false) const;
    /// The account's answers: its own and, for seeded accounts, those of the fixture.
    [[nodiscard]] std::vector<Answer> answersOf(const SandboxAccount &account) const;
    /// The day's results may be read: its publication time has passed.
    [[nodiscard]] bool dayPublished(qint64 day) const;
    /// The week starting on Monday `monday` has been published.
    [[nodiscard]] bool weekPublished(qint64 monday) const;
    [[nodiscard]] std::vector<Tier> tiers(qint64 day) const;
    /// The week's winner and amount.
    [[nodiscard]] std::pair<Winner, qint64> weekWinner(qint64 monday) const;
    [[nodiscard]] qint64 today() const;
    /// The first day the window opens, none without a window.
    [[nodiscard]] std::optional<qint64> windowStartDay() const;
    [[nodiscard]] Json statistics(const SandboxAccount &account) const;
    [[nodiscard]] std::optional<Json> latestPrize(const QString &uid, bool weekly) const;
    [[nodiscard]] const Json &fixture() const { return m_fixture; }

private:
    [[nodiscard]] int publicationMinutes(const char *key, int fallback) const;
    /// Every account's right answers of the day, earliest first.
    [[nodiscard]] std::vector<Winner> rightAnswerers(qint64 day) const;
    [[nodiscard]] QString playerName(qint64 seed) const;

    SandboxContext &m_context;
    Json m_fixture;
    Json m_window;
};

} // namespace challenge_book

} // namespace tovra::sandbox
