/*
 * Answers the requests for balances, holdings, value history and cash transactions, for the
 * signed-in user and for community members seen by others. The account handlers go through
 * portfolioBooks, which lays the ledger's current money and shares over the fixture's record of
 * the user and returns null when there is no account, a case to test before reading any field.
 * Holdings are then priced by the simulator and described from the market catalog. The community
 * handlers first resolve the member, then check that the viewer may see the statistics, and only
 * then read the books.
 */
#include "sandbox_backend_api.h"
#include "sandbox_cash_history.h"
#include "sandbox_community_profiles.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_ledger.h"
#include "sandbox_market.h"
#include "sandbox_orders.h"
#include "sandbox_portfolio.h"
#include "sandbox_portfolio_history.h"
#include "sandbox_route_table.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <algorithm>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The fixture's books of each seeded user by e-mail: the account number and the cash history.
Json portfolioFixtureBooks(const SandboxContext &context, const SandboxAccount &account)
{
    QFile file(context.fixturesDir + QStringLiteral("/portfolio.json"));
    // A missing or unreadable fixture counts as having no books, so the ledger alone can still
    // supply an account. The file is opened on each call, so edits to it show without a restart.
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // Exceptions are turned off: malformed text gives a discarded value, which the object test
    // below turns into null.
    const Json all = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!all.is_object())
        return nullptr;
    // Accounts are seeded by e-mail; the seeded community members have none, only a uid.
    for (const QString &key : {account.email, account.uid})
        if (!key.isEmpty() && all.contains(key.toStdString()))
            return all[key.toStdString()];
    return nullptr;
}

// Money and holdings come from the ledger, which the order engine changes, so the portfolio
// follows what the user really traded. Users with neither books nor money have no account.
Json portfolioBooks(const SandboxContext &context, const SandboxAccount &account)
{
    Json books = portfolioFixtureBooks(context, account);
    // Without a ledger the fixture's own amounts and holdings stand as they are.
    if (!context.findPart<SandboxLedger>())
        return books;
    // This is a local copy, so adding the contest account to it below changes the answer and not
    // the ledger.
    LedgerAccount ledger = context.part<SandboxLedger>().account(account.uid);
    // The own balance holds the contest account's money and shares too; the app takes the
    // contest wallet out where it must.
    const LedgerAccount contest =
        context.part<SandboxLedger>().account(contestLedgerKey(account.uid));
    ledger.cash += contest.cash;
    ledger.reservedCash += contest.reservedCash;
    for (const LedgerHolding &held : contest.holdings) {
        auto own = std::find_if(ledger.holdings.begin(), ledger.holdings.end(),
                                [&](const LedgerHolding &h) { return h.symbol == held.symbol; });
        // A symbol held only in the contest keeps its contest quantity, reservation and average
        // price as they are.
        if (own == ledger.holdings.end()) {
            ledger.holdings.push_back(held);
            continue;
        }
        // The average is weighted by quantity and must be computed before the own quantity is
        // overwritten. 100 shares at 20000 and 300 at 24000 give 400 shares at 23000.
        const double total = own->quantity + held.quantity;
        own->averagePrice =
            (own->quantity * own->averagePrice + held.quantity * held.averagePrice) / total;
        own->quantity = total;
        own->reservedQuantity += held.reservedQuantity;
    }
    if (books.is_null()) {
        // The test comes after the merge, so a user whose money or shares are all in the contest
        // still has an account.
        if (ledger.cash == 0 && ledger.holdings.empty())
            return nullptr;
        // Users without fixture books get an account number derived from the uid, the same on each
        // call: "abcdefgh" gives "068CABCDEF". Their transactions start empty.
        books = Json{{"account_no", "068C" + account.uid.left(6).toUpper().toStdString()},
                     {"transactions", Json::array()}};
    }
    // "amount" is all the cash, held or not; "block_amount" is the part that is held.
    books["amount"] = ledger.cash;
    // Zeroed so that a pending amount from the fixture does not appear beside cash that comes from
    // the ledger.
    books["pending_amount"] = 0;
    books["block_amount"] = ledger.reservedCash;
    Json holdings = Json::array();
    for (const LedgerHolding &holding : ledger.holdings)
        holdings.push_back({{"symbol", holding.symbol.toStdString()},
                            {"quantity", holding.quantity},
                            {"av_qty", holding.freeQuantity()},
                            {"avg_cost", holding.averagePrice}});
    // Replaces any holdings the fixture listed, so shares sold in the ledger do not reappear from
    // it.
    books["holdings"] = std::move(holdings);
    return books;
}

qint64 portfolioPrice(const SandboxContext &context, const QString &symbol, qint64 fallback)
{
    const SandboxMarket *market = context.findPart<SandboxMarket>();
    if (!market)
        return fallback;
    const MarketQuote *quote = market->simulator().quoteOf(symbol);
    // A matched price of zero counts as no quote. Otherwise a holding would be shown as worthless
    // instead of at the caller's fallback.
    return quote && quote->matchedPrice > 0 ? quote->matchedPrice : fallback;
}

Json portfolioStockInfo(const SandboxContext &context, const QString &symbol)
{
    // These defaults keep the answer's fields present when there is no market or the catalog does
    // not know the symbol; what is known overwrites them below.
    Json info{{"company_name", symbol.toStdString()},
              {"super_sector", "Khác"},
              {"color", "2F8BCB"},
              {"type", "stock"}};
    const SandboxMarket *market = context.findPart<SandboxMarket>();
    const MarketSymbolInfo *found = market ? market->catalog().find(symbol) : nullptr;
    if (!found)
        return info;
    info["company_name"] = found->name.toStdString();
    info["color"] = found->color.toStdString();
    // An industry code the catalog cannot resolve leaves the default sector in place.
    if (const auto *industry = market->catalog().industry(found->icb))
        info["super_sector"] = industry->icbName.toStdString();
    if (found->type == MarketSecurityType::IndexFund)
        info["type"] = "index_fund";
    // A warrant is shown under its issuer's name with its underlying symbol. Without warrant
    // details it keeps the catalog name and has no "underlying_asset".
    if (found->type == MarketSecurityType::CoveredWarrant) {
        info["type"] = "covered_warrant";
        if (found->warrant) {
            info["underlying_asset"] = found->warrant->underlying.toStdString();
            info["company_name"] = found->warrant->issuerName.toStdString();
        }
    }
    return info;
}

struct PortfolioValued
{
    // Starts as an array so that books without holdings answer [] and not null.
    Json holdings = Json::array();
    double stockValue = 0;
    qint64 cash = 0;
};

PortfolioValued portfolioValue(const SandboxContext &context, const Json &books)
{
    PortfolioValued valued;
    valued.cash = books.value("amount", qint64(0)) + books.value("pending_amount", qint64(0));
    for (const Json &entry : books.value("holdings", Json::array())) {
        const QString symbol = QString::fromStdString(entry.value("symbol", std::string()));
        const double quantity = entry.value("quantity", 0.0);
        const double avgCost = entry.value("avg_cost", 0.0);
        // The fallback is the average cost cut to whole đồng, the same one portfolioHoldingJson
        // uses. Both must stay equal, or the community percentages, computed from "market_price"
        // over this total, would not add up to 1.
        const qint64 price = portfolioPrice(context, symbol, qint64(avgCost));
        valued.stockValue += double(price) * quantity;
        // Books that do not state a free quantity count the whole holding as free.
        valued.holdings.push_back(portfolioHoldingJson(context, symbol, quantity,
                                                       entry.value("av_qty", quantity), avgCost));
    }
    return valued;
}

} // namespace

Json portfolioHoldingJson(const SandboxContext &context, const QString &symbol, double quantity,
                          double available, double avgCost)
{
    // The price is looked up here as well, so other callers need to pass just the quantities and
    // the cost. "total_cost" is cut to whole đồng, while "avg_cost" keeps its fraction.
    return {{"stock_symbol", symbol.toStdString()},
            {"avg_cost", avgCost},
            {"total_cost", qint64(avgCost * quantity)},
            {"quantity", quantity},
            {"av_qty", available},
            {"created_at", 1733900000},
            {"settled_at", 1734000000},
            {"market_price", portfolioPrice(context, symbol, qint64(avgCost))},
            {"stock_info", portfolioStockInfo(context, symbol)}};
}

namespace {

HttpResponse portfolioNoAccount()
{
    // Having no account is a success with an empty object, not an error, so the client tells the
    // two apart by the missing fields.
    return backendOk(Json::object());
}

HttpResponse portfolioBalances(SandboxContext &context, const HttpRequest &,
                               SandboxAccount &account)
{
    const Json books = portfolioBooks(context, account);
    if (books.is_null())
        return portfolioNoAccount();
    return backendOk({{"account_no", books.value("account_no", "")},
                      {"amount", books.value("amount", qint64(0))},
                      {"pending_amount", books.value("pending_amount", qint64(0))},
                      {"block_amount", books.value("block_amount", qint64(0))},
                      {"timestamp", isoFromMs(context.nowMs()).toStdString()}});
}

HttpResponse portfolioHoldings(SandboxContext &context, const HttpRequest &,
                               SandboxAccount &account)
{
    const Json books = portfolioBooks(context, account);
    // No account and an account without shares both answer an empty list.
    return backendOk(books.is_null() ? Json::array() : portfolioValue(context, books).holdings);
}

HttpResponse portfolioHistory(SandboxContext &context, const HttpRequest &request,
                              SandboxAccount &account)
{
    // Without this check a user with no account would get thirteen points of zero instead of an
    // empty chart.
    if (portfolioBooks(context, account).is_null())
        return backendOk(Json::array());
    return backendOk(portfolioHistoryPoints(context, account.uid,
                                            request.queryValue(QStringLiteral("chart_type"))));
}

// "from" and "to" are the Vietnam clock time with a fixed "Z": read them as such.
QDateTime portfolioVietnamTime(const QString &text)
{
    QString clock = text;
    if (clock.endsWith(QLatin1Char('Z')))
        clock.chop(1);
    QDateTime local = QDateTime::fromString(clock, Qt::ISODate);
    // Sets the zone without moving the clock: "2026-03-05T00:00:00Z" becomes midnight at +07:00,
    // which is 17:00 UTC on 4 March. Text that does not parse stays invalid, and the caller checks
    // for that.
    local.setTimeZone(QTimeZone(7 * 3600));
    return local;
}

// The kinds the history's filter names; a movement of another kind (a deposit, a withdrawal,
// a savings or contest move) is always listed.
bool cashKindListed(const QString &type, const QStringList &asked)
{
    // Written in lower case because the type is lowered before the comparison; an entry with
    // capitals would never match.
    static const QStringList kFilterable{
        QStringLiteral("advance"),        QStringLiteral("buy"),
        QStringLiteral("sell"),           QStringLiteral("subscriptionpurchase"),
        QStringLiteral("transfeerefund"), QStringLiteral("amfeerefund"),
        QStringLiteral("expired"),        QStringLiteral("platformfee")};
    const QString kind = type.toLower();
    // The asked kinds must already be in lower case. Asking for "buy" lists Buy and Deposit but
    // not Sell; an empty filter leaves out both Buy and Sell.
    return asked.contains(kind) || !kFilterable.contains(kind);
}

// The ledger's movements when it has any, else the fixture's records; newest first.
Json portfolioCashTransactions(const SandboxContext &context, const SandboxAccount &account,
                               const Json &books)
{
    if (context.findPart<SandboxLedger>()) {
        // This is the user's own log without the contest account's, so the running balances in the
        // records exclude the contest money that portfolioBooks adds to the amount.
        const LedgerAccount ledger = context.part<SandboxLedger>().account(account.uid);
        if (!ledger.cashLog.empty())
            return cashHistoryItems(account.uid, ledger.cashLog);
    }
    Json records = books.is_null() ? Json::array() : books.value("transactions", Json::array());
    const auto timeOf = [](const Json &item) {
        return QDateTime::fromString(
            QString::fromStdString(item.value("created_at", std::string())), Qt::ISODate);
    };
    // The fixture's records may stand in any order. They are compared as parsed times, so
    // differing offsets sort correctly, and records of equal time keep their fixture order.
    std::stable_sort(records.begin(), records.end(),
                     [&](const Json &a, const Json &b) { return timeOf(a) > timeOf(b); });
    return records;
}

HttpResponse portfolioTransactions(SandboxContext &context, const HttpRequest &request,
                                   SandboxAccount &account)
{
    const QDateTime from = portfolioVietnamTime(request.queryValue(QStringLiteral("from")));
    const QDateTime to = portfolioVietnamTime(request.queryValue(QStringLiteral("to")));
    // Both bounds are required: a missing one parses as invalid and is refused here, before any
    // record is read.
    if (!from.isValid() || !to.isValid())
        return backendFail(400, "from and to must be date-times");
    // The app sends days: a "to" at midnight takes in the whole of that day.
    const QDateTime end = to.time() == QTime(0, 0) ? to.addDays(1).addMSecs(-1) : to;
    const QStringList kinds =
        request.queryValue(QStringLiteral("transaction_types")).toLower().split(QLatin1Char(','));
    // A missing, non-numeric or negative page becomes page 1.
    const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
    Json matching = Json::array();
    for (const Json &item :
         portfolioCashTransactions(context, account, portfolioBooks(context, account))) {
        const QDateTime at = QDateTime::fromString(
            QString::fromStdString(item.value("created_at", std::string())), Qt::ISODate);
        const QString kind = QString::fromStdString(item.value("transaction_type", std::string()));
        // Both bounds are inclusive and compared as instants, so records written in UTC match
        // bounds given in Vietnam time. Matches keep the newest-first order they arrive in.
        if (at >= from && at <= end && cashKindListed(kind, kinds))
            matching.push_back(item);
    }
    constexpr int kPageSize = 10;
    Json items = Json::array();
    // Page 2 takes the matches 10 to 19. A page past the end gives no items, while "total" still
    // counts all matches.
    for (int i = (page - 1) * kPageSize; i < int(matching.size()) && i < page * kPageSize; ++i)
        items.push_back(matching[size_t(i)]);
    return backendOk({{"total", matching.size()}, {"items", items}});
}

/// Only a community member's portfolio is public; anyone else is not found, as on the
/// community profile route.
std::optional<SandboxAccount> portfolioOtherUser(SandboxContext &context, const QString &userId)
{
    // Refused before the lookups, so a request without a user id gets the same not-found answer as
    // an unknown one.
    if (userId.isEmpty())
        return std::nullopt;
    auto user = context.accountByUid(userId);
    if (!user) {
        // A seeded member without an account: a community profile and no money.
        const auto profile = cmProfileStored(context, userId);
        if (!profile)
            return std::nullopt;
        SandboxAccount member;
        member.uid = userId;
        member.profile = Json{{"community", *profile}};
        return member;
    }
    // A user who exists but has no community profile gets the same answer as an unknown id, so the
    // reply does not reveal the account.
    if (!user->profile.contains("community"))
        return std::nullopt;
    return user;
}

HttpResponse portfolioNoMember()
{
    return backendFail(404, "Không tìm thấy người dùng", 115001);
}

HttpResponse portfolioPrivate()
{
    return backendFail(403, "Thống kê của người dùng này không công khai");
}

HttpResponse communityPortfolioHistory(SandboxContext &context, const HttpRequest &request,
                                       SandboxAccount &account)
{
    const auto user = portfolioOtherUser(context, request.queryValue(QStringLiteral("user_id")));
    if (!user)
        return portfolioNoMember();
    // The signed-in viewer comes first and the member whose statistics are asked for second. The
    // check stands before the books are read, so a hidden portfolio answers the same whether it is
    // empty or not.
    if (!cmStatisticsVisible(context, account.uid, user->uid))
        return portfolioPrivate();
    const QString period = request.queryValue(QStringLiteral("chart_type"));
    // A member with books gets the real history even when the profile also holds a seeded one.
    if (portfolioBooks(context, *user).is_null()) {
        // Defaults at both steps turn a missing profile or seed into null, which the object test
        // below answers with an empty chart.
        const Json seed =
            user->profile.value("community", Json::object()).value("seed_history", Json());
        return backendOk(seed.is_object()
                             ? portfolioSeededHistoryPoints(seed, period, context.nowMs())
                             : Json::array());
    }
    return backendOk(portfolioHistoryPoints(context, user->uid, period));
}

HttpResponse communityPortfolioHoldings(SandboxContext &context, const HttpRequest &request,
                                        SandboxAccount &account)
{
    const auto user = portfolioOtherUser(context, request.queryValue(QStringLiteral("user_id")));
    if (!user)
        return portfolioNoMember();
    if (!cmStatisticsVisible(context, account.uid, user->uid))
        return portfolioPrivate();
    const Json books = portfolioBooks(context, *user);
    if (books.is_null())
        return backendOk(Json::array());
    const PortfolioValued valued = portfolioValue(context, books);
    Json shares = Json::array();
    // Quantities, costs and prices are left out of the public view; what remains is each symbol's
    // share of the stock value, without cash.
    for (const Json &holding : valued.holdings) {
        const double value =
            holding["market_price"].get<double>() * holding["quantity"].get<double>();
        // The percentage is a fraction: 100 shares at 20000 and 100 at 60000 give 0.25 and 0.75.
        // The test avoids dividing by zero when the stocks are worth nothing.
        shares.push_back({{"stock_symbol", holding["stock_symbol"]},
                          {"percentage", valued.stockValue > 0 ? value / valued.stockValue : 0.0},
                          {"stock_info", holding["stock_info"]}});
    }
    return backendOk(shares);
}

HttpResponse communityPortfolioAnalysis(SandboxContext &context, const HttpRequest &request,
                                        SandboxAccount &account)
{
    const auto user = portfolioOtherUser(context, request.param(QStringLiteral("id")));
    if (!user)
        return portfolioNoMember();
    if (!cmStatisticsVisible(context, account.uid, user->uid))
        return portfolioPrivate();
    const Json books = portfolioBooks(context, *user);
    // Counts the records in the books, which come from the fixture and not from the ledger's log,
    // so a member whose account exists in the ledger alone has 0.
    const int trades = books.is_null() ? 0 : int(books.value("transactions", Json::array()).size());
    // One trade counts as a loss and the rest as gains, so the two add up to the total: 5 trades
    // give 4 and 1. The percentages and the start time are constants, the same for each member.
    return backendOk({{"total_transaction", trades},
                      {"total_gain_transaction", trades > 0 ? trades - 1 : 0},
                      {"total_loss_transaction", trades > 0 ? 1 : 0},
                      {"total_gain_percentage", 0.12},
                      {"total_loss_percentage", -0.03},
                      {"total_pnl_percentage", 0.09},
                      {"risk_appetite", "balanced"},
                      {"start_trade_order_at", "2026-11-01T02:00:00Z"}});
}

} // namespace

void addPortfolioRoutes(SandboxRouteTable &table)
{
    // The older client sends the bare ID token and a base ending in "/" before a path starting
    // with one: "//balances" is the same route (empty segments do not count).
    table.add("GET", QStringLiteral("/api/balances"), signedInRoute(portfolioBalances));
    // The same handler serves both methods, as it reads nothing from the request.
    table.add("POST", QStringLiteral("/api/balances"), signedInRoute(portfolioBalances));
    table.add("GET", QStringLiteral("/api/portfolios"), signedInRoute(portfolioHoldings));
    table.add("GET", QStringLiteral("/api/portfolio-history"), signedInRoute(portfolioHistory));
    table.add("GET", QStringLiteral("/api/portfolio/transactions"),
              signedInRoute(portfolioTransactions));
}

void addCommunityPortfolioRoutes(SandboxRouteTable &table)
{
    // In these routes the signed-in account is the viewer, and the member comes from the request:
    // "user_id" in the query for the first two.
    table.add("GET", QStringLiteral("/api/community/users/portfolio-histories"),
              signedInRoute(communityPortfolioHistory));
    table.add("GET", QStringLiteral("/api/community/users/portfolios"),
              signedInRoute(communityPortfolioHoldings));
    // Here the member's id is part of the path, so the handler reads it as a route parameter named
    // "id"; the two names must stay the same.
    table.add("GET", QStringLiteral("/api/community/users/{id}/analysis"),
              signedInRoute(communityPortfolioAnalysis));
}

} // namespace tovra::sandbox
