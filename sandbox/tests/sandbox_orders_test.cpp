/*
 * Drives the sandbox's stock orders as the app would and checks the effect on cash, shares, holds
 * and result messages. An order is confirmed by an e-mail code bound to a hash of its body, then
 * submitted; acceptance returns an id, and the outcome arrives later as a notification document
 * that tests wait for. The fixture fixes the clock and steps the market by hand, so a test chooses
 * whether the session is open and when a resting order can match. Ledger snapshots taken before
 * and after show exactly what was booked, or that nothing was.
 */
#include "sandbox_jwt.h"
#include "sandbox_order_rules.h"
#include "sandbox_test_client.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <set>

namespace tovra::sandbox::test {
namespace {

const QString kTrader = QStringLiteral("demo@tovra.vn");

// Vietnam keeps UTC+7 all year, so a fixed offset is enough: 10:00 here is 03:00 UTC. The fixed
// date puts the tests on a trading weekday whatever the real day is.
qint64 vietnamMs(int hour, int minute)
{
    return QDateTime(QDate(2026, 12, 15), QTime(hour, minute), QTimeZone(7 * 3600))
        .toMSecsSinceEpoch();
}

/// The seeded trader signed in, on a Tuesday at a chosen time, prices from the seed, the
/// market stepped by hand.
struct OrdersFixture : SandboxFixture
{
    QByteArray token;

    explicit OrdersFixture(qint64 nowMs = vietnamMs(10, 0))
    {
        token = client->idToken(kTrader, QStringLiteral("Tovra@2026"));
        setClock(nowMs);
        // EXPECT, because GoogleTest's ASSERT macros cannot be used in a constructor.
        EXPECT_EQ(client
                      ->postJson(QStringLiteral("/__sandbox/market"),
                                 Json{{"restart", true}, {"paceMs", 0}})
                      .status,
                  200);
    }
    // Sets an absolute time, so calling it twice with the same value does not add up.
    void setClock(qint64 nowMs)
    {
        (void)client->postJson(QStringLiteral("/__sandbox/clock"), Json{{"nowMs", nowMs}});
    }
    void step(int steps = 1)
    {
        (void)client->postJson(QStringLiteral("/__sandbox/market"), Json{{"steps", steps}});
    }
    // Read through a control route without a token, so it also works after a password change or a
    // reset. Tests compare the whole object to show that nothing moved.
    Json ledger()
    {
        return client->get(QStringLiteral("/__sandbox/ledger?uid=") + QLatin1String(kDemoUid))
            .json();
    }
    // The document is in Firestore's REST form, where an integer is a string of digits, hence the
    // parse. A missing price becomes 0.
    qint64 matchedPrice(const QString &symbol)
    {
        const Json all =
            client->get(kDocs + QStringLiteral("/live_stocks/all_stocks"), token).json();
        return std::stoll(all["fields"]["data"]["mapValue"]["fields"][symbol.toStdString()]
                             ["mapValue"]["fields"]["matchedPrice"]
                                 .value("integerValue", std::string("0")));
    }
    /// The order body as the app writes it, confirmed by an e-mail code bound to its key.
    Json confirmedOrder(const char *type, const char *side, const char *symbol, double quantity,
                        qint64 price)
    {
        Json order{{"order_type", type},      {"order_buy_sell", side},
                   {"order_unit", "Shares"},  {"stock_symbol", symbol},
                   {"stock_no", ""},          {"quoted_price", price},
                   {"quantity", quantity},    {"notional_value", 0},
                   {"total_value", 0},        {"fee", 0},
                   {"otp_token", nullptr},    {"is_advanced", false},
                   {"exchange", "HOSE"},      {"stock_type", "StockNormal"},
                   {"timestamp", 1765771200}, {"stock_balance", nullptr},
                   {"cash_balance", nullptr}, {"event_type", "NORMAL"}};
        // The hash is taken while otp_token is still null, and the token is filled in afterwards.
        // A field changed after this point no longer matches the confirmation.
        const QString key = sha256Hex(QByteArray::fromStdString(order.dump()));
        order["otp_token"] = emailToken(key);
        return order;
    }
    // The order of the three steps matters: the code is requested, read back from the sandbox,
    // then verified together with the key it is to be bound to. The token returned is what goes
    // into otp_token.
    std::string emailToken(const QString &uniqueKey)
    {
        const Json none = Json::object();
        EXPECT_EQ(
            client->api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), token, &none).status,
            200);
        const Json check{{"otp", client->lastCode(kTrader).toStdString()},
                         {"unique_key", uniqueKey.toStdString()}};
        const Reply reply =
            client->api("POST", QStringLiteral("ekyc/v1/user/email/verify/otp"), token, &check);
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return reply.json()["data"].get<std::string>();
    }
    Reply submit(const Json &order)
    {
        // The older client sends the bare ID token and a doubled slash after its base.
        return client->send("POST", QStringLiteral("/api//stock-orders"),
                            tovra::json::writeBytes(order), {{"authorization", token}});
    }
    // Returns as soon as the order is accepted. The outcome comes later, so a test that needs it
    // waits on results().
    QString submitted(const Json &order)
    {
        const Reply reply = submit(order);
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return QString::fromStdString(reply.json()["data"].get<std::string>());
    }
    /// The status texts of the order's result documents, in the order they were written.
    std::vector<std::string> results(const QString &orderId)
    {
        const Json list = client
                              ->get(kDocs + QStringLiteral("/users/") + QLatin1String(kDemoUid) +
                                        QStringLiteral("/notification?orderBy=created_at"),
                                    token)
                              .json();
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto &doc : list.value("documents", Json::array())) {
            const auto &fields = doc["fields"];
            // The user's other notifications share this collection; refer_id picks out those of
            // one order.
            if (fields["refer_id"]["stringValue"] == orderId.toStdString())
                found.emplace_back(doc["createTime"].get<std::string>(),
                                   fields["data"]["mapValue"]["fields"]["status"]["stringValue"]);
        }
        // Pairs sort by creation time first. The times are compared as text, which keeps date
        // order while they share one format, and documents with equal times fall in alphabetical
        // order of status.
        std::sort(found.begin(), found.end());
        std::vector<std::string> statuses;
        for (const auto &[time, status] : found)
            statuses.push_back(status);
        return statuses;
    }
    Json detail(const QString &orderId)
    {
        return client->api("GET", QStringLiteral("stock-orders/") + orderId, token).json()["data"];
    }
    // Returns a pointer into `account`, or null when the symbol is not held. The account must
    // outlive its use; a temporary passed in lasts to the end of the full expression.
    const Json *holding(const Json &account, const std::string &symbol)
    {
        for (const auto &h : account["holdings"])
            if (h["symbol"] == symbol)
                return &h;
        return nullptr;
    }
};

TEST(SandboxOrders, MarketBuyFillsAtTheMatchedPriceAndMovesCashAndShares)
{
    OrdersFixture f;
    const Json before = f.ledger();
    const qint64 price = f.matchedPrice(QStringLiteral("FPT"));
    // A price of 0 would make the cost and the fee 0 and empty the checks below of meaning.
    ASSERT_GT(price, 0);
    const QString id = f.submitted(f.confirmedOrder("MO", "Buy", "FPT", 100, price));
    // The order was accepted above, but its result document is written afterwards.
    ASSERT_TRUE(waitUntil([&] { return !f.results(id).empty(); }));
    EXPECT_EQ(f.results(id), std::vector<std::string>{"Filled"});

    const Json after = f.ledger();
    const qint64 notional = 100 * price;
    // 0.25 % of the value, rounded to a whole đồng. At a price of 100,000, 100 shares are worth
    // 10,000,000 and the fee is 25,000, so cash falls by 10,025,000.
    const qint64 fee = qint64(std::round(double(notional) * 0.0025));
    EXPECT_EQ(after["cash"].get<qint64>(), before["cash"].get<qint64>() - notional - fee);
    EXPECT_EQ((*f.holding(after, "FPT"))["quantity"].get<double>(),
              (*f.holding(before, "FPT"))["quantity"].get<double>() + 100);

    const Json order = f.detail(id);
    EXPECT_EQ(order["status"], "Filled");
    // One transaction for the full quantity shows that the order was not filled in parts.
    ASSERT_EQ(order["transactions"].size(), 1u);
    EXPECT_EQ(order["transactions"][0]["execution_price"], price);
    EXPECT_EQ(order["transactions"][0]["transaction_fee"], fee);
}

TEST(SandboxOrders, RefusesWhatTheExchangeWouldNot)
{
    OrdersFixture f;
    const qint64 price = f.matchedPrice(QStringLiteral("FPT"));
    struct Case
    {
        const char *name;
        Json order;
        const char *refusal;
    };
    Json unsigned_ = f.confirmedOrder("MO", "Buy", "FPT", 10, price);
    unsigned_["otp_token"] = "not-a-token";
    Json otherOrder = f.confirmedOrder("MO", "Buy", "FPT", 10, price);
    otherOrder["quantity"] = 20.0; // the token confirmed 10 shares
    // The rows after the first two carry a confirmation of their own body, so their refusals come
    // from the rule they name and not from the token.
    const std::vector<Case> cases{
        {"no token", unsigned_, "order_invalid_otp_token"},
        {"token of another order", otherOrder, "order_invalid_otp_token"},
        {"more cash than held", f.confirmedOrder("MO", "Buy", "VCB", 1000000, price),
         "order_insufficient_balance"},
        {"more shares than held", f.confirmedOrder("MO", "Sell", "FPT", 100000, price),
         "order_insufficient_stock"},
        {"not a held symbol", f.confirmedOrder("MO", "Sell", "ACB", 10, price),
         "order_insufficient_stock"},
        {"off the price step", f.confirmedOrder("LO", "Buy", "FPT", 10, price + 1),
         "order_invalid_price_step"},
        {"above the ceiling", f.confirmedOrder("LO", "Buy", "FPT", 10, price * 2),
         "order_price_out_of_range"},
        {"unknown symbol", f.confirmedOrder("MO", "Buy", "ZZZ", 10, price), "order_unknown_symbol"},
    };
    // Taken after the orders are built, so the comparison at the end covers the submissions alone.
    const Json before = f.ledger();
    for (const auto &c : cases) {
        const Reply reply = f.submit(c.order);
        EXPECT_EQ(reply.status, 400) << c.name;
        EXPECT_EQ(reply.json()["data"], c.refusal) << c.name;
    }
    // Equality of the whole ledger rules out a leftover hold as well as moved cash or shares.
    EXPECT_EQ(f.ledger(), before);
}

TEST(SandboxOrders, AConfirmationTokenServesLaterOrdersUntilItExpires)
{
    OrdersFixture f;
    const qint64 price = f.matchedPrice(QStringLiteral("FPT"));
    const Json first = f.confirmedOrder("MO", "Buy", "FPT", 1, price);
    (void)f.submitted(first);
    Json later = f.confirmedOrder("MO", "Buy", "HPG", 2, price);
    // A token confirmed for one FPT share now goes with an order for two HPG shares. It is
    // accepted because the first order was placed with it.
    later["otp_token"] = first["otp_token"];
    (void)f.submitted(later);
    f.setClock(vietnamMs(10, 16)); // the confirmation lasts fifteen minutes
    // The same body was accepted a moment ago, so this also shows that a repeat does not get past
    // the expiry.
    EXPECT_EQ(f.submit(later).json()["data"], "order_invalid_otp_token");
}

TEST(SandboxOrders, ARefusedOrdersConfirmationServesOnlyItsOwnRetryUntilThatIsAccepted)
{
    OrdersFixture f;
    const qint64 price = f.matchedPrice(QStringLiteral("FPT"));
    const qint64 cash = f.ledger()["cash"];
    // Integer division gives the number of shares the cash can buy, and ten more put it out of
    // reach. With 200,000,000 in cash and a price of 100,000 that is 2,010 shares, worth
    // 201,000,000.
    const double tooMany = double(cash / price + 10);
    const Json refused = f.confirmedOrder("MO", "Buy", "FPT", tooMany, price);
    EXPECT_EQ(f.submit(refused).json()["data"], "order_insufficient_balance");
    Json other = f.confirmedOrder("MO", "Buy", "HPG", 1, price);
    // Replaces the order's own valid token with that of the refused order, so the borrowed token
    // is what gets tested.
    other["otp_token"] = refused["otp_token"];
    EXPECT_EQ(f.submit(other).json()["data"], "order_invalid_otp_token")
        << "a confirmation that placed nothing confirms no other order";

    // Twice the order's value covers its fee and the single share bought at the end.
    ASSERT_EQ(f.client
                  ->postJson(QStringLiteral("/__sandbox/ledger"),
                             Json{{"uid", kDemoUid}, {"amount", qint64(tooMany) * price * 2}})
                  .status,
              200);
    // Sends the order under a request id, which submit() does not do.
    const auto keyed = [&](const Json &order, const QByteArray &requestId) {
        return f.client->send("POST", QStringLiteral("/api/stock-orders"),
                              tovra::json::writeBytes(order),
                              {{"authorization", f.token}, {"idempotency-key", requestId}});
    };
    // The body and token are those refused earlier. The refusal did not spend the confirmation, so
    // the order's own retry goes through.
    const Reply placed = keyed(refused, "order-retry");
    ASSERT_EQ(placed.status, 200) << placed.body.toStdString();
    const Reply replayed = keyed(refused, "order-retry");
    EXPECT_EQ(replayed.status, 200);
    // Byte-for-byte equality shows that the repeat returned the stored answer and not one for a
    // second order.
    EXPECT_EQ(replayed.body, placed.body);
    EXPECT_EQ(f.submit(other).status, 200) << "once it placed an order it serves the next ones";
}

TEST(SandboxOrders, APasswordChangeEndsTheConfirmationsGivenBeforeIt)
{
    OrdersFixture f;
    const qint64 price = f.matchedPrice(QStringLiteral("FPT"));
    // Placing this order first matters: its token could then serve other orders, so the refusal
    // below must come from the password change.
    const Json placed = f.confirmedOrder("MO", "Buy", "FPT", 1, price);
    (void)f.submitted(placed);
    // The second kind of confirmation, given but not yet used, which would normally serve its own
    // order.
    const Json unplaced = f.confirmedOrder("MO", "Buy", "HPG", 1, price);
    const Reply changed =
        f.client->postJson(QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:update"),
                           Json{{"idToken", f.token.toStdString()}, {"password", "Changed#2026"}});
    ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
    // The session continues with a token from the new password.
    f.token = f.client->idToken(kTrader, QStringLiteral("Changed#2026"));
    Json later = f.confirmedOrder("MO", "Buy", "VNM", 1, price);
    // The fresh confirmation made for this order is thrown away in favour of the one given before
    // the change.
    later["otp_token"] = placed["otp_token"];
    for (const Json &order : {later, unplaced})
        EXPECT_EQ(f.submit(order).json()["data"], "order_invalid_otp_token");
}

TEST(SandboxOrders, MarketOrderOutsideTheSessionEndsMarketClosed)
{
    OrdersFixture f(vietnamMs(16, 0));
    const Json before = f.ledger();
    // Acceptance and outcome are separate: outside the session the order still gets an id, and it
    // fails afterwards.
    const QString id = f.submitted(f.confirmedOrder("MO", "Buy", "FPT", 10, 100000));
    ASSERT_TRUE(waitUntil([&] { return !f.results(id).empty(); }));
    EXPECT_EQ(f.results(id), std::vector<std::string>{"Error"});
    EXPECT_EQ(f.detail(id)["description"], "market_closed");
    // The failed order must leave neither a fee nor a hold behind.
    EXPECT_EQ(f.ledger(), before);
}

TEST(SandboxOrders, LimitOrderRestsWithItsCashHeldThenFillsWhenTheSessionMatchesIt)
{
    OrdersFixture f(vietnamMs(12, 0)); // the midday break: nothing is matched
    const auto balance = [&f] {
        return f.client->api("GET", QStringLiteral("balances"), f.token).json()["data"];
    };
    const Json before = balance();
    // A few ticks above the last price, so that the first matching tick crosses it.
    const qint64 price = f.matchedPrice(QStringLiteral("FPT")) + 500;
    const QString id = f.submitted(f.confirmedOrder("LO", "Buy", "FPT", 10, price));
    ASSERT_TRUE(waitUntil([&] { return !f.results(id).empty(); }));
    EXPECT_EQ(f.results(id), std::vector<std::string>{"Pending"});
    const Json resting = f.ledger();
    // Value plus a 0.25 % fee. For 10 shares at 100,000 that is 1,000,000 + 2,500 = 1,002,500.
    const qint64 cost = 10 * price + qint64(std::round(double(10 * price) * 0.0025));
    EXPECT_EQ(resting["reserved_cash"], cost);
    // The held cash is still the user's: "amount" keeps it, "block_amount" names it, so the
    // app's buying power (amount less block_amount) falls by the cost once.
    const Json held = balance();
    EXPECT_EQ(held["amount"], before["amount"]);
    EXPECT_EQ(held["block_amount"].get<qint64>(), before["block_amount"].get<qint64>() + cost);
    // A market step taken during the break must not fill the order, although its limit is above
    // the last price.
    f.step();
    EXPECT_EQ(f.detail(id)["status"], "Pending");

    f.setClock(vietnamMs(13, 30));
    f.step();
    EXPECT_EQ(f.detail(id)["status"], "Filled");
    // The fill adds a second result and does not replace the first, so both are expected in order.
    EXPECT_EQ(f.results(id), (std::vector<std::string>{"Pending", "Filled"}));
    const Json filled = f.ledger();
    EXPECT_EQ(filled["reserved_cash"], 0);
    // Measured from the resting ledger, because the hold had not lowered the cash itself. The fall
    // equals the amount held, so the hold turns into the payment with nothing left over.
    EXPECT_EQ(filled["cash"].get<qint64>(), resting["cash"].get<qint64>() - cost);
}

TEST(SandboxOrders, CancellingARestingSellReleasesItsShares)
{
    OrdersFixture f(vietnamMs(12, 0));
    // Placed in the midday break, so the order rests even at the last price and there is something
    // to cancel.
    const QString id = f.submitted(
        f.confirmedOrder("LO", "Sell", "FPT", 50, f.matchedPrice(QStringLiteral("FPT"))));
    ASSERT_TRUE(waitUntil([&] { return !f.results(id).empty(); }));
    // A sell holds shares where a buy holds cash.
    EXPECT_EQ((*f.holding(f.ledger(), "FPT"))["reserved_quantity"], 50.0);

    const Json cancel{{"id", id.toStdString()}};
    EXPECT_EQ(
        f.client->api("PUT", QStringLiteral("stock-orders/cancellation"), f.token, &cancel).status,
        200);
    EXPECT_EQ((*f.holding(f.ledger(), "FPT"))["reserved_quantity"], 0.0);
    // There is no separate cancelled status here: a cancelled order reads "Error".
    EXPECT_EQ(f.detail(id)["status"], "Error");
    // A second cancellation is refused by the backend.
    EXPECT_EQ(
        f.client->api("PUT", QStringLiteral("stock-orders/cancellation"), f.token, &cancel).status,
        400);
}

TEST(SandboxOrders, ListPagesAndFiltersAsTheAppAsks)
{
    OrdersFixture f(vietnamMs(12, 0));
    const qint64 price = f.matchedPrice(QStringLiteral("HPG"));
    // The quantities run from 1 to 11 so that the bodies differ. Identical bodies would be
    // answered with the same order instead of making new ones.
    for (int i = 0; i < 11; ++i)
        (void)f.submitted(f.confirmedOrder("LO", "Buy", "HPG", 1 + i, price));
    // Past the close, so that the market order ends in "Error" while the eleven limit orders stay
    // pending.
    f.setClock(vietnamMs(16, 0));
    (void)f.submitted(f.confirmedOrder("MO", "Buy", "HPG", 1, price));
    // The counts below depend on the market order having reached its final status.
    ASSERT_TRUE(waitUntil([&] {
        return f.client
                   ->api("GET", QStringLiteral("stock-orders?page=1&limit=10&status=Error&"),
                         f.token)
                   .json()["data"]["total"] == 1;
    }));
    struct Case
    {
        const char *query;
        qint64 total;
        size_t items;
    };
    // With the demo user's four seeded filled orders (fixtures/orders.json), one of them MO.
    const Case cases[] = {
        {"page=1&limit=10&", 16, 10},
        {"page=2&limit=10&", 16, 6},
        {"page=1&limit=10&order-type=LO&status=Pending&", 11, 10},
        {"page=1&limit=10&status=Filled&stock-type=StockNormal&stock-types=OrderType.LO,"
         "OrderType.MO&",
         4, 4},
        {"page=1&limit=10&stock-types=OrderType.MO&", 2, 2},
        {"page=1&limit=10&stock-type=CoveredWarrant&", 0, 0},
    };
    for (const auto &c : cases) {
        const Json data =
            f.client->api("GET", QStringLiteral("stock-orders?") + QLatin1String(c.query), f.token)
                .json()["data"];
        EXPECT_EQ(data["total"], c.total) << c.query;
        EXPECT_EQ(data["items"].size(), c.items) << c.query;
    }
    // Newest first. The seeded orders are dated from the real day, this test's from its own
    // clock, so only the order of the dates is certain.
    const Json items =
        f.client->api("GET", QStringLiteral("stock-orders?page=1&limit=10&"), f.token)
            .json()["data"]["items"];
    ASSERT_EQ(items.size(), 10U);
    // Orders may share a creation time, so neighbours are allowed to be equal.
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_GE(items[i - 1]["created_at"].get<std::string>(),
                  items[i]["created_at"].get<std::string>())
            << i;
}

TEST(SandboxOrders, UnknownOrdersAndRoutesAreRefusedInTheBackendsLanguage)
{
    OrdersFixture f;
    // The application shows the answer's text as it comes, so it must be the users' language.
    for (const auto &[route, text] :
         {std::pair{"stock-orders/ord-nobody", "Không tìm thấy lệnh"},
          std::pair{"stock-orders-unknown", "Không tìm thấy dữ liệu"}}) {
        // The first route exists but its order does not; the second route does not exist. Both
        // give 404, with different texts.
        const auto reply = f.client->api("GET", QLatin1String(route), f.token);
        EXPECT_EQ(reply.status, 404) << route;
        EXPECT_EQ(reply.json()["data"], text) << route;
    }
}

TEST(SandboxOrders, BodiesOfWrongTypesOrAmountsThatDoNotFitAreRefusedWithNothingBooked)
{
    OrdersFixture f(vietnamMs(12, 0)); // limit orders rest: a booked one would show
    const qint64 price = f.matchedPrice(QStringLiteral("FPT"));
    struct Case
    {
        const char *name;
        const char *key;
        Json value;
        // Rows that leave this out send a limit order; the two marked "MO" repeat an overflow on
        // the market path.
        const char *type = "LO";
    };
    // A quantity of 100,000,000,000,000 fits in 64 bits by itself. At a price of 100,000 the
    // product is 10^19, past the signed limit of about 9.22 × 10^18.
    const std::vector<Case> cases{
        {"null stock number", "stock_no", nullptr},
        {"numeric order type", "order_type", 5},
        {"boolean side", "order_buy_sell", true},
        {"numeric symbol", "stock_symbol", 1},
        {"text quantity", "quantity", "10"},
        {"fractional limit price", "quoted_price", double(price) + 0.7},
        {"limit price beyond the integer range", "quoted_price", 1e30},
        {"quantity beyond the integer range", "quantity", 1e30, "MO"},
        // Its cost does not fit in 64 bits: once it wrapped negative and was credited.
        {"cost beyond the integer range", "quantity", 100000000000000.0},
        {"cost beyond the integer range, market", "quantity", 100000000000000.0, "MO"},
    };
    const Json before = f.ledger();
    for (const auto &c : cases) {
        Json order = f.confirmedOrder(c.type, "Buy", "FPT", 10, price);
        // The helper's confirmation covers the valid body. The token goes back to null, the bad
        // value is put in, and the result is confirmed again, so the refusal is about the value
        // and not about a token that fails to match.
        order["otp_token"] = nullptr;
        order[c.key] = c.value;
        const QString key = sha256Hex(QByteArray::fromStdString(order.dump()));
        order["otp_token"] = f.emailToken(key);
        const Reply reply = f.submit(order);
        EXPECT_EQ(reply.status, 400) << c.name << ": " << reply.body.toStdString();
        // These malformed bodies share one general code, unlike the specific ones for well-formed
        // orders that break a rule.
        EXPECT_EQ(reply.json()["data"], "order_invalid") << c.name;
    }
    EXPECT_EQ(f.ledger(), before);
    // The ledger would not show an order that was stored without a hold, so the list is counted
    // too.
    EXPECT_EQ(f.client->api("GET", QStringLiteral("stock-orders?page=1&limit=10&"), f.token)
                  .json()["data"]["total"],
              4); // the seeded ones only
}

TEST(SandboxOrders, ABodyAcceptedOnceAnswersTheSameOrderWhenSentAgain)
{
    OrdersFixture f(vietnamMs(12, 0));
    const qint64 price = f.matchedPrice(QStringLiteral("FPT"));
    const auto orderCount = [&f] {
        return f.client->api("GET", QStringLiteral("stock-orders?page=1&limit=100&"), f.token)
            .json()["data"]["total"]
            .get<qint64>();
    };
    const qint64 cost = 10 * price + qint64(std::round(double(10 * price) * 0.0025));
    // Counted first so that the checks below do not depend on how many orders the seed holds.
    const qint64 seeded = orderCount();

    const Json order = f.confirmedOrder("LO", "Buy", "FPT", 10, price);
    const QString first = f.submitted(order);
    // The same body, token included, is sent twice, and the second answer must carry the first
    // order's id.
    EXPECT_EQ(f.submitted(order), first);
    EXPECT_EQ(orderCount(), seeded + 1);
    EXPECT_EQ(f.ledger()["reserved_cash"], cost);

    // Twenty at once: one order and one hold.
    Json again = f.confirmedOrder("LO", "Buy", "FPT", 10, price);
    // The token must be null again before hashing, as in confirmedOrder(), and the timestamp must
    // change before the new confirmation is bound to the body.
    again["otp_token"] = nullptr;
    again["timestamp"] = 1765771300; // confirmed later: another order
    again["otp_token"] = f.emailToken(sha256Hex(QByteArray::fromStdString(again.dump())));
    // The fixture's client waits for each answer. A separate manager can post the requests without
    // waiting, so that they overlap.
    QNetworkAccessManager network;
    std::vector<QNetworkReply *> replies;
    for (int i = 0; i < 20; ++i) {
        QNetworkRequest request(QUrl(f.client->baseUrl() + QStringLiteral("/api/stock-orders")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("authorization", "Bearer " + f.token);
        replies.push_back(network.post(request, tovra::json::writeBytes(again)));
    }
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(replies.begin(), replies.end(), [](auto *r) { return r->isFinished(); });
    }));
    // Equal ids collapse in the set, so a size of 1 means that the twenty answers named the same
    // order. An error text would count as one more entry.
    std::set<std::string> ids;
    for (QNetworkReply *reply : replies) {
        ids.insert(tovra::json::parse(reply->readAll())["data"].get<std::string>());
        reply->deleteLater();
    }
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_NE(*ids.begin(), first.toStdString());
    EXPECT_EQ(orderCount(), seeded + 2);
    // Two accepted orders of equal cost, so two holds; a hold per request would have left
    // twenty-one.
    EXPECT_EQ(f.ledger()["reserved_cash"], 2 * cost);
}

TEST(SandboxOrders, AFullDiskRefusesWritesKeepsTheProcessAndSettlesTheOrderOnceThereIsRoom)
{
    OrdersFixture f;
    const qint64 price = f.matchedPrice(QStringLiteral("FPT"));
    // Confirmed while there is still room, so that what fails later is the submission itself.
    const Json refusedOrder = f.confirmedOrder("MO", "Buy", "FPT", 7, price);
    // This order is accepted before the disk fills, and its result is still outstanding.
    const QString id = f.submitted(f.confirmedOrder("MO", "Buy", "FPT", 5, price));
    const Json before = f.ledger();
    ASSERT_EQ(f.client->postJson(QStringLiteral("/__sandbox/disk"), Json{{"full", true}}).status,
              200);

    const Reply refused = f.submit(refusedOrder);
    // HTTP 507, Insufficient Storage.
    EXPECT_EQ(refused.status, 507);
    EXPECT_EQ(refused.json()["data"], "Máy chủ tạm thời hết chỗ lưu trữ. Vui lòng thử lại sau.");
    // The result falls due while nothing can be written: it fails, is tried again, and the
    // process goes on answering.
    EXPECT_FALSE(waitUntil([&] { return !f.results(id).empty(); }, 2500));
    // The order keeps its accepted state, neither filled nor failed, while its result cannot be
    // saved.
    EXPECT_EQ(f.detail(id)["status"], "Created");
    EXPECT_EQ(f.ledger(), before);

    ASSERT_EQ(f.client->postJson(QStringLiteral("/__sandbox/disk"), Json{{"full", false}}).status,
              200);
    // The wait is longer than the default because the fill has to come from a later retry.
    ASSERT_TRUE(waitUntil([&] { return !f.results(id).empty(); }, 10'000));
    // A single entry shows that the failed attempts left no partial result or duplicate behind.
    EXPECT_EQ(f.results(id), std::vector<std::string>{"Filled"});
    EXPECT_LT(f.ledger()["cash"].get<qint64>(), before["cash"].get<qint64>());
}

TEST(SandboxOrders, OrdersAndBalancesSurviveARestartAndGoBackWithTheSeed)
{
    // Declared before the fixture, so it is destroyed after it and the folder outlasts the server
    // that uses it.
    QTemporaryDir data;
    SandboxOptions options;
    options.testControls = true;
    options.dataDir = data.path();
    OrdersFixture f;
    f.server->stop();
    // Replaces the fixture's own server with one on a known folder, so that the restart below can
    // find the same data.
    f.server = std::make_unique<SandboxServer>(options);
    // The client holds the server's address, so it is rebuilt after each start, and the sign-in is
    // repeated through it.
    const auto reconnect = [&f] {
        ASSERT_TRUE(f.server->start());
        f.client = std::make_unique<TestClient>(f.server->baseUrl()); // a new port
        f.token = f.client->idToken(kTrader, QStringLiteral("Tovra@2026"));
    };
    reconnect();
    // The fixture set the clock on the server that was just replaced, so it is set again to keep
    // the session open for the market order.
    f.setClock(vietnamMs(10, 0));
    const QString id =
        f.submitted(f.confirmedOrder("MO", "Buy", "FPT", 5, f.matchedPrice(QStringLiteral("FPT"))));
    ASSERT_TRUE(waitUntil([&] { return !f.results(id).empty(); }));
    // The state to be found again after the restart, taken once the fill is complete.
    const Json traded = f.ledger();
    f.server->stop();
    reconnect();
    EXPECT_EQ(f.ledger(), traded);
    EXPECT_EQ(f.detail(id)["status"], "Filled");

    // Credits a second user, whose cash then equals the amount given.
    EXPECT_EQ(f.client
                  ->postJson(QStringLiteral("/__sandbox/ledger"),
                             Json{{"email", "new@tovra.vn"}, {"amount", 5000000}})
                  .json()["cash"],
              5000000);
    (void)f.client->postJson(QStringLiteral("/__sandbox/reset"), Json::object());
    EXPECT_NE(f.ledger(), traded);
    // The reset discards the trade and returns the demo user to the seeded cash.
    EXPECT_EQ(f.ledger()["cash"], 200000000);
}

// The seed writes its past fills and the engine its new ones as one record, with the rates the
// costs were taken at.
TEST(SandboxOrders, SeededAndEngineFillsAreOneRecordWithTheRatesOfTheirCosts)
{
    OrdersFixture f;
    const qint64 price = f.matchedPrice(QStringLiteral("FPT"));
    const QString id = f.submitted(f.confirmedOrder("MO", "Buy", "FPT", 100, price));
    ASSERT_TRUE(waitUntil([&] { return !f.results(id).empty(); }));
    const Json engine = f.detail(id)["transactions"][0];

    // A limit of 20 keeps the seeded orders and the new one on one page.
    const Json page =
        f.client->api("GET", QStringLiteral("stock-orders?page=1&limit=20&"), f.token).json();
    // Points into `page`, which must stay alive and unchanged while it is used.
    const Json *seededSale = nullptr;
    for (const auto &order : page["data"]["items"])
        if (order["stock_symbol"] == "HPG" && order["order_buy_sell"] == "Sell")
            seededSale = &order;
    ASSERT_NE(seededSale, nullptr);
    const Json seeded = (*seededSale)["transactions"][0];

    std::vector<std::string> engineKeys, seededKeys;
    for (const auto &[key, value] : engine.items())
        engineKeys.push_back(key);
    for (const auto &[key, value] : seeded.items())
        seededKeys.push_back(key);
    // The keys are compared as lists, so a field present in one kind of fill and absent from the
    // other fails here. The count below also catches a field added to or dropped from both.
    EXPECT_EQ(engineKeys, seededKeys);
    EXPECT_EQ(engineKeys.size(), 22u);

    // 200 HPG sold at 27,500 đ: 5,500,000 đ less 0.25 % fee and 0.1 % tax.
    EXPECT_EQ(seeded["notional_value"], 5500000);
    EXPECT_EQ(seeded["transaction_fee"], 13750);
    EXPECT_EQ(seeded["tax_fee"], 5500);
    // 5,480,750: a sale pays out its value less both charges.
    EXPECT_EQ(seeded["total_value"], 5500000 - 13750 - 5500);
    EXPECT_EQ(seeded["fee_ratio"], 0.0025);
    EXPECT_EQ(seeded["tax_ratio"], 0.001);
    EXPECT_EQ(engine["fee_ratio"], 0.0025);
    // The engine's fill is a buy and the tax falls on sales, so its rate is recorded as zero and
    // not left out.
    EXPECT_EQ(engine["tax_ratio"], 0.0);
    // The contest's buy fee is the transaction fee less the tax.
    EXPECT_EQ(kContestBuyFeeRate, 0.0015);
}

} // namespace
} // namespace tovra::sandbox::test
