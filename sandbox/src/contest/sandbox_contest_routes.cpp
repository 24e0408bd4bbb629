/*
 * Serves the contest's HTTP routes: its config and ranking, a contestant's holdings and orders,
 * and joining, topping up and leaving. A user's contest money sits in a ledger account of its own,
 * found by contestLedgerKey(uid), while the participation is recorded in the account's profile.
 * The three POST routes check first, then move money in the ledger, and only after that change the
 * profile and save the account. The read routes work from contestRanking and contestBooksOf, which
 * know seeded contestants as well as accounts. addContestRoutes binds the handlers to their paths.
 */
#include "sandbox_backend_api.h"
#include "sandbox_community_profiles.h"
#include "sandbox_contest.h"
#include "sandbox_contest_board.h"
#include "sandbox_contest_orders.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_ledger.h"
#include "sandbox_orders.h"
#include "sandbox_portfolio.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"

#include <algorithm>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// In đồng, and for later top-ups only; joining is held to the fixture's minimum deposit. The
// refusal text in contestTransfer spells out the same 10.000đ, so the two have to change together.
constexpr qint64 kContestTransferMinimum = 10'000;
// Compared with row.rank, not with a count of rows, so rows that shared a rank would all get in or
// all stay out.
constexpr int kContestBoardRows = 20;
constexpr int kContestFolloweePage = 10;

// Falls back to 5,000,000 đồng when the fixture names no figure. contestConfig shows this value
// and contestRegister enforces it, so both have to read it from here.
qint64 contestMinimumDeposit(const SandboxContext &context)
{
    return contestFixture(context).value("minimum_deposit_amount", qint64(5'000'000));
}

// Both ends are excluded: at exactly fromMs or toMs the contest counts as closed. The time is the
// sandbox's own, so shifting its clock opens and closes the season.
bool contestRunning(const SandboxContext &context)
{
    const ContestSeason season = contestSeason(context);
    return context.nowMs() > season.fromMs && context.nowMs() < season.toMs;
}

/// A whole positive amount of đồng under "cash_balance_amount", else none.
std::optional<qint64> contestAmount(const Json &body)
{
    // A body that is not an object yields body.end() as well, so the one test below turns it down
    // before the iterator is used.
    const auto it = body.is_object() ? body.find("cash_balance_amount") : body.end();
    // 10000.0 and "10000" are both turned down, since neither is a JSON integer. The sign is not
    // looked at here; the lower limit is each caller's.
    if (it == body.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<qint64>();
}

/// Writes the participation where the profile and its community record show it.
void contestSetEvent(SandboxAccount &account, const Json &event)
{
    // The community copy is written only where that record already exists. Without the test,
    // operator[] would create one holding nothing but the event.
    account.profile["mx_event"] = event;
    if (account.profile.contains("community") && account.profile["community"].is_object())
        account.profile["community"]["mx_event"] = event;
}

// Rebuilds the list without "mx" and then adds it at most once, so registering twice leaves a
// single entry and the other features keep their order. A stored value that is not an array counts
// as an empty list.
void contestSetRegistered(SandboxAccount &account, bool registered)
{
    const Json current = account.profile.value("feature_registrations", Json::array());
    Json registrations = Json::array();
    for (const Json &feature : current.is_array() ? current : Json::array())
        if (feature != "mx")
            registrations.push_back(feature);
    if (registered)
        registrations.push_back("mx");
    account.profile["feature_registrations"] = registrations;
}

HttpResponse contestConfig(SandboxContext &context, const HttpRequest &, SandboxAccount &)
{
    const Json &fixture = contestFixture(context);
    const ContestSeason season = contestSeason(context);
    // Prizes are copied field by field, so whatever else the fixture holds about a prize stays out
    // of the answer.
    Json prizes = Json::array();
    for (const Json &prize : fixture.value("prizes", Json::array()))
        prizes.push_back(
            {{"title", prize.value("title", "")}, {"selection", prize.value("selection", "")}});
    // is_enable is true before and after the season too; a client learns whether the contest is
    // open from from_time and to_time.
    return backendOk(
        {{"contest_rule_content", fixture.value("rules", "")},
         {"from_time", isoFromMs(season.fromMs).toStdString()},
         {"to_time", isoFromMs(season.toMs).toStdString()},
         {"prizes", prizes},
         {"is_enable", true},
         {"rule_settings", {{"minimum_deposit_amount", contestMinimumDeposit(context)}}},
         {"banner_url", fixture.value("banner_url", "")}});
}

// Goes through the ranking once for two results: the rows of the first 20 ranks, and the caller's
// own row wherever it stands. A caller in rank 35 gets the board without themselves and
// current_rank with 35; a caller who is not ranked gets null there.
HttpResponse contestLeaderboard(SandboxContext &context, const HttpRequest &request,
                                SandboxAccount &account)
{
    const std::vector<ContestRow> ranking = contestRanking(context);
    Json board = Json::array();
    Json own = nullptr;
    for (const ContestRow &row : ranking) {
        if (row.rank <= kContestBoardRows)
            board.push_back(contestRowJson(context, request, row));
        // Tested apart from the board, so a caller within the first 20 ranks appears both on the
        // board and in current_rank.
        if (row.books.uid == account.uid)
            own = contestRowJson(context, request, row);
    }
    return backendOk({{"last_update_time", contestRankedAt(context).toStdString()},
                      {"current_rank", own},
                      {"mx_leaderboard", board}});
}

// Tries the ranking first, then the books alone, and answers null for a uid that has neither. An
// unknown contestant is therefore a successful answer without data, not an error.
HttpResponse contestContestant(SandboxContext &context, const HttpRequest &request,
                               SandboxAccount &)
{
    const QString uid = request.param(QStringLiteral("uid"));
    for (const ContestRow &row : contestRanking(context))
        if (row.books.uid == uid)
            return backendOk(contestRowJson(context, request, row));
    // Someone who stopped: the standing without a rank.
    if (const auto books = contestBooksOf(context, uid)) {
        // The zeros only complete the ContestRow that contestRowJson takes; rank and PNL are
        // replaced by null right after, so that no client reads a zero as a standing.
        Json row = contestRowJson(context, request, ContestRow{*books, 0, 0});
        row["rank"] = nullptr;
        row["PNL"] = nullptr;
        return backendOk(row);
    }
    return backendOk(nullptr);
}

HttpResponse contestBalance(SandboxContext &context, const HttpRequest &, SandboxAccount &account)
{
    // Someone who is not playing gets an empty object rather than zero amounts, so a client has to
    // test for the fields.
    if (!contestPlaying(account))
        return backendOk(Json::object());
    const LedgerAccount ledger =
        context.part<SandboxLedger>().account(contestLedgerKey(account.uid));
    // The number is derived, not stored: "MX" and the first six characters of the uid in capitals,
    // so uid ab12cd34 gives MXAB12CD. Uids that begin alike would share it, and nothing here looks
    // an account up by it.
    return backendOk({{"account_no", "MX" + account.uid.left(6).toUpper().toStdString()},
                      {"amount", ledger.cash},
                      {"pending_amount", 0},
                      {"block_amount", ledger.reservedCash},
                      {"timestamp", isoFromMs(context.nowMs()).toStdString()}});
}

// Picks one of two sources. A uid with an account is answered from the ledger's current holdings,
// a seeded contestant from the list in their books. A uid without books gets an empty array in
// either case.
Json contestHoldings(SandboxContext &context, const QString &uid)
{
    Json holdings = Json::array();
    const auto books = contestBooksOf(context, uid);
    if (!books)
        return holdings;
    if (context.accountByUid(uid)) {
        // An account's shares, with what resting sells hold back.
        for (const LedgerHolding &h :
             context.part<SandboxLedger>().account(contestLedgerKey(uid)).holdings)
            holdings.push_back(portfolioHoldingJson(context, h.symbol, h.quantity, h.freeQuantity(),
                                                    h.averagePrice));
        return holdings;
    }
    // Without an account there are no resting sells to hold shares back, so the quantity is passed
    // as the free quantity too: 300 shares show as 300 held and 300 free.
    for (const auto &p : books->holdings)
        holdings.push_back(
            portfolioHoldingJson(context, p.symbol, p.quantity, p.quantity, p.price));
    return holdings;
}

// Gives one page of a contestant's contest orders, for the caller's own route and for the route
// with a uid in its path. The uid decides the source: made orders for a seeded contestant, the
// order engine for anyone else.
HttpResponse contestEventOrders(SandboxContext &context, const HttpRequest &request,
                                const QString &uid)
{
    // Asked with findPart first, because fetching a part that is not set throws; a sandbox without
    // an order engine answers 503 instead.
    if (!context.findPart<SandboxOrders>())
        return backendFail(503, "order_engine_unavailable");
    bool ok = false;
    // toLongLong gives 0 for a missing or malformed last_id, so ok is what tells those from a real
    // number. They are passed on as no id at all rather than as id 0.
    const qint64 last = request.queryValue(QStringLiteral("last_id")).toLongLong(&ok);
    int take = request.queryValue(QStringLiteral("take")).toInt();
    // toInt gives 0 for missing or unreadable text, so that case, zero and negative numbers all
    // become 10. The cap of 50 follows: take=-3 gives 10, take=200 gives 50.
    if (take <= 0)
        take = 10;
    const std::optional<qint64> lastId = ok ? std::optional(last) : std::nullopt;
    take = std::min(take, 50);
    const QString orderType = request.queryValue(QStringLiteral("order-type"));
    const QString status = request.queryValue(QStringLiteral("status"));
    // A seeded contestant never traded here: their history is made from their holdings. The
    // filters ask for resting orders, which the made history has none of.
    if (contestSeededBooks(context, uid)) {
        if (!orderType.isEmpty() || !status.isEmpty())
            return backendOk(Json{{"items", Json::array()}});
        return backendOk(contestOrderPage(contestSeedOrders(context, uid), lastId, take));
    }
    return backendOk(
        context.part<SandboxOrders>().eventOrders(uid, lastId, take, orderType, status));
}

// The checks run from the request to the state: the form of the amount, the season, not playing
// yet, the minimum. The profile is written only after the ledger has accepted the move, so each
// refusal returns before the profile changes.
HttpResponse contestRegister(SandboxContext &context, const HttpRequest &request,
                             SandboxAccount &account)
{
    const auto amount = contestAmount(RequestBody(request).json());
    if (!amount)
        return backendFail(400, "Số tiền không hợp lệ");
    if (!contestRunning(context))
        return backendFail(400, "Cuộc thi chưa diễn ra hoặc đã kết thúc");
    if (contestPlaying(account))
        return backendFail(400, "Bạn đã tham gia cuộc thi");
    // The limit itself is accepted: with the default minimum, 4,999,999 is refused and 5,000,000
    // passes.
    if (*amount < contestMinimumDeposit(context))
        return backendFail(400, "Số tiền chuyển chưa đạt mức tối thiểu");
    // A new start: what an earlier season of the user left is gone already (stopping empties
    // the contest account).
    if (!context.part<SandboxLedger>().moveCash(account.uid, contestLedgerKey(account.uid), *amount,
                                                QStringLiteral("mx_transfer"),
                                                QStringLiteral("Chuyển tiền vào tài khoản MOX")))
        return backendFail(400, "Số dư không đủ để chuyển vào tài khoản MOX");
    contestSetRegistered(account, true);
    // Set, not added: the total starts over with this registration, and contestTransfer adds to it
    // from here.
    account.profile["mx_total_deposit"] = *amount;
    // A whole new record replaces the old one, so a cancellation_date from an earlier stop
    // disappears.
    contestSetEvent(account, {{"registration_date", isoFromMs(context.nowMs()).toStdString()},
                              {"is_playing_MX", true}});
    // The profile changes above reach the database only here. saveAccount also drops the cached
    // account, so the next read by uid sees them.
    context.saveAccount(account);
    return backendOk(nullptr);
}

HttpResponse contestTransfer(SandboxContext &context, const HttpRequest &request,
                             SandboxAccount &account)
{
    const auto amount = contestAmount(RequestBody(request).json());
    // A missing or non-integer amount gets the same answer as one that is too small. The empty
    // optional has to be tested first, since it may not be dereferenced.
    if (!amount || *amount < kContestTransferMinimum)
        return backendFail(400, "Bạn cần chuyển tối thiểu 10.000đ");
    if (!contestPlaying(account))
        return backendFail(400, "Bạn chưa tham gia cuộc thi");
    if (!context.part<SandboxLedger>().moveCash(account.uid, contestLedgerKey(account.uid), *amount,
                                                QStringLiteral("mx_transfer"),
                                                QStringLiteral("Chuyển tiền vào tài khoản MOX")))
        return backendFail(400, "Số dư không đủ để chuyển vào tài khoản MOX");
    // Counts from 0 when the profile has no total yet. Joining with 5,000,000 and then adding
    // 10,000 gives 5,010,000.
    account.profile["mx_total_deposit"] =
        account.profile.value("mx_total_deposit", qint64(0)) + *amount;
    context.saveAccount(account);
    return backendOk(nullptr);
}

// Ends a participation in a fixed order: the resting orders are cancelled, the contest account is
// moved back to the user's own, and the profile is marked last. The orders go first because
// resting ones hold back cash and shares that the move is to take along. The stocks in the body
// are checked for their form and then not used.
HttpResponse contestCancel(SandboxContext &context, const HttpRequest &request,
                           SandboxAccount &account)
{
    const Json body = RequestBody(request).json();
    // Has to come before value() below, which throws on JSON that is not an object.
    if (!body.is_object())
        return backendFail(400, "Dữ liệu không hợp lệ");
    // The app names the holdings with their prices; the books are the sandbox's own.
    for (const Json &stock : body.value("stocks", Json::array()))
        if (!stock.is_object() || !stock.value("symbol", Json()).is_string() ||
            !stock.value("market_price", Json()).is_number())
            return backendFail(400, "Dữ liệu không hợp lệ");
    if (!contestPlaying(account))
        return backendFail(400, "Bạn chưa tham gia cuộc thi");
    // Leaving still works in a sandbox without an order engine, where there are no resting orders
    // to cancel; the order pages answer 503 there.
    if (context.findPart<SandboxOrders>())
        context.part<SandboxOrders>().cancelEventOrders(account.uid);
    if (!context.part<SandboxLedger>().moveAll(contestLedgerKey(account.uid), account.uid,
                                               QStringLiteral("mx_return"),
                                               QStringLiteral("Chuyển về từ tài khoản MOX")))
        return backendFail(400, "Số dư không thể nhận thêm tiền");
    contestSetRegistered(account, false);
    account.profile.erase("mx_total_deposit");
    // The stored event is edited rather than built anew, so registration_date stays beside the
    // cancellation date.
    Json event = account.profile.value("mx_event", Json::object());
    event["is_playing_MX"] = false;
    event["cancellation_date"] = isoFromMs(context.nowMs()).toStdString();
    contestSetEvent(account, event);
    context.saveAccount(account);
    return backendOk(nullptr);
}

} // namespace

// False for a uid without an account, so also for a seeded contestant who has none. The account is
// tested first because contestPlaying needs one to look at.
bool contestOpenFor(SandboxContext &context, const QString &uid)
{
    const auto account = context.accountByUid(uid);
    return account && contestPlaying(*account) && contestRunning(context);
}

// Pages through those followees of a user who are in the ranking, ten at a time. The client sends
// the last id it received as "last" and gets the ids that follow it. The list is built afresh for
// each request, so nothing is kept between pages.
HttpResponse contestFolloweePage(SandboxContext &context, const HttpRequest &request)
{
    const QString uid = request.param(QStringLiteral("uid"));
    QStringList playing;
    for (const ContestRow &row : contestRanking(context))
        playing.append(row.books.uid);
    QStringList ids;
    for (const QString &id : cmFollowees(context, uid))
        if (playing.contains(id))
            ids.append(id);
    // upper_bound below needs ascending ids, and the cursor means something only in an order that
    // stays the same from one request to the next.
    std::sort(ids.begin(), ids.end());
    const QString last = request.queryValue(QStringLiteral("last"));
    // Drops the ids up to and including last: from a, c, e with last=c the page starts at e. The
    // id need not be in the list any more; last=b starts at c, so a followee who stops playing
    // between two pages does not break the paging.
    if (!last.isEmpty())
        ids.erase(ids.begin(), std::upper_bound(ids.begin(), ids.end(), last));
    Json page = Json::array();
    // mid takes what there is, so the final page may be short and a cursor at the end gives an
    // empty array.
    for (const QString &id : ids.mid(0, kContestFolloweePage)) {
        // The name and picture come from the contest books, the nickname from the community
        // profile. Either source may be missing and then gives empty strings, so each row has the
        // same four fields.
        const auto books = contestBooksOf(context, id);
        const Json profile = cmProfileStored(context, id).value_or(Json::object());
        Json followee{{"id", id.toStdString()},
                      {"full_name", books ? books->fullName.toStdString() : std::string()},
                      {"nickname", profile.value("nickname", std::string())},
                      {"avatar_url", books ? books->avatarUrl.toStdString() : std::string()}};
        page.push_back(std::move(followee));
    }
    return backendOk(page);
}

void addContestRoutes(SandboxRouteTable &table)
{
    // Stands ahead of the {uid} pattern below, which the literal event-config would also fit.
    table.add("GET", QStringLiteral("/api/community/mx-leaderboard/event-config"),
              signedInRoute(contestConfig));
    table.add("GET", QStringLiteral("/api/community/mx-leaderboard"),
              signedInRoute(contestLeaderboard));
    table.add("GET", QStringLiteral("/api/community/mx-leaderboard/{uid}"),
              signedInRoute(contestContestant));
    table.add("GET", QStringLiteral("/api/portfolios/mxs/balance"), signedInRoute(contestBalance));
    table.add(
        "GET", QStringLiteral("/api/portfolios/mxs/portfolio"),
        signedInRoute([](SandboxContext &context, const HttpRequest &, SandboxAccount &account) {
            // Guarded by contestPlaying as contestBalance is, so both come back empty for someone
            // outside the contest.
            return backendOk(contestPlaying(account) ? contestHoldings(context, account.uid)
                                                     : Json::array());
        }));
    // The uid in the path decides whose holdings are shown; the signed-in account only opens the
    // route and plays no part in the answer.
    table.add(
        "GET", QStringLiteral("/api/portfolios/mxs/{uid}/portfolio"),
        signedInRoute([](SandboxContext &context, const HttpRequest &request, SandboxAccount &) {
            return backendOk(contestHoldings(context, request.param(QStringLiteral("uid"))));
        }));
    table.add("POST", QStringLiteral("/api/portfolios/mxs"), signedInMoneyRoute(contestRegister));
    table.add("POST", QStringLiteral("/api/portfolios/mxs/transfer"),
              signedInMoneyRoute(contestTransfer));
    table.add("POST", QStringLiteral("/api/portfolios/mxs/cancel"),
              signedInMoneyRoute(contestCancel));
    table.add("GET", QStringLiteral("/api/stock-orders/event-orders"),
              signedInRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      return contestEventOrders(context, request, account.uid);
                  }));
    table.add(
        "GET", QStringLiteral("/api/stock-orders/event-orders/{uid}"),
        signedInRoute([](SandboxContext &context, const HttpRequest &request, SandboxAccount &) {
            return contestEventOrders(context, request, request.param(QStringLiteral("uid")));
        }));
}

} // namespace tovra::sandbox
