/*
 * Drives the sandbox server through its HTTP client and checks what it reports about users' money:
 * portfolio value over time, the paged cash history and the portfolio pages of community members.
 * The trading tests share one fixture, which signs a user in, sets the server's clock and restarts
 * the market; they then place orders, wait until the ledger shows the fills, and compare the
 * public routes with that ledger. Orders fill after the reply, so the waiting must come before any
 * ledger figure is read. The community tests use the plain fixture and the seeded data.
 */
#include "sandbox_jwt.h"
#include "sandbox_test_client.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <map>

namespace tovra::sandbox::test {
namespace {

// The address and the uid below must belong to one account: tokens and e-mail codes go by the
// address, the ledger is read by the uid. The first test also needs this account to start with no
// money and no holding.
const QString kHistoryTrader = QStringLiteral("review@tovra.vn");
const char *kHistoryTraderUid = "review00000000000000000001";

// Takes the hour as Vietnam time (UTC+7, no daylight saving), whatever the zone of the machine.
// Hour 10 on 15 December 2026 is 03:00 UTC, so the result is 1797303600000.
qint64 historyVietnamMs(const QDate &day, int hour)
{
    return QDateTime(day, QTime(hour, 0), QTimeZone(7 * 3600)).toMSecsSinceEpoch();
}

/// A user (by default one with no seeded money), the clock on a Tuesday morning of trading and
/// the market stepped by hand.
struct HistoryFixture : SandboxFixture
{
    QString email;
    QString uid;
    // Holds only until it expires on the server's clock, so a test that moves the clock far ahead
    // has to fetch a new one.
    QByteArray token;

    explicit HistoryFixture(QString user = kHistoryTrader,
                            QString userUid = QLatin1String(kHistoryTraderUid))
        : email(std::move(user)), uid(std::move(userUid))
    {
        token = client->idToken(email, QStringLiteral("Tovra@2026"));
        setClock(historyVietnamMs(QDate(2026, 12, 15), 10));
        (void)client->postJson(QStringLiteral("/__sandbox/market"),
                               Json{{"restart", true}, {"paceMs", 0}});
    }
    void setClock(qint64 nowMs)
    {
        (void)client->postJson(QStringLiteral("/__sandbox/clock"), Json{{"nowMs", nowMs}});
    }
    Json ledger() { return client->get(QStringLiteral("/__sandbox/ledger?uid=") + uid).json(); }
    qint64 matchedPrice(const char *symbol)
    {
        // The prices come in a document where each value is wrapped in its type and integers are
        // strings, hence stoll. Only a missing integerValue falls back to 0; the symbol itself
        // must be present, as operator[] on a const Json cannot insert it.
        const Json all =
            client->get(kDocs + QStringLiteral("/live_stocks/all_stocks"), token).json();
        return std::stoll(all["fields"]["data"]["mapValue"]["fields"][symbol]["mapValue"]["fields"]
                             ["matchedPrice"]
                                 .value("integerValue", std::string("0")));
    }
    /// A market order confirmed by an e-mail code bound to its key, as the app sends it.
    Reply buy(const char *symbol, double quantity, qint64 price, const char *side = "Buy")
    {
        // The code is bound to the exact text of this object, so every field must have its final
        // value before the hash is taken; otp_token is null at that point.
        Json order{{"order_type", "MO"},      {"order_buy_sell", side},
                   {"order_unit", "Shares"},  {"stock_symbol", symbol},
                   {"stock_no", ""},          {"quoted_price", price},
                   {"quantity", quantity},    {"notional_value", 0},
                   {"total_value", 0},        {"fee", 0},
                   {"otp_token", nullptr},    {"is_advanced", false},
                   {"exchange", "HOSE"},      {"stock_type", "StockNormal"},
                   {"timestamp", 1765771200}, {"stock_balance", nullptr},
                   {"cash_balance", nullptr}, {"event_type", "NORMAL"}};
        const Json none = Json::object();
        (void)client->api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), token, &none);
        // lastCode has to follow the send request, since it picks up the code which that request
        // mailed. The key is the SHA-256 of the order's dump, still without its token.
        const Json check{
            {"otp", client->lastCode(email).toStdString()},
            {"unique_key", sha256Hex(QByteArray::fromStdString(order.dump())).toStdString()}};
        // Filled in after hashing, so the order sent differs from the hashed one in this field
        // alone.
        order["otp_token"] =
            client->api("POST", QStringLiteral("ekyc/v1/user/email/verify/otp"), token, &check)
                .json()["data"];
        // A 200 here means the order was accepted, not filled; callers wait on the ledger for the
        // fill.
        return client->api("POST", QStringLiteral("stock-orders"), token, &order);
    }
    Json history(const char *period)
    {
        // The older client: the bare token and a doubled slash.
        return client
            ->send("GET",
                   QStringLiteral("/api//portfolio-history?chart_type=") + QLatin1String(period),
                   {}, {{"authorization", token}})
            .json()["data"];
    }
};

TEST(SandboxPortfolioHistory, PointsFollowTheOpeningMoneyAndTheFillsOfTheUser)
{
    HistoryFixture f;
    EXPECT_EQ(f.history("W"), Json::array()) << "no money and no holding: no account";

    ASSERT_EQ(f.client
                  ->postJson(QStringLiteral("/__sandbox/ledger"),
                             Json{{"email", kHistoryTrader.toStdString()}, {"amount", 20'000'000}})
                  .status,
              200);
    const qint64 price = f.matchedPrice("FPT");
    ASSERT_GT(price, 0);
    const Reply answer = f.buy("FPT", 100, price);
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    // Cash is read only after the holding appears; earlier it could still be the untouched opening
    // amount.
    ASSERT_TRUE(waitUntil([&] { return !f.ledger()["holdings"].empty(); }));
    const qint64 cash = f.ledger()["cash"].get<qint64>();
    ASSERT_LT(cash, 20'000'000);

    // Two days on (the market closed: prices stand), a week back reaches before the buy.
    f.setClock(historyVietnamMs(QDate(2026, 12, 17), 20));
    f.token =
        f.client->idToken(kHistoryTrader, QStringLiteral("Tovra@2026")); // the old one ran out
    const Json points = f.history("W");
    ASSERT_EQ(points.size(), 13u);
    // Points carry seconds while the helper gives milliseconds, hence the division: 1797303600000
    // becomes 1797303600.
    const qint64 buyTime = historyVietnamMs(QDate(2026, 12, 15), 10) / 1000;
    int before = 0;
    for (const Json &point : points) {
        if (point["time"].get<qint64>() < buyTime) {
            EXPECT_EQ(point["value"], 20'000'000) << "the opening money only";
            ++before;
        } else {
            // Cash alone is the lower bound because the price at each of these times isn't known
            // to the test; any positive share value passes. The exact sum is checked on the last
            // point below.
            EXPECT_GT(point["value"].get<qint64>(), cash) << "cash and the bought shares";
        }
        EXPECT_EQ(point["total_asset"], point["value"]);
    }
    // Together these two bounds put at least one of the 13 points on each side of the buy, so
    // neither branch of the loop can pass by never running.
    EXPECT_GT(before, 0);
    EXPECT_LT(before, 13);
    // With the market closed the current price is also the one behind the last point. At a price
    // of 100,000, for example, the 100 shares would add 10,000,000 to the cash.
    EXPECT_EQ(points.back()["value"].get<qint64>(), cash + 100 * f.matchedPrice("FPT"));
    EXPECT_EQ(points.front()["change_value"], 0);
}

// The cash history lists every movement of the ledger, newest first and paged, whatever made
// it: money in and out, the fills of orders, the seeded past.
TEST(SandboxCashHistory, ListsEveryLedgerMovementNewestFirst)
{
    HistoryFixture f(QStringLiteral("demo@tovra.vn"), QLatin1String(kDemoUid));
    const Json none = Json::object();
    // A deposit takes two steps: the order states the amount, then the sandbox's money call, which
    // names only the kind and the user, carries it out.
    const Json deposit{{"amount", 500'000}};
    ASSERT_EQ(
        f.client->api("POST", QStringLiteral("payment/deposit-order"), f.token, &deposit).status,
        200);
    ASSERT_EQ(f.client
                  ->postJson(QStringLiteral("/__sandbox/money"),
                             Json{{"kind", "deposit"}, {"email", "demo@tovra.vn"}})
                  .status,
              200);
    const qint64 price = f.matchedPrice("FPT");
    const auto logSize = [&] { return f.ledger()["cash_log"].size(); };
    const size_t beforeTrades = logSize();
    ASSERT_EQ(f.buy("FPT", 10, price).status, 200);
    // The buy must be in the log before the sell is sent, because the checks on kinds below rely
    // on the order of the entries.
    ASSERT_TRUE(waitUntil([&] { return logSize() == beforeTrades + 1; }));
    ASSERT_EQ(f.buy("FPT", 10, price, "Sell").status, 200);
    ASSERT_TRUE(waitUntil([&] { return logSize() == beforeTrades + 2; }));
    (void)f.client->api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), f.token, &none);
    // Unlike an order, this code is checked without a unique_key, and the string that comes back
    // takes the place of the sign-in token in the withdrawal request.
    const Json check{{"otp", f.client->lastCode(f.email).toStdString()}};
    const QByteArray confirmation = QByteArray::fromStdString(
        f.client->api("POST", QStringLiteral("ekyc/v1/user/email/verify/otp"), f.token, &check)
            .json()["data"]
            .get<std::string>());
    const Json withdrawal{{"account_id", 1001}, {"amount", 200'000}};
    ASSERT_EQ(
        f.client->api("POST", QStringLiteral("payment/withdraw-order"), confirmation, &withdrawal)
            .status,
        200);
    ASSERT_EQ(f.client
                  ->postJson(QStringLiteral("/__sandbox/money"),
                             Json{{"kind", "withdraw"}, {"email", "demo@tovra.vn"}})
                  .status,
              200);

    // Read once all four movements are done, so the log and the cash are one fixed state to hold
    // the pages against.
    const Json books = f.ledger();
    const Json &log = books["cash_log"];
    Json listed = Json::array();
    // Reads until an empty page: 23 movements come as 10, 10 and 3, and page 4 ends the loop. The
    // limit of 19 pages stops a server that never returns an empty one, and also means a log of
    // more than 190 movements would fail the size check below.
    for (int page = 1; page < 20; ++page) {
        const Json answer =
            f.client
                ->api("GET",
                      QStringLiteral("portfolio/transactions?page=%1&from=2025-01-01T00:00:00Z"
                                     "&to=2027-12-31T00:00:00Z&transaction_types=Advance,Buy,Sell,"
                                     "SubscriptionPurchase,TransFeeRefund,AMFeeRefund,Expired,"
                                     "PlatformFee")
                          .arg(page),
                      f.token)
                .json()["data"];
        // The total counts the whole log on every page, not the items of that page. Deposits and
        // withdrawals are expected in it although the requested types don't name them.
        ASSERT_EQ(answer["total"], log.size());
        ASSERT_LE(answer["items"].size(), 10u);
        if (answer["items"].empty())
            break;
        for (const Json &item : answer["items"])
            listed.push_back(item);
    }
    ASSERT_EQ(listed.size(), log.size()) << "every movement once";
    // Keyed by id to expose duplicates: if an entry came twice in place of another, the list would
    // have the right length but this map would be shorter.
    std::map<std::string, Json> byId;
    for (size_t i = 0; i < listed.size(); ++i) {
        const Json &item = listed[i];
        byId[item["id"]] = item;
        // Amounts are signed: a balance going from 1,000,000 to 800,000 must be listed as
        // -200,000.
        EXPECT_EQ(item["after"].get<qint64>() - item["before"].get<qint64>(), item["amount"]);
        if (i > 0) {
            // The first 19 characters run from the year to the seconds, so comparing text compares
            // times. Fractions are cut off, and movements within the same second count as equal.
            EXPECT_GE(listed[i - 1]["created_at"].get<std::string>().substr(0, 19),
                      item["created_at"].get<std::string>().substr(0, 19))
                << "newest first";
        }
    }
    ASSERT_EQ(byId.size(), log.size());
    // The four movements made here are the log's last four, each as its kind.
    const char *kinds[] = {"Deposit", "Buy", "Sell", "Withdraw"};
    for (size_t k = 0; k < 4; ++k) {
        // The log runs oldest first, and an id carries the entry's position counted from one,
        // padded to six digits. With 12 entries, k = 0 gives index 8 and the id CTDEMO00000009.
        const size_t at = log.size() - 4 + k;
        const std::string id = QStringLiteral("CTDEMO00%1")
                                   .arg(qulonglong(at + 1), 6, 10, QLatin1Char('0'))
                                   .toStdString();
        // Checked first because operator[] on the map would quietly add an empty entry for an
        // unknown id.
        ASSERT_TRUE(byId.count(id)) << id;
        const Json &item = byId[id];
        EXPECT_EQ(item["transaction_type"], kinds[k]);
        EXPECT_EQ(item["amount"], log[at]["amount"]);
        EXPECT_FALSE(item["description"].get<std::string>().empty());
    }
    EXPECT_EQ(byId[QStringLiteral("CTDEMO00%1")
                       .arg(qulonglong(log.size()), 6, 10, QLatin1Char('0'))
                       .toStdString()]["after"],
              books["cash"])
        << "the last movement leaves the cash";

    // The app asks by days: a range ending today at midnight takes in today's movements.
    const Json today =
        f.client
            ->api("GET",
                  QStringLiteral("portfolio/transactions?page=1&from=2026-12-15T00:00:00Z"
                                 "&to=2026-12-15T00:00:00Z&transaction_types=Buy,Sell"),
                  f.token)
            .json()["data"];
    // Both ends of the range are the same instant, so the result depends on the end day being
    // counted in full. The bound equals the four movements made above, though the request names
    // only Buy and Sell.
    EXPECT_GE(today["total"].get<int>(), 4);
}

TEST(SandboxCommunityPortfolio, OnlyCommunityMembersShowTheirWealth)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    // Not a member, yet with money and shares of its own.
    (void)f.client->postJson(QStringLiteral("/__sandbox/ledger"),
                             Json{{"email", "new@tovra.vn"}, {"amount", 5000000}});
    const auto routes = [](const char *uid) {
        const QString id = QLatin1String(uid);
        return std::vector<QString>{
            QStringLiteral("community/users/portfolio-histories?chart_type=1M&user_id=") + id,
            QStringLiteral("community/users/portfolios?user_id=") + id,
            QStringLiteral("community/users/") + id + QStringLiteral("/analysis")};
    };
    // Shows that the three routes answer for a member, so the 404s below come from the user asked
    // about and not from a wrong path.
    for (const QString &route : routes(kDemoUid))
        EXPECT_EQ(f.client->api("GET", route, token).status, 200) << route.toStdString();
    // An existing user with money who isn't a member and a uid that belongs to nobody must get the
    // same status and code, so the reply doesn't reveal which of the two it was.
    for (const char *uid : {kNewUid, "nobody000000000000000000001"}) {
        for (const QString &route : routes(uid)) {
            const Reply reply = f.client->api("GET", route, token);
            EXPECT_EQ(reply.status, 404) << route.toStdString();
            EXPECT_EQ(reply.json()["status"], 115001) << route.toStdString();
            EXPECT_FALSE(reply.body.contains("total_transaction")) << route.toStdString();
        }
    }
}

// The seeded members trade: a public member's holdings, history and trades are not empty.
TEST(SandboxCommunityPortfolio, ASeededMemberHasBooks)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const Json holdings =
        f.client
            ->api("GET", QStringLiteral("community/users/portfolios?user_id=cm-user-lan"), token)
            .json()["data"];
    ASSERT_TRUE(holdings.is_array());
    EXPECT_GE(holdings.size(), 5u);
    double shares = 0;
    for (const Json &holding : holdings)
        shares += holding.value("percentage", 0.0);
    // Percentages are fractions of one. The tolerance is tight enough that shares rounded to a few
    // digits would fail: three of 0.333 add up to 0.999. A holding without the field counts as 0.
    EXPECT_NEAR(shares, 1.0, 1e-9);
    const Json history =
        f.client
            ->api("GET",
                  QStringLiteral(
                      "community/users/portfolio-histories?chart_type=W&user_id=cm-user-lan"),
                  token)
            .json()["data"];
    ASSERT_TRUE(history.is_array());
    EXPECT_GE(history.size(), 3u);
    EXPECT_GT(history.back().value("value", 0.0), 0.0);
    const Json analysis =
        f.client->api("GET", QStringLiteral("community/users/cm-user-lan/analysis"), token)
            .json()["data"];
    // A missing field reads as 0 and so fails, just as a member without trades would; the second
    // check needs at least one trade counted as a gain.
    EXPECT_GT(analysis.value("total_transaction", 0), 0);
    EXPECT_GT(analysis.value("total_gain_transaction", 0), 0);
}

} // namespace
} // namespace tovra::sandbox::test
