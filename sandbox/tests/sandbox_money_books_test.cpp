/*
 * Drives a sandbox through its client as the seeded demo user and checks that balances,
 * reservations and transfers stay consistent. Each test builds its own `MoneyFixture`, which signs
 * in and keeps the token that later requests use. Requests to the ordinary routes cause the
 * changes, and the `/__sandbox` routes then show the resulting ledger, settle transfers or list
 * bookkeeping faults. Each test ends by expecting an empty fault list, so a wrong entry is caught
 * even where no single assertion looks for it.
 */
#include "sandbox_money.h"
#include "sandbox_test_client.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace tovra::sandbox::test::money_books {
namespace {

const QString kDemo = QStringLiteral("demo@tovra.vn");
const QString kPassword = QStringLiteral("Tovra@2026");
// The demo user's first linked bank account (fixtures/money.json).
constexpr qint64 kDemoBankAccount = 1001;

/// The demo user on a data folder that outlives restarts.
struct MoneyFixture
{
    // The order of these three members matters. The sandbox needs the folder's path and the token
    // needs the sandbox's client, and since destruction runs in reverse, the folder is removed
    // only after the sandbox is gone.
    QTemporaryDir data;
    SandboxFixture sandbox{data.path()};
    QByteArray token = sandbox.client->idToken(kDemo, kPassword);

    TestClient &client() { return *sandbox.client; }
    // Sends the current `token`, so a test that changes the password or restarts has to renew that
    // member first.
    Reply api(const QByteArray &method, const QString &route, const Json *body = nullptr)
    {
        return client().api(method, route, token, body);
    }
    Json ledger()
    {
        return client().get(QStringLiteral("/__sandbox/ledger?uid=") + test::kDemoUid).json();
    }
    // An empty array means the books reconcile.
    Json faults() { return client().get(QStringLiteral("/__sandbox/books")).json()["faults"]; }
    /// An e-mail confirmation for a withdrawal.
    QByteArray confirmation()
    {
        // `lastCode` returns the latest code sent to the address, so the send must come right
        // before the read. The verify call then trades that code for the confirmation.
        const Json none = Json::object();
        (void)api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), &none);
        const Json check{{"otp", client().lastCode(kDemo).toStdString()}};
        const Reply reply = api("POST", QStringLiteral("ekyc/v1/user/email/verify/otp"), &check);
        // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and
        // cannot be used in a function that returns one.
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return QByteArray::fromStdString(reply.json()["data"].get<std::string>());
    }
    // The confirmation is sent in the place where other requests carry the sign-in token, so this
    // bypasses the `api` helper.
    Reply withdraw(const QByteArray &confirmation, qint64 amount)
    {
        const Json body{{"account_id", kDemoBankAccount}, {"amount", amount}};
        return client().api("POST", QStringLiteral("payment/withdraw-order"), confirmation, &body);
    }
    Reply deposit(const Json &amount)
    {
        const Json body{{"amount", amount}};
        return api("POST", QStringLiteral("payment/deposit-order"), &body);
    }
    int entriesOf(const std::string &ref)
    {
        int count = 0;
        // Named so that the JSON outlives the loop, because a range taken from inside a temporary
        // would dangle. Entries without a `ref` count as having an empty one.
        const Json books = ledger();
        for (const Json &entry : books["cash_log"])
            count += entry.value("ref", "") == ref;
        return count;
    }
    /// Starts again on the same data with the clock `shiftMs` ahead.
    void restartLater(qint64 shiftMs)
    {
        // The shift counts from the real current time and not from the previous start, so two
        // calls do not add up. The option must be set before `restart`, and the client is asked
        // for a new token afterwards.
        sandbox.options.clockStartMs = QDateTime::currentMSecsSinceEpoch() + shiftMs;
        sandbox.restart();
        token = sandbox.client->idToken(kDemo, kPassword);
    }
};

TEST(SandboxMoneyBooks, SeededBooksReconcileAtStartAndAfterEveryAreaIsOpened)
{
    MoneyFixture f;
    // Checked before any area is opened, so a fault in the seed itself is told apart from one
    // added by the requests below.
    EXPECT_EQ(f.faults(), Json::array());
    // Opening the money and savings areas seeds and settles their records.
    for (const char *route : {"payment/deposits", "payment/withdrawals", "stock-order/dividends",
                              "savings/account?plan_id=All"})
        EXPECT_EQ(f.api("GET", QString::fromLatin1(route)).status, 200) << route;
    for (const char *uid : {"ref0000000000000000000005", "ref0000000000000000000006"}) {
        const Json books = f.client().get(QStringLiteral("/__sandbox/ledger?uid=") + uid).json();
        // The sum starts at zero, so an opening balance must itself be an entry in the log for
        // cash and log to agree.
        qint64 logged = 0;
        for (const Json &entry : books["cash_log"])
            logged += entry["amount"].get<qint64>();
        EXPECT_EQ(books["cash"].get<qint64>(), logged) << uid;
    }
    EXPECT_EQ(f.faults(), Json::array());
}

// The demo user's seeded filled orders are the trades of its seeded cash log, to the đồng.
TEST(SandboxMoneyBooks, SeededOrdersAreTheTradesOfTheSeededCashLog)
{
    MoneyFixture f;
    const Json orders =
        f.api("GET", QStringLiteral("stock-orders?page=1&limit=100&status=Filled&")).json()["data"];
    // Four orders fit in the page limit of 100, so `items` holds the complete set for the
    // comparison.
    ASSERT_EQ(orders["total"], 4);
    std::vector<qint64> traded;
    // Turned into cash movements to match the log's signs: a purchase takes money out and is
    // negative, a sale is positive.
    for (const Json &order : orders["items"])
        traded.push_back((order["order_buy_sell"] == "Buy" ? -1 : 1) *
                         order["total_value"].get<qint64>());
    std::vector<qint64> logged;
    const Json books = f.ledger();
    for (const Json &entry : books["cash_log"])
        if (entry["kind"] == "buy" || entry["kind"] == "sell")
            logged.push_back(entry["amount"].get<qint64>());
    std::reverse(logged.begin(), logged.end()); // the log is oldest first, the orders newest
    EXPECT_EQ(traded, logged);
    EXPECT_EQ(books["cash"], 200'000'000);
    EXPECT_EQ(f.faults(), Json::array());
}

TEST(SandboxMoneyBooks, DepositsBeyondOneTransferOrTheBalanceAreRefusedAndChangeNothing)
{
    MoneyFixture f;
    const qint64 cash = f.ledger()["cash"];
    // One đồng over the limit tests the boundary itself. The largest 64-bit value tests that the
    // check does not overflow before it refuses.
    for (const Json &amount :
         {Json(SandboxMoney::kMaximumDeposit + 1), Json(std::numeric_limits<qint64>::max())}) {
        const Reply refused = f.deposit(amount);
        EXPECT_EQ(refused.status, 400) << amount;
        EXPECT_EQ(refused.json()["data"], "Số tiền nạp tối đa là 100.000.000.000đ");
    }
    // A refused deposit must not leave a pending order that could be settled later.
    EXPECT_EQ(
        f.api("GET", QStringLiteral("payment/deposits?status=pending")).json()["data"]["total"], 0);

    // A balance near the top: the transfer that would wrap it fails instead.
    const qint64 top = std::numeric_limits<qint64>::max() - cash - 5;
    ASSERT_EQ(f.client()
                  .postJson(QStringLiteral("/__sandbox/ledger"),
                            Json{{"uid", test::kDemoUid}, {"amount", top}})
                  .status,
              200);
    const Reply created = f.deposit(SandboxMoney::kMaximumDeposit);
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id = created.json()["data"]["request_id"];
    // Settles the deposit at once instead of waiting for it to fall due. The request itself
    // answers 200 even though the transfer fails, so the outcome is read from the order's status
    // below.
    ASSERT_EQ(f.client()
                  .postJson(QStringLiteral("/__sandbox/money"),
                            Json{{"kind", "deposit"}, {"id", std::stoll(id)}})
                  .status,
              200);
    // Only the top-up has been added; the failed deposit leaves no trace in the cash.
    EXPECT_EQ(f.ledger()["cash"].get<qint64>(), cash + top);
    EXPECT_EQ(f.api("GET", QStringLiteral("payment/deposit-order/") + QString::fromStdString(id))
                  .json()["data"]["status"],
              "failed");
    EXPECT_EQ(f.faults(), Json::array());
}

TEST(SandboxMoneyBooks, TransfersPendingAtARestartCompleteAfterItOnce)
{
    MoneyFixture f;
    const qint64 cash = f.ledger()["cash"];
    const Reply deposit = f.deposit(300'000);
    ASSERT_EQ(deposit.status, 200);
    const std::string depositId = deposit.json()["data"]["request_id"];
    const Reply withdrawal = f.withdraw(f.confirmation(), 200'000);
    ASSERT_EQ(withdrawal.status, 200) << withdrawal.body.toStdString();
    const qint64 withdrawalId = withdrawal.json()["data"]["id"];
    // A pending withdrawal only reserves its amount. The cash entry follows when the payout
    // completes.
    EXPECT_EQ(f.ledger()["reserved_cash"], 200'000);

    // Both are due while the sandbox is down.
    f.restartLater(SandboxMoney::kPayoutMs + 60'000);
    EXPECT_EQ(
        f.api("GET", QStringLiteral("payment/deposit-order/") + QString::fromStdString(depositId))
            .json()["data"]["status"],
        "success");
    EXPECT_EQ(f.api("GET", QStringLiteral("payment/withdraw-order/%1").arg(withdrawalId))
                  .json()["data"]["status"],
              "success");
    // A second restart on the same data shows whether completed transfers are settled again, which
    // would double their ledger entries.
    f.restartLater(2 * SandboxMoney::kPayoutMs);
    const Json books = f.ledger();
    // Both transfers applied once: 300,000 in and 200,000 out leave 100,000 more than at the
    // start. A repeat would show here and in the entry counts below.
    EXPECT_EQ(books["cash"].get<qint64>(), cash + 300'000 - 200'000);
    EXPECT_EQ(books["reserved_cash"], 0);
    EXPECT_EQ(f.entriesOf("deposit:" + depositId), 1);
    EXPECT_EQ(f.entriesOf("withdraw:" + std::to_string(withdrawalId)), 1);
    EXPECT_EQ(f.faults(), Json::array());
}

TEST(SandboxMoneyBooks, AConfirmationMakesOneWithdrawalAndARefusalDoesNotSpendIt)
{
    MoneyFixture f;
    const qint64 cash = f.ledger()["cash"];
    // Both are made before either is used, so the second also shows that using one confirmation
    // does not end another.
    const QByteArray first = f.confirmation();
    const QByteArray second = f.confirmation();
    EXPECT_NE(first, second) << "two confirmations in one second are two";

    // One đồng more than the balance. The refusal must leave `first` usable, which the next
    // withdrawal relies on.
    const Reply refused = f.withdraw(first, cash + 1);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json()["data"], "Số tiền rút lớn hơn số dư khả dụng");
    const Reply made = f.withdraw(first, 150'000);
    ASSERT_EQ(made.status, 200) << made.body.toStdString();
    // The answer was lost: the same confirmation again answers the same withdrawal.
    const Reply again = f.withdraw(first, 150'000);
    ASSERT_EQ(again.status, 200) << again.body.toStdString();
    EXPECT_EQ(again.json()["data"]["id"], made.json()["data"]["id"]);
    // Same user and same balance but another confirmation, so this has to be a new withdrawal and
    // not a repeat of the earlier answer.
    const Reply other = f.withdraw(second, 50'000);
    ASSERT_EQ(other.status, 200) << other.body.toStdString();
    EXPECT_NE(other.json()["data"]["id"], made.json()["data"]["id"]);

    // Four requests leave two withdrawals, 150,000 and 50,000, since one was refused and one
    // repeated. That is also why 200,000 is reserved and not 350,000.
    EXPECT_EQ(
        f.api("GET", QStringLiteral("payment/withdrawals?status=pending")).json()["data"]["total"],
        2);
    EXPECT_EQ(f.ledger()["reserved_cash"], 200'000);
    EXPECT_EQ(f.faults(), Json::array());
}

TEST(SandboxMoneyBooks, APasswordChangeOrResetEndsTheConfirmationsGivenBeforeIt)
{
    MoneyFixture f;
    const QString identity = QStringLiteral("/identitytoolkit.googleapis.com/v1/");
    QString password = kPassword;
    // Each entry changes the password in its own way and returns the new one, so the loop below
    // can treat them alike. The lambdas capture by reference and read `f.token` when they are
    // called, not when the list is built.
    const std::vector<std::pair<const char *, std::function<QString()>>> ways = {
        {"change",
         [&] {
             // This way needs a valid sign-in token, whereas the reset below proves ownership with
             // a mailed code.
             const Reply changed = f.client().postJson(
                 identity + QStringLiteral("accounts:update"),
                 Json{{"idToken", f.token.toStdString()}, {"password", "Changed#2026"}});
             EXPECT_EQ(changed.status, 200) << changed.body.toStdString();
             return QStringLiteral("Changed#2026");
         }},
        {"reset",
         [&] {
             EXPECT_EQ(f.client()
                           .postJson(identity + QStringLiteral("accounts:sendOobCode"),
                                     Json{{"requestType", "PASSWORD_RESET"},
                                          {"email", kDemo.toStdString()}})
                           .status,
                       200);
             // The code comes from the same mailbox as the withdrawal codes, so the reset mail
             // must be the last one sent before this line.
             const Reply reset =
                 f.client().postJson(identity + QStringLiteral("accounts:resetPassword"),
                                     Json{{"oobCode", f.client().lastCode(kDemo).toStdString()},
                                          {"newPassword", "Reset#2026"}});
             EXPECT_EQ(reset.status, 200) << reset.body.toStdString();
             return QStringLiteral("Reset#2026");
         }},
    };
    // The passes build on each other: the second starts with the password and token that the first
    // left behind.
    for (const auto &[way, renew] : ways) {
        SCOPED_TRACE(way);
        // Obtained but not used before the password changes, so the refusal below cannot come from
        // an earlier use.
        const QByteArray before = f.confirmation();
        password = renew();
        const Reply ended = f.withdraw(before, 150'000);
        EXPECT_EQ(ended.status, 400);
        EXPECT_EQ(ended.json()["data"], "Mã xác thực không hợp lệ hoặc đã hết hạn");
        // Signs in with the new password before asking for another confirmation. The withdrawal
        // that follows shows that only the older confirmation ended, not the user's ability to
        // withdraw.
        f.token = f.client().idToken(kDemo, password);
        const Reply made = f.withdraw(f.confirmation(), 150'000);
        EXPECT_EQ(made.status, 200) << made.body.toStdString();
    }
    // One withdrawal of 150,000 succeeded in each of the two passes. The refused ones reserved
    // nothing.
    EXPECT_EQ(f.ledger()["reserved_cash"], 300'000);
    EXPECT_EQ(f.faults(), Json::array());
}

} // namespace
} // namespace tovra::sandbox::test::money_books
