/*
 * Drives twenty traders' orders against a sandbox process, kills it in mid-traffic six times over
 * one data directory, then checks that orders, cash log, holds and holdings still agree. The first
 * process signs the traders up and funds them. Each round then starts a new process, reads the
 * prices, confirms one order per trader and lets the storm run until the kill. The traders' tokens
 * and order ids and the running stamp are carried from round to round. Confirming must come before
 * the storm, because the storm's orders send the confirmation token it obtains.
 */
#include "sandbox_jwt.h"
#include "sandbox_orders.h"
#include "sandbox_test_client.h"
#include "sandbox_test_process.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace tovra::sandbox::test {
namespace {

// A trader has one request open at a time, so up to twenty requests are unanswered when a kill
// comes.
constexpr int kTraders = 20;
constexpr int kCrashes = 6;
const QString kPassword = QStringLiteral("Tovra@2026");
const char *kSymbols[] = {"FPT", "HPG", "VNM"};

QString traderEmail(int i)
{
    return QStringLiteral("trader%1@tovra.test").arg(i);
}

/// One trader's side of the storm: a confirmation token, then orders as fast as answered.
struct Trader
{
    QString email;
    QString uid;
    /// Lasts the whole test: the key survives restarts and the clock starts the same each time.
    QByteArray token;
    // Replaced in each round by prepare() and sent with each order of the storm that follows.
    std::string otpToken;
    // Grows over all rounds and is never trimmed, so a cancellation may name an order from before
    // an earlier kill, or one already filled or cancelled.
    std::vector<std::string> orderIds;
};

// Builds a whole order body with otp_token null; callers fill that in once they have a token. The
// totals and the fee go out as 0, and the sums checked at the end use the total_value read back
// from the sandbox.
Json stormOrder(const char *type, const char *side, const char *symbol, double quantity,
                qint64 price, qint64 stamp)
{
    return Json{{"order_type", type},      {"order_buy_sell", side},
                {"order_unit", "Shares"},  {"stock_symbol", symbol},
                {"stock_no", ""},          {"quoted_price", price},
                {"quantity", quantity},    {"notional_value", 0},
                {"total_value", 0},        {"fee", 0},
                {"otp_token", nullptr},    {"is_advanced", false},
                {"exchange", "HOSE"},      {"stock_type", "StockNormal"},
                {"timestamp", stamp},      {"stock_balance", nullptr},
                {"cash_balance", nullptr}, {"event_type", "NORMAL"}};
}

// Reads the current price of the three symbols from one shared document. Integers travel as text
// in this format, hence the stoll; a matchedPrice without an integerValue counts as 0.
std::map<std::string, qint64> matchedPrices(TestClient &client, const QByteArray &token)
{
    const Json all = client.get(kDocs + QStringLiteral("/live_stocks/all_stocks"), token).json();
    std::map<std::string, qint64> prices;
    for (const char *symbol : kSymbols)
        prices[symbol] = std::stoll(all["fields"]["data"]["mapValue"]["fields"][symbol]["mapValue"]
                                       ["fields"]["matchedPrice"]
                                           .value("integerValue", std::string("0")));
    return prices;
}

/// Confirms a first order by e-mail; later orders reuse the confirmation token.
void prepare(SandboxProcess &sandbox, Trader &trader, qint64 &stamp,
             const std::map<std::string, qint64> &prices)
{
    TestClient &client = *sandbox.client;
    Json first = stormOrder("MO", "Buy", "HPG", 1, prices.at("HPG"), ++stamp);
    // The key is the hash of the order while its otp_token is still null. It has to be taken
    // before the token is put in, since that changes the text being hashed.
    const QString key = sha256Hex(QByteArray::fromStdString(first.dump()));
    const Json none = Json::object();
    (void)client.api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), trader.token, &none);
    // The code exists only after the send request above, and it is looked up by this trader's
    // address so that traders don't pick up each other's codes.
    const Json check{{"otp", client.lastCode(trader.email).toStdString()},
                     {"unique_key", key.toStdString()}};
    trader.otpToken =
        client.api("POST", QStringLiteral("ekyc/v1/user/email/verify/otp"), trader.token, &check)
            .json()["data"]
            .get<std::string>();
    first["otp_token"] = trader.otpToken;
    // The order placed is the one that was hashed, now with its token. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    const Reply placed = client.api("POST", QStringLiteral("stock-orders"), trader.token, &first);
    ASSERT_EQ(placed.status, 200) << placed.body.toStdString();
}

/// Keeps every trader's next request in flight for `durationMs`, then kills the sandbox.
void storm(SandboxProcess &sandbox, std::vector<Trader> &traders, qint64 &stamp,
           const std::map<std::string, qint64> &prices, qint64 durationMs)
{
    // The reply handlers use this function's locals by reference, so the function may not return
    // while replies are open. That is why it ends by waiting for inFlight to reach 0.
    QNetworkAccessManager network;
    // The stamp has grown since the last round, so each round draws from another seed.
    QRandomGenerator random{quint32(stamp)};
    QElapsedTimer elapsed;
    elapsed.start();
    int inFlight = 0;
    // Sends one request for the trader and is called again by that request's finish handler, which
    // keeps a single request per trader in flight. Once the time is up it returns without sending,
    // and the chain ends. It is a std::function so that the lambda can name itself.
    std::function<void(Trader &)> next = [&](Trader &trader) {
        if (elapsed.elapsed() >= durationMs)
            return;
        const QString base = sandbox.client->baseUrl() + QStringLiteral("/api/");
        QNetworkRequest request;
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("authorization", "Bearer " + trader.token);
        QNetworkReply *reply = nullptr;
        // 0 cancels a known order, 1 to 6 buy and 7 to 9 sell; even picks are limit orders and odd
        // ones market orders. So 4 is a limit buy and 9 a market sell. A 0 with no order to cancel
        // falls through to a limit buy.
        const int pick = int(random.bounded(10));
        if (pick == 0 && !trader.orderIds.empty()) {
            request.setUrl(QUrl(base + QStringLiteral("stock-orders/cancellation")));
            const std::string id = trader.orderIds[random.bounded(int(trader.orderIds.size()))];
            reply = network.put(request, json::writeBytes(Json{{"id", id}}));
        } else {
            const char *symbol = kSymbols[random.bounded(3)];
            const bool buy = pick < 7;
            const bool limit = pick % 2 == 0;
            // Whole hundreds stay on the price step of these symbols.
            const qint64 price = (prices.at(symbol) / 100 + qint64(random.bounded(7)) - 3) * 100;
            // A matched price of 27350 gives 273 plus -3 to 3, times 100, so 27000 to 27600. The
            // stamp is shared by all traders and raised for each order, so no two orders carry the
            // same timestamp.
            Json order = stormOrder(limit ? "LO" : "MO", buy ? "Buy" : "Sell", symbol,
                                    double(1 + random.bounded(20)), price, ++stamp);
            order["otp_token"] = trader.otpToken;
            request.setUrl(QUrl(base + QStringLiteral("stock-orders")));
            reply = network.post(request, json::writeBytes(order));
        }
        ++inFlight;
        // Repeats the branch's condition and is copied into the handler along with reply, because
        // both are locals of this call and are gone when the answer arrives.
        const bool placing = pick != 0 || trader.orderIds.empty();
        QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply, placing] {
            --inFlight;
            reply->deleteLater();
            const QByteArray body = reply->readAll();
            if (placing && reply->error() == QNetworkReply::NoError) {
                const Json answer = json::parse(body);
                // Only an accepted order brings its id as a string; any other answer adds nothing
                // to the list. Requests cut off by the kill end with an error and are not parsed
                // at all.
                if (answer["data"].is_string())
                    trader.orderIds.push_back(answer["data"]);
            }
            next(trader);
        });
    };
    for (Trader &trader : traders)
        next(trader);
    (void)waitUntil([&] { return elapsed.elapsed() >= durationMs; }, int(durationMs) + 1000);
    // The process dies now, with requests in flight.
    sandbox.killHard();
    (void)waitUntil([&] { return inFlight == 0; }, 5000);
}

// Reads pages of 100 until one comes back short. 250 orders take three requests, and exactly 200
// also take three, the last page being empty.
std::vector<Json> allOrders(TestClient &client, const QByteArray &token)
{
    std::vector<Json> orders;
    for (int page = 1;; ++page) {
        const Json data =
            client.api("GET", QStringLiteral("stock-orders?limit=100&page=%1&").arg(page), token)
                .json()["data"];
        for (const Json &order : data["items"])
            orders.push_back(order);
        if (data["items"].size() < 100)
            return orders;
    }
}

// The books must match the orders however the process died: every cash entry and holding has
// its filled order, every hold its resting order, and nothing is settled twice.
TEST(SandboxCrash, BooksReconcileWithOrdersAfterRepeatedKills)
{
    // Declared before every process that uses it, so the directory is removed after the last of
    // them is gone.
    QTemporaryDir data;
    std::vector<Trader> traders(kTraders);
    {
        // The inner block ends this process before the first round opens the same directory.
        SandboxProcess sandbox(data.path());
        for (int i = 0; i < kTraders; ++i) {
            Trader &trader = traders[size_t(i)];
            trader.email = traderEmail(i);
            const Json account = sandbox.client->signUp(trader.email, kPassword);
            trader.uid = QString::fromStdString(account["localId"]);
            trader.token = QByteArray::fromStdString(account["idToken"]);
            (void)sandbox.client->postJson(
                QStringLiteral("/__sandbox/ledger"),
                Json{{"email", traderEmail(i).toStdString()}, {"amount", 50'000'000}});
        }
    }
    // Runs on through all rounds without a reset, so a timestamp is not reused after a restart.
    qint64 stamp = 1765771200;
    for (int crash = 0; crash < kCrashes; ++crash) {
        SandboxProcess sandbox(data.path());
        const auto prices = matchedPrices(*sandbox.client, traders[0].token);
        // A storm can spend a trader's cash; each round starts with enough for its first order.
        for (const Trader &trader : traders)
            (void)sandbox.client->postJson(
                QStringLiteral("/__sandbox/ledger"),
                Json{{"email", trader.email.toStdString()}, {"amount", 50'000'000}});
        for (Trader &trader : traders)
            prepare(sandbox, trader, stamp, prices);
        // The kill comes 1000 to 2499 ms after the storm starts, so it strikes at a different
        // point of the work from run to run.
        storm(sandbox, traders, stamp, prices, 1'000 + QRandomGenerator::global()->bounded(1'500));
    }

    SandboxProcess sandbox(data.path());
    QTest::qWait(SandboxOrders::kResultDelayMs * 2); // orders left waiting are settled
    for (Trader &trader : traders) {
        trader.token = sandbox.client->idToken(trader.email, kPassword);
        const std::vector<Json> orders = allOrders(*sandbox.client, trader.token);
        const Json books = sandbox.client
                               ->get(QStringLiteral("/__sandbox/ledger?uid=") +
                                     QString::fromStdString(sandbox.client->signIn(
                                         trader.email, kPassword)["localId"]))
                               .json();
        // What the books should show, worked out from the orders alone. Filled orders give the
        // totals, the entry counts and the net shares; pending ones give the held cash for buys
        // and the held shares for sells. Orders in other states add nothing.
        qint64 bought = 0, sold = 0, heldCash = 0;
        int buys = 0, sells = 0;
        std::map<std::string, double> quantity, heldShares;
        for (const Json &order : orders) {
            const std::string status = order["status"];
            const bool buy = order["order_buy_sell"] == "Buy";
            const std::string symbol = order["stock_symbol"];
            EXPECT_NE(status, "Created") << trader.email.toStdString();
            if (status == "Filled") {
                (buy ? bought : sold) += order["total_value"].get<qint64>();
                ++(buy ? buys : sells);
                quantity[symbol] += (buy ? 1 : -1) * order["quantity"].get<double>();
            } else if (status == "Pending") {
                if (buy)
                    heldCash += order["total_value"].get<qint64>();
                else
                    heldShares[symbol] += order["quantity"].get<double>();
            }
        }
        // Buy entries are negative in the log, so they are subtracted to compare with the orders'
        // positive totals. A deposit of 50000000 and a buy of -2700000 give logged 47300000 and
        // loggedBuys 2700000. Entries of other kinds count towards the balance alone.
        qint64 logged = 0, loggedBuys = 0, loggedSells = 0;
        int buyEntries = 0, sellEntries = 0;
        for (const Json &entry : books["cash_log"]) {
            const qint64 amount = entry["amount"];
            logged += amount;
            if (entry["kind"] == "buy")
                loggedBuys -= amount, ++buyEntries;
            else if (entry["kind"] == "sell")
                loggedSells += amount, ++sellEntries;
        }
        const std::string who = trader.email.toStdString();
        EXPECT_EQ(books["cash"].get<qint64>(), logged) << who;
        // Counts are compared as well as sums: an order settled twice would give two entries for
        // one filled order.
        EXPECT_EQ(buyEntries, buys) << who;
        EXPECT_EQ(sellEntries, sells) << who;
        EXPECT_EQ(loggedBuys, bought) << who;
        EXPECT_EQ(loggedSells, sold) << who;
        EXPECT_EQ(books["reserved_cash"].get<qint64>(), heldCash) << who;
        for (const Json &holding : books["holdings"]) {
            const std::string symbol = holding["symbol"];
            EXPECT_NEAR(holding["quantity"].get<double>(), quantity[symbol], 1e-6)
                << who << " " << symbol;
            EXPECT_NEAR(holding["reserved_quantity"].get<double>(), heldShares[symbol], 1e-6)
                << who << " " << symbol;
            // Symbols found in the books are struck off, so what is left below has orders but no
            // holding. That is right only if it nets to zero, as when everything bought was sold
            // again.
            quantity.erase(symbol);
            heldShares.erase(symbol);
        }
        for (const auto &[symbol, left] : quantity)
            EXPECT_NEAR(left, 0, 1e-6) << who << " " << symbol << " filled but not held";
        for (const auto &[symbol, left] : heldShares)
            EXPECT_NEAR(left, 0, 1e-6) << who << " " << symbol << " resting but not held";
    }
}

} // namespace
} // namespace tovra::sandbox::test
