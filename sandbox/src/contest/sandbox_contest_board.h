#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace tovra::sandbox {

class SandboxContext;
struct HttpRequest;
struct SandboxAccount;

/// One contestant's books: money put in, cash (resting orders' holds included) and positions;
/// prices in whole đồng.
struct ContestBooks
{
    QString uid;
    QString fullName;
    QString avatarUrl;
    double totalDeposit = 0;
    double cash = 0;
    struct Position
    {
        QString symbol;
        double quantity = 0;
        double price = 0;
    };
    /// Bought and held, at their buy price.
    std::vector<Position> holdings;
    /// Dividend shares (no price).
    std::vector<Position> dividends;
    /// Subscription rights, at their subscription price.
    std::vector<Position> rights;
};

/// A contestant on the board: the books, the profit ratio at live prices and the place.
struct ContestRow
{
    ContestBooks books;
    double pnl = 0;
    int rank = 0;
};

/// The season, relative to the sandbox clock: from 09:00 Vietnam time some days ago to 15:00
/// some days ahead ("fixtures/contest.json").
struct ContestSeason
{
    qint64 fromMs = 0;
    qint64 toMs = 0;
};
[[nodiscard]] ContestSeason contestSeason(const SandboxContext &context);
[[nodiscard]] const nlohmann::ordered_json &contestFixture(const SandboxContext &context);

/// Whether the account takes part now ("mx" among its feature registrations).
[[nodiscard]] bool contestPlaying(const SandboxAccount &account);
/// Every contestant (the seeded ones and the accounts that play), best first.
[[nodiscard]] std::vector<ContestRow> contestRanking(SandboxContext &context);
/// The books of one seeded contestant; none for anyone else.
[[nodiscard]] std::optional<ContestBooks> contestSeededBooks(SandboxContext &context,
                                                             const QString &uid);
/// The books of one seeded contestant or account; none for someone who never played.
[[nodiscard]] std::optional<ContestBooks> contestBooksOf(SandboxContext &context,
                                                         const QString &uid);
/// The row as the leaderboard answers write it.
[[nodiscard]] nlohmann::ordered_json
contestRowJson(const SandboxContext &context, const HttpRequest &request, const ContestRow &row);
/// When the board was last ranked: the sandbox clock down to five minutes.
[[nodiscard]] QString contestRankedAt(const SandboxContext &context);

} // namespace tovra::sandbox
