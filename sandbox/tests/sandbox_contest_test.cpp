/*
 * Plays a trading contest against the sandbox server: its season, its leaderboard, joining, adding
 * money, ordering and leaving. ContestFixture fixes the clock and stops the market from moving by
 * itself, so prices change just when a test steps them. Money sits in two places, the player's own
 * ledger and the contest account, and most checks follow it from one to the other. A test must
 * fund the player before registering, and register before a transfer or a contest order is
 * accepted. The demo account mainly looks on from outside the contest.
 */
#include "sandbox_jwt.h"
#include "sandbox_test_client.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

namespace tovra::sandbox::test {
namespace {

const QString kPlayer = QStringLiteral("review@tovra.vn");
// Must be the uid of the account above: money is added by e-mail but the ledger is read by uid.
// One test also has it written out in a route.
const char *kPlayerUid = "review00000000000000000001";

/// The clock on a Tuesday at 10:00 in Vietnam, the market stepped by hand; the player starts
/// without money.
struct ContestFixture : SandboxFixture
{
    QByteArray demo;
    QByteArray player;

    ContestFixture()
    {
        // A fixed offset of seven hours is used, so the instant is the same on any machine: 10:00
        // there is 03:00 UTC.
        const qint64 tuesday =
            QDateTime(QDate(2026, 12, 15), QTime(10, 0), QTimeZone(7 * 3600)).toMSecsSinceEpoch();
        (void)client->postJson(QStringLiteral("/__sandbox/clock"), Json{{"nowMs", tuesday}});
        (void)client->postJson(QStringLiteral("/__sandbox/market"),
                               Json{{"restart", true}, {"paceMs", 0}});
        demo = client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
        player = client->idToken(kPlayer, QStringLiteral("Tovra@2026"));
    }
    // Checks the status and returns the answer's "data". A mismatch is reported with the route and
    // the body, and the test goes on.
    Json data(const QByteArray &method, const char *route, const QByteArray &token,
              const Json *body = nullptr, int expected = 200)
    {
        const Reply reply = client->api(method, QString::fromLatin1(route), token, body);
        EXPECT_EQ(reply.status, expected) << route << " " << reply.body.toStdString();
        return reply.json()["data"];
    }
    Json post(const char *route, const QByteArray &token, const Json &body, int expected = 200)
    {
        return data("POST", route, token, &body, expected);
    }
    // The player's own account as the sandbox keeps it, without the contest money. The "balances"
    // route still includes that money.
    Json ledger(const char *uid)
    {
        return client->get(QStringLiteral("/__sandbox/ledger?uid=") + QLatin1String(uid)).json();
    }
    void fund(qint64 amount)
    {
        (void)client->postJson(QStringLiteral("/__sandbox/ledger"),
                               Json{{"email", kPlayer.toStdString()}, {"amount", amount}});
    }
    std::map<std::string, double> prices()
    {
        // One document holds the quotes of all stocks, nested in typed values. Integers arrive as
        // strings there, hence std::stod, and a quote without an integer price counts as 0.
        const Json all =
            client->get(kDocs + QStringLiteral("/live_stocks/all_stocks"), demo).json();
        std::map<std::string, double> matched;
        for (const auto &[symbol, quote] : all["fields"]["data"]["mapValue"]["fields"].items())
            matched[symbol] =
                std::stod(quote["mapValue"]["fields"]["matchedPrice"].value("integerValue", "0"));
        return matched;
    }
    /// A market order of the contest wallet, confirmed by an e-mail code bound to its key.
    Reply contestBuy(const QByteArray &token, const QString &email, const char *symbol,
                     double quantity)
    {
        Json order{{"order_type", "MO"},      {"order_buy_sell", "Buy"},
                   {"order_unit", "Shares"},  {"stock_symbol", symbol},
                   {"stock_no", ""},          {"quoted_price", 0},
                   {"quantity", quantity},    {"notional_value", 0},
                   {"total_value", 0},        {"fee", 0},
                   {"otp_token", nullptr},    {"is_advanced", false},
                   {"exchange", "HOSE"},      {"stock_type", "StockNormal"},
                   {"timestamp", 1765771200}, {"stock_balance", nullptr},
                   {"cash_balance", nullptr}, {"event_type", "MX"}};
        // A code has to be requested before lastCode can read it for this address.
        const Json none = Json::object();
        (void)client->api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), token, &none);
        // The key is the SHA-256 of the order's exact text while "otp_token" is still null.
        // Changing a field or its value after this point would leave the code tied to a different
        // order.
        const Json check{
            {"otp", client->lastCode(email).toStdString()},
            {"unique_key", sha256Hex(QByteArray::fromStdString(order.dump())).toStdString()}};
        order["otp_token"] =
            client->api("POST", QStringLiteral("ekyc/v1/user/email/verify/otp"), token, &check)
                .json()["data"];
        return client->api("POST", QStringLiteral("stock-orders"), token, &order);
    }
};

/// The app's recomputation of a row's profit from its figures and live prices.
double appPnl(const Json &row, std::map<std::string, double> &prices)
{
    // Starts from the profit already realized, then adds what each open position is worth at the
    // given prices.
    double total = row.value("RPNL", 0.0) + row.value("cash_PNL", 0.0);
    // The purchase cost is raised by 0.15%: 100 shares bought at 50 and now at 60 add 6000 -
    // 5007.5 = 992.5.
    for (const Json &p : row["buy_balances"])
        total += p.value("available_quatity", 0.0) * prices[p.value("stock_symbol", "")] -
                 p.value("available_quatity", 0.0) * p.value("buy_price", 0.0) * 1.0015;
    // These shares count at their full price, with no cost taken off, unlike the two other groups.
    for (const Json &p : row["stock_pnl_detail"])
        total += p.value("quantity", 0.0) * prices[p.value("symbol", "")];
    for (const Json &p : row["purchase_right_detail"])
        total +=
            p.value("quantity", 0.0) * (prices[p.value("symbol", "")] - p.value("buy_price", 0.0));
    // The result is a share of the deposit, so 0.05 means 5%. A missing deposit divides by 1.
    return total / row.value("total_deposit", 1.0);
}

TEST(SandboxContest, TheSeasonRunsAroundTheSandboxClock)
{
    ContestFixture f;
    const Json config = f.data("GET", "community/mx-leaderboard/event-config", f.demo);
    const QDateTime from = QDateTime::fromString(
        QString::fromStdString(config["from_time"].get<std::string>()), Qt::ISODateWithMs);
    const QDateTime to = QDateTime::fromString(
        QString::fromStdString(config["to_time"].get<std::string>()), Qt::ISODateWithMs);
    const QDateTime now(QDate(2026, 12, 15), QTime(10, 0), QTimeZone(7 * 3600));
    EXPECT_LT(from, now);
    EXPECT_GT(to, now);
    // The start is converted to Vietnam time before its hour is compared, as the parsed value may
    // be in another zone.
    EXPECT_EQ(from.toTimeZone(QTimeZone(7 * 3600)).time(), QTime(9, 0));
    // The registration tests rely on the same limit: 4,000,000 is refused and 5,000,000 is
    // accepted.
    EXPECT_EQ(config["rule_settings"]["minimum_deposit_amount"], 5'000'000);
    EXPECT_EQ(config["prizes"][0]["selection"], "1");
}

TEST(SandboxContest, TheBoardFollowsLivePricesAsTheAppRecomputesThem)
{
    ContestFixture f;
    // The second round runs after 400 market steps, so the board must be worked out from the new
    // prices and not kept from the first.
    for (int step = 0; step < 2; ++step) {
        const Json board = f.data("GET", "community/mx-leaderboard", f.demo);
        // Fetched after the board in a separate call. The two agree because the market doesn't
        // move between them.
        auto prices = f.prices();
        const Json &rows = board["mx_leaderboard"];
        ASSERT_EQ(rows.size(), 20u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]["rank"], int(i) + 1);
            // The small tolerance leaves room for rounding in the board's figures.
            EXPECT_NEAR(rows[i]["PNL"].get<double>(), appPnl(rows[i], prices), 2e-6) << i;
            if (i > 0) {
                // Equal profits may stand side by side; what is ruled out is a lower one above a
                // higher one.
                EXPECT_GE(rows[i - 1]["PNL"].get<double>(), rows[i]["PNL"].get<double>());
            }
        }
        EXPECT_EQ(rows[0]["title"], "Giải nhất");
        EXPECT_TRUE(board["current_rank"].is_null()) << "the demo user does not play yet";
        (void)f.client->postJson(QStringLiteral("/__sandbox/market"), Json{{"steps", 400}});
    }
}

TEST(SandboxContest, FolloweesAreTheContestantsTheUserFollows)
{
    ContestFixture f;
    const Json page = f.data("GET",
                             "community/users/demo0000000000000000000001/followees"
                             "?mode=mx_portfolio_view&limit=10",
                             f.demo);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0]["id"], "cm-user-anh");
    EXPECT_EQ(page[1]["id"], "cm-user-lan");
}

TEST(SandboxContest, RegistrationMovesTheFirstTransferIntoTheContestAccount)
{
    ContestFixture f;
    EXPECT_EQ(f.data("GET", "portfolios/mxs/balance", f.player), Json::object());
    // With 10,000,000 in hand, 4,000,000 is below the minimum and 12,000,000 is more than there
    // is. 6,000,000 is accepted once, and registering again is refused.
    f.fund(10'000'000);
    (void)f.post("portfolios/mxs", f.player, {{"cash_balance_amount", 4'000'000}}, 400);
    (void)f.post("portfolios/mxs", f.player, {{"cash_balance_amount", 12'000'000}}, 400);
    (void)f.post("portfolios/mxs", f.player,
                 {{"cash_balance_amount", 6'000'000}, {"full_name", "Người dùng"}});
    (void)f.post("portfolios/mxs", f.player, {{"cash_balance_amount", 6'000'000}}, 400);

    const Json balance = f.data("GET", "portfolios/mxs/balance", f.player);
    EXPECT_EQ(balance["amount"], 6'000'000);
    EXPECT_TRUE(balance["account_no"].is_string());
    // The own balance still shows the contest money; the app takes it out.
    EXPECT_EQ(f.data("GET", "balances", f.player)["amount"], 10'000'000);
    // The real move shows here: 10,000,000 - 6,000,000 leaves 4,000,000, so the refused attempts
    // took nothing.
    EXPECT_EQ(f.ledger(kPlayerUid)["cash"], 4'000'000);
    const Json info = f.data("GET", "ekyc/v2/user/info", f.player);
    EXPECT_NE(
        std::find(info["feature_registrations"].begin(), info["feature_registrations"].end(), "mx"),
        info["feature_registrations"].end());
    const Json board = f.data("GET", "community/mx-leaderboard", f.player);
    EXPECT_EQ(board["current_rank"]["total_deposit"], 6'000'000.0);
}

TEST(SandboxContest, TransfersNeedTheMinimumAndTheMoney)
{
    ContestFixture f;
    // The first transfer is refused because the player hasn't registered. After 5,000,000 goes in,
    // 9,999 is too small and 6,000,000 exceeds the 5,000,000 left, so just the last 1,000,000 is
    // added.
    f.fund(10'000'000);
    (void)f.post("portfolios/mxs/transfer", f.player, {{"cash_balance_amount", 50'000}}, 400);
    (void)f.post("portfolios/mxs", f.player, {{"cash_balance_amount", 5'000'000}});
    (void)f.post("portfolios/mxs/transfer", f.player, {{"cash_balance_amount", 9'999}}, 400);
    (void)f.post("portfolios/mxs/transfer", f.player, {{"cash_balance_amount", 6'000'000}}, 400);
    (void)f.post("portfolios/mxs/transfer", f.player, {{"cash_balance_amount", 1'000'000}});
    EXPECT_EQ(f.data("GET", "portfolios/mxs/balance", f.player)["amount"], 6'000'000);
    // The deposit that profit is measured against grows with the transfer, to 5,000,000 +
    // 1,000,000.
    EXPECT_EQ(f.data("GET", "community/mx-leaderboard", f.player)["current_rank"]["total_deposit"],
              6'000'000.0);
}

TEST(SandboxContest, ContestOrdersTradeTheContestAccountAndStoppingReturnsEverything)
{
    ContestFixture f;
    f.fund(20'000'000);
    EXPECT_EQ(f.contestBuy(f.player, kPlayer, "FPT", 10).status, 400) << "not registered yet";
    (void)f.post("portfolios/mxs", f.player, {{"cash_balance_amount", 10'000'000}});
    ASSERT_EQ(f.contestBuy(f.player, kPlayer, "FPT", 10).status, 200);
    // An accepted order isn't filled at once, so the test waits until the shares appear in the
    // contest portfolio.
    ASSERT_TRUE(
        waitUntil([&] { return !f.data("GET", "portfolios/mxs/portfolio", f.player).empty(); }));
    EXPECT_EQ(f.ledger(kPlayerUid)["cash"], 10'000'000) << "the own account pays nothing";
    const Json orders = f.data("GET", "stock-orders/event-orders?take=10", f.player);
    ASSERT_EQ(orders["items"].size(), 1u);
    EXPECT_EQ(orders["items"][0]["event_type"], "MX");
    EXPECT_TRUE(orders["items"][0]["event_order_id"].is_number_integer());
    const qint64 contestCash = f.data("GET", "portfolios/mxs/balance", f.player)["amount"];
    EXPECT_LT(contestCash, 10'000'000);

    // Leaving the contest sends the held stock along with a market price.
    const Json stocks{{"stocks", Json::array({{{"symbol", "FPT"}, {"market_price", 100000}}})}};
    (void)f.post("portfolios/mxs/cancel", f.player, stocks);
    EXPECT_EQ(f.data("GET", "portfolios/mxs/balance", f.player), Json::object());
    const Json own = f.ledger(kPlayerUid);
    // The own account had 10,000,000 left after registering; the unspent contest cash comes back
    // on top, and the shares bought come back as a holding.
    EXPECT_EQ(own["cash"], 10'000'000 + contestCash);
    ASSERT_EQ(own["holdings"].size(), 1u);
    EXPECT_EQ(own["holdings"][0]["symbol"], "FPT");
    EXPECT_TRUE(f.data("GET", "community/mx-leaderboard", f.player)["current_rank"].is_null());
    // Looked up by another user: a player who has left still gets an answer, but without a rank.
    const Json standing =
        f.data("GET", "community/mx-leaderboard/review00000000000000000001", f.demo);
    EXPECT_TRUE(standing["rank"].is_null());
}

// A player's contest orders come newest first, a page at a time from the last one's id.
TEST(SandboxContest, ContestOrdersPageNewestFirstFromTheLastId)
{
    ContestFixture f;
    f.fund(20'000'000);
    (void)f.post("portfolios/mxs", f.player, {{"cash_balance_amount", 10'000'000}});
    // Of other sizes: an order sent again is the one order.
    for (const double quantity : {10.0, 20.0, 30.0})
        ASSERT_EQ(f.contestBuy(f.player, kPlayer, "FPT", quantity).status, 200);
    const Json all = f.data("GET", "stock-orders/event-orders?take=10", f.player)["items"];
    ASSERT_EQ(all.size(), 3u);
    // Ids must fall strictly, so a repeated order would fail here as well as a wrong order.
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_GT(all[i - 1]["event_order_id"], all[i]["event_order_id"]);
    }
    Json paged = Json::array();
    std::string route = "stock-orders/event-orders?take=2";
    for (int page = 0; page < 3; ++page) {
        const Json items = f.data("GET", route.c_str(), f.player)["items"];
        // Three orders at two a page give 2, then 1, then 0 items.
        EXPECT_EQ(items.size(), page == 0 ? 2u : page == 1 ? 1u : 0u) << "page " << page;
        if (items.empty())
            break;
        for (const Json &item : items)
            paged.push_back(item);
        // The next page starts after the last id seen, and that order itself isn't repeated.
        route = "stock-orders/event-orders?take=2&last_id=" +
                std::to_string(items.back()["event_order_id"].get<qint64>());
    }
    // The joined pages must equal the single long list, which rules out gaps, repeats and changes
    // of order between pages.
    EXPECT_EQ(paged, all);
}

} // namespace
} // namespace tovra::sandbox::test
