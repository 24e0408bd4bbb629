/*
 * Builds the contest leaderboard from two sources: contestants described in a JSON fixture, and
 * sandbox accounts registered for the contest, whose cash and shares come from the ledger. Both
 * are brought to the same ContestBooks shape, so one profit formula at live simulator prices ranks
 * them together. contestRanking does the full pass from books to profit to sort to rank, and
 * contestRowJson turns a ranked row into the answer. Nothing computed is stored; only the parsed
 * fixture is kept between calls.
 */
#include "sandbox_contest_board.h"

#include "sandbox_community.h"
#include "sandbox_community_profiles.h"
#include "sandbox_contest.h"
#include "sandbox_context.h"
#include "sandbox_ledger.h"
#include "sandbox_market.h"
#include "sandbox_order_rules.h"
#include "sandbox_orders.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <map>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// A fixed offset in seconds, so no named time zone has to be looked up.
QTimeZone contestZone()
{
    return QTimeZone(7 * 3600);
}

// Gives 0 when there is no market part or no quote for the symbol, and the profit then counts such
// shares as worth nothing.
qint64 contestLivePrice(const SandboxContext &context, const QString &symbol)
{
    const SandboxMarket *market = context.findPart<SandboxMarket>();
    if (!market)
        return 0;
    const MarketQuote *quote = market->simulator().quoteOf(symbol);
    return quote ? quote->matchedPrice : 0;
}

qint64 contestReference(const SandboxContext &context, const QString &symbol)
{
    const SandboxMarket *market = context.findPart<SandboxMarket>();
    const MarketSymbolInfo *info = market ? market->catalog().find(symbol) : nullptr;
    return info ? info->reference : 0;
}

/// The seed's positions: prices given as a share of the symbol's reference price.
std::vector<ContestBooks::Position> contestSeedPositions(const SandboxContext &context,
                                                         const Json &list)
{
    std::vector<ContestBooks::Position> positions;
    for (const Json &item : list) {
        const QString symbol = QString::fromStdString(item.value("symbol", std::string()));
        const double ratio = item.value("price_ratio", 0.0);
        // A ratio of 0.95 on a reference of 20,000 gives 19,000, rounded to whole đồng. A missing
        // ratio or an unknown symbol gives a price of 0, which suits dividend shares, whose price
        // is not used.
        positions.push_back({symbol, item.value("quantity", 0.0),
                             std::round(double(contestReference(context, symbol)) * ratio)});
    }
    return positions;
}

ContestBooks contestSeedBooks(SandboxContext &context, const Json &seed)
{
    ContestBooks books;
    books.uid = QString::fromStdString(seed.value("id", std::string()));
    books.fullName = QString::fromStdString(seed.value("full_name", std::string()));
    books.avatarUrl = QString::fromStdString(seed.value("avatar_url", std::string()));
    // A community member shows as the community knows them.
    if (const auto member = cmProfileStored(context, books.uid)) {
        // Both fields are replaced together: one missing from the community profile turns empty
        // and does not fall back to the fixture's.
        books.fullName = QString::fromStdString(member->value("full_name", std::string()));
        books.avatarUrl = QString::fromStdString(member->value("avatar_url", std::string()));
    }
    books.totalDeposit = seed.value("total_deposit", 0.0);
    books.holdings = contestSeedPositions(context, seed.value("holdings", Json::array()));
    books.dividends = contestSeedPositions(context, seed.value("dividends", Json::array()));
    books.rights = contestSeedPositions(context, seed.value("rights", Json::array()));
    // The rest of the money put in is cash.
    // Bought shares cost their price and the buy fee, as the app recomputes a profit.
    double invested = 0;
    for (const auto &position : books.holdings)
        invested += position.quantity * position.price * (1 + kContestBuyFeeRate);
    // With 100,000,000 put in and shares that cost 40,000,000 with fees, cash is 60,000,000, and a
    // cash_gain of 5,000,000 lifts it to 65,000,000. Nothing holds the result above zero, so the
    // fixture's holdings must fit its deposit.
    books.cash = books.totalDeposit - invested + seed.value("cash_gain", 0.0);
    return books;
}

// Books of a real account, read from the ledger kept under its contest key. Dividends and rights
// stay empty for accounts, and the name falls back from the community profile to the account's
// own.
ContestBooks contestAccountBooks(SandboxContext &context, const SandboxAccount &account)
{
    ContestBooks books;
    books.uid = account.uid;
    const Json community = account.profile.value("community", Json::object());
    books.fullName = QString::fromStdString(
        community.value("full_name", account.profile.value("full_name", std::string())));
    books.avatarUrl = QString::fromStdString(community.value("avatar_url", std::string()));
    books.totalDeposit = account.profile.value("mx_total_deposit", 0.0);
    const LedgerAccount ledger =
        context.part<SandboxLedger>().account(contestLedgerKey(account.uid));
    books.cash = double(ledger.cash);
    for (const LedgerHolding &holding : ledger.holdings)
        books.holdings.push_back({holding.symbol, holding.quantity, holding.averagePrice});
    return books;
}

/// Cash and shares at the simulator's prices against the money put in; the fees were paid out
/// of the cash already.
double contestPnl(const SandboxContext &context, const ContestBooks &books)
{
    // Guards the division below; an account without a recorded deposit ranks as if it had neither
    // gained nor lost.
    if (books.totalDeposit <= 0)
        return 0;
    // With 100,000,000 put in, 60,000,000 in cash and 2,000 shares at a live 25,000, the sum is 60
    // - 100 + 50 = 10 million, a ratio of 0.10.
    double value = books.cash - books.totalDeposit;
    for (const auto &p : books.holdings)
        value += p.quantity * double(contestLivePrice(context, p.symbol));
    for (const auto &p : books.dividends)
        value += p.quantity * double(contestLivePrice(context, p.symbol));
    // A right is worth the live price less what subscribing would cost, so it lowers the profit
    // when the share trades below its subscription price.
    for (const auto &p : books.rights)
        value += p.quantity * (double(contestLivePrice(context, p.symbol)) - p.price);
    return value / books.totalDeposit;
}

/// The prize row of a rank, if any.
const Json *contestPrizeOf(const SandboxContext &context, int rank)
{
    // The returned pointer refers into the cached fixture, so it outlives this call and must not
    // be freed. Both ends of a range are inclusive and the first matching row wins; a row without
    // "to" matches no rank, since ranks start at 1.
    const Json &fixture = contestFixture(context);
    const auto prizes = fixture.find("prizes");
    if (prizes == fixture.end() || !prizes->is_array())
        return nullptr;
    for (const Json &prize : *prizes)
        if (rank >= prize.value("from", 0) && rank <= prize.value("to", 0))
            return &prize;
    return nullptr;
}

} // namespace

// Read once per fixtures directory and kept until the process ends, so later edits to the file are
// not picked up. A missing or malformed file is remembered as an empty object, which lets callers
// use value() and find() without checking the type. References handed out stay valid as other
// directories are added, because std::map does not move its elements.
const Json &contestFixture(const SandboxContext &context)
{
    static std::map<QString, Json> loaded;
    auto it = loaded.find(context.fixturesDir);
    if (it == loaded.end()) {
        QFile file(context.fixturesDir + QStringLiteral("/contest.json"));
        Json parsed = Json::object();
        if (file.open(QIODevice::ReadOnly))
            parsed = Json::parse(file.readAll().toStdString(), nullptr, false);
        if (!parsed.is_object())
            parsed = Json::object();
        it = loaded.emplace(context.fixturesDir, std::move(parsed)).first;
    }
    return it->second;
}

// The season slides with the clock: by default, on 30 June it runs from 10 June 09:00 to 9 August
// 15:00. The day is taken in the contest zone, so both ends move at midnight there and not at
// midnight UTC.
ContestSeason contestSeason(const SandboxContext &context)
{
    const Json season = contestFixture(context).value("season", Json::object());
    const QDate today = QDateTime::fromMSecsSinceEpoch(context.nowMs(), contestZone()).date();
    const QDateTime from(today.addDays(-season.value("starts_days_ago", 20)), QTime(9, 0),
                         contestZone());
    const QDateTime to(today.addDays(season.value("ends_in_days", 40)), QTime(15, 0),
                       contestZone());
    return {from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch()};
}

bool contestPlaying(const SandboxAccount &account)
{
    const Json registrations = account.profile.value("feature_registrations", Json::array());
    return registrations.is_array() &&
           std::find(registrations.begin(), registrations.end(), Json("mx")) != registrations.end();
}

// The query tests json_valid before json_type, which would raise an error on a malformed profile
// and fail the whole ranking.
std::vector<ContestRow> contestRanking(SandboxContext &context)
{
    std::vector<ContestRow> rows;
    for (const Json &seed : contestFixture(context).value("contestants", Json::array())) {
        ContestRow row;
        row.books = contestSeedBooks(context, seed);
        rows.push_back(std::move(row));
    }
    // Only the registered players are read, not every account: the same rule as
    // contestPlaying, which still has the last word.
    auto players = context.store.prepare(
        "SELECT uid FROM accounts WHERE disabled = 0 AND CASE WHEN json_valid(profile) AND "
        "json_type(profile, '$.feature_registrations') = 'array' THEN EXISTS (SELECT 1 FROM "
        "json_each(profile, '$.feature_registrations') WHERE value = 'mx') ELSE 0 END "
        "ORDER BY uid");
    // The ids are collected before any account is loaded, so this query is read to its end before
    // accountByUid and the ledger are used.
    QStringList uids;
    while (players.step())
        uids.append(players.text(0));
    for (const QString &uid : uids) {
        const auto account = context.accountByUid(uid);
        if (!account || account->disabled || !contestPlaying(*account))
            continue;
        ContestRow row;
        row.books = contestAccountBooks(context, *account);
        rows.push_back(std::move(row));
    }
    for (auto &row : rows)
        row.pnl = contestPnl(context, row.books);
    // The stable sort keeps equal profits in the order they were added: fixture contestants first,
    // then accounts by uid. Ties still get separate ranks, so two equal leaders are 1 and 2.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ContestRow &a, const ContestRow &b) { return a.pnl > b.pnl; });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].rank = int(i) + 1;
    return rows;
}

std::optional<ContestBooks> contestSeededBooks(SandboxContext &context, const QString &uid)
{
    for (const Json &seed : contestFixture(context).value("contestants", Json::array()))
        if (QString::fromStdString(seed.value("id", std::string())) == uid)
            return contestSeedBooks(context, seed);
    return std::nullopt;
}

// Fixture contestants win over accounts with the same id. An account needs only "mx_event" in its
// profile, not the registration contestPlaying looks for, so its books can be read without a place
// on the board.
std::optional<ContestBooks> contestBooksOf(SandboxContext &context, const QString &uid)
{
    if (auto seeded = contestSeededBooks(context, uid))
        return seeded;
    const auto account = context.accountByUid(uid);
    if (!account || !account->profile.contains("mx_event"))
        return std::nullopt;
    return contestAccountBooks(context, *account);
}

Json contestRowJson(const SandboxContext &context, const HttpRequest &request,
                    const ContestRow &row)
{
    const ContestBooks &books = row.books;
    // The cash side with the cost of the held shares put back (the app takes the buy fee off
    // again), so that the app's formula over these figures gives the board's profit.
    double cashPnl = books.cash - books.totalDeposit;
    Json buys = Json::array();
    for (const auto &p : books.holdings) {
        // For fixture books this undoes the subtraction in contestSeedBooks: cash of 65,000,000
        // less a deposit of 100,000,000 plus a cost of 40,000,000 gives back the cash_gain of
        // 5,000,000.
        cashPnl += p.quantity * p.price * (1 + kContestBuyFeeRate);
        buys.push_back({{"stock_symbol", p.symbol.toStdString()},
                        {"buy_price", p.price},
                        {"available_quatity", p.quantity}});
    }
    Json dividends = Json::array();
    for (const auto &p : books.dividends)
        dividends.push_back({{"symbol", p.symbol.toStdString()}, {"quantity", p.quantity}});
    Json rights = Json::array();
    for (const auto &p : books.rights)
        rights.push_back(
            {{"symbol", p.symbol.toStdString()}, {"quantity", p.quantity}, {"buy_price", p.price}});
    // Null for a rank outside the prize ranges; title and prize then read "--".
    const Json *prize = contestPrizeOf(context, row.rank);
    Json json{{"user_id", books.uid.toStdString()},
              {"full_name", books.fullName.toStdString()},
              {"avatar_url", books.avatarUrl.toStdString()},
              {"PNL", std::round(row.pnl * 1e6) / 1e6},
              {"rank", row.rank},
              {"last_update_time", contestRankedAt(context).toStdString()},
              {"title", prize ? prize->value("name", "--") : "--"},
              {"prize", prize ? prize->value("prize", "--") : "--"},
              {"RPNL", 0},
              {"cash_PNL", std::round(cashPnl)},
              {"total_deposit", books.totalDeposit},
              {"buy_balances", buys},
              {"stock_pnl_detail", dividends},
              {"purchase_right_detail", rights}};
    // Works on the row in place, so it has to come after avatar_url is filled in.
    communityResolvePictures(json, request);
    return json;
}

// Integer division drops the part past the last full five minutes, so 10:07:42 gives 10:05:00.
// Only this stamp moves in steps; contestRanking uses the prices of the moment it is called.
QString contestRankedAt(const SandboxContext &context)
{
    constexpr qint64 kRankingPeriodMs = 5 * 60 * 1000;
    return isoFromMs(context.nowMs() / kRankingPeriodMs * kRankingPeriodMs);
}

} // namespace tovra::sandbox
