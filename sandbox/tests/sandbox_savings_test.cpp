/*
 * Exercises the savings routes against the account ledger: what the flexible plan shows after each
 * movement of money, what switching it off does, and at which hours that is allowed. The fixture
 * signs the demo user in on a sandbox with its own data folder and offers small readers for the
 * plan, the contracts, the balance and the ledger. Tests move the sandbox clock through it, which
 * also renews the token the later calls use. A separate test downloads the pictures of the savings
 * pages.
 */
#include "sandbox_test_client.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

namespace tovra::sandbox::test::savings {
namespace {

const QString kDemo = QStringLiteral("demo@tovra.vn");
const QString kPassword = QStringLiteral("Tovra@2026");
constexpr qint64 kDayMs = 86'400'000;

/// `time` of tomorrow in Vietnam, whatever the zone the test runs in.
qint64 vietnamTomorrowAt(QTime time)
{
    // A fixed offset of 25,200 seconds. The date is taken after the conversion, because at 18:00
    // UTC it is already 01:00 of the next day in Vietnam.
    const QTimeZone vietnam(7 * 3600);
    const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(vietnam).date();
    return QDateTime(today.addDays(1), time, vietnam).toMSecsSinceEpoch();
}

/// The demo user (an active flexible plan, cash 200,000,000 đ, one seeded contract).
struct SavingsFixture
{
    // Declared before the sandbox that stores in it, so the folder is created first and removed
    // last.
    QTemporaryDir data;
    SandboxFixture sandbox{data.path()};
    QByteArray token = sandbox.client->idToken(kDemo, kPassword);

    Reply api(const QByteArray &method, const QString &route, const Json *body = nullptr)
    {
        return sandbox.client->api(method, route, token, body);
    }
    /// Moves the clock (`key` "shiftMs" or "nowMs") and signs in again: the token ages with it.
    void setClock(const char *key, qint64 ms)
    {
        // An ASSERT in a helper returns from the helper alone: after a failure here the test goes
        // on with the old token.
        ASSERT_EQ(sandbox.client->postJson(QStringLiteral("/__sandbox/clock"), {{key, ms}}).status,
                  200);
        token = sandbox.client->idToken(kDemo, kPassword);
    }
    Json ledger()
    {
        return sandbox.client->get(QStringLiteral("/__sandbox/ledger?uid=") + test::kDemoUid)
            .json();
    }
    Json profile()
    {
        // The answer groups accounts by plan: the readers below take the flexible plan from "1D"
        // and the two-month contracts from "2M".
        const Reply reply = api("GET", QStringLiteral("savings/account?plan_id=All"));
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return reply.json()["data"]["list_account"];
    }
    qint64 flexible() { return profile()["1D"][0]["savings_amount"].get<qint64>(); }
    qint64 fixed()
    {
        qint64 sum = 0;
        // Kept in a variable on purpose: looping over profile()["2M"] directly would hold a
        // reference into a temporary that is already destroyed.
        const Json lists = profile();
        for (const Json &contract : lists["2M"])
            sum += contract["savings_amount"].get<qint64>();
        return sum;
    }
    qint64 balance() { return api("GET", QStringLiteral("balances")).json()["data"]["amount"]; }
    int switchTo(const char *status)
    {
        // The id is the seeded flexible plan of the demo user, so this works for that user's token
        // only.
        const Json body{{"id", "svf_demo00000001"}, {"status", status}};
        return api("PUT", QStringLiteral("savings/account"), &body).status;
    }
    Json faults()
    {
        // The server's own check of its books; an empty array means it found nothing wrong.
        return sandbox.client->get(QStringLiteral("/__sandbox/books")).json()["faults"];
    }
};

// The flexible figure is the cash the plan counts: every movement of the cash moves it, and the
// savings total never reads above what the account holds.
// The savings pages' banners and pictures are in the shared storage, as pictures a signed-in
// user downloads with their token.
TEST(SandboxSavings, TheSavingsPicturesAreStored)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const struct
    {
        const char *name;
        const char *type;
        // The first bytes the download must have, so that a text error page under an image type
        // does not pass. The hex escape ends before the P, which is not a hex digit.
        const char *starts;
    } pictures[] = {
        {"public/saving/saving_fixed_bg.png", "image/png", "\x89PNG"},
        {"public/saving/saving_flexi_bg.png", "image/png", "\x89PNG"},
        {"public/saving/pig_white.svg", "image/svg+xml", "<svg"},
        {"public/saving/bank.svg", "image/svg+xml", "<svg"},
        {"public/saving/tutorial.svg", "image/svg+xml", "<svg"},
    };
    for (const auto &picture : pictures) {
        SCOPED_TRACE(picture.name);
        // Encoding turns the slashes into %2F, so the whole object name is one path segment, as in
        // public%2Fsaving%2Fbank.svg.
        const QString object =
            QStringLiteral("/v0/b/tovra.appspot.com/o/") +
            QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(picture.name)));
        const Reply metadata = f.client->get(object, token);
        ASSERT_EQ(metadata.status, 200) << metadata.body.toStdString();
        EXPECT_EQ(metadata.json()["contentType"], picture.type);
        // No authorization header this time: the download token from the metadata is what opens
        // the address.
        const Reply image = f.client->get(
            object + QStringLiteral("?alt=media&token=") +
            QString::fromStdString(metadata.json()["downloadTokens"].get<std::string>()));
        ASSERT_EQ(image.status, 200);
        EXPECT_TRUE(image.body.startsWith(picture.starts));
    }
}

TEST(SandboxSavings, TheFlexibleBalanceFollowsTheLedger)
{
    SavingsFixture f;
    // Holds the views of one account against each other: the plan must show cash less reserved
    // cash, and the balance must show the whole cash. It is called after each movement, and the
    // step name tells which one broke the match.
    const auto expectReconciled = [&f](const char *step) {
        const Json books = f.ledger();
        const qint64 freeCash = books["cash"].get<qint64>() - books["reserved_cash"].get<qint64>();
        EXPECT_EQ(f.flexible(), freeCash) << step;
        EXPECT_EQ(f.balance(), books["cash"].get<qint64>()) << step;
        // Total assets count the cash and the contracts; the flexible plan is inside the cash.
        EXPECT_LE(f.flexible() + f.fixed(), f.balance() + f.fixed()) << step;
        EXPECT_EQ(f.faults(), Json::array()) << step;
    };
    expectReconciled("seeded");
    const qint64 start = f.flexible();

    const Json contract{{"savings_type", "FixedTerm"},
                        {"plan_id", "plan_2m"},
                        {"settlement_type", "NoRenew"},
                        {"savings_amount", 20'000'000}};
    ASSERT_EQ(f.api("POST", QStringLiteral("savings/account"), &contract).status, 200);
    EXPECT_EQ(f.flexible(), start - 20'000'000);
    // The seeded contract of 20,000,000 plus the new one of the same amount.
    EXPECT_EQ(f.fixed(), 40'000'000);
    expectReconciled("contract");

    ASSERT_EQ(f.sandbox.client
                  ->postJson(QStringLiteral("/__sandbox/ledger"),
                             Json{{"uid", test::kDemoUid}, {"amount", 7'000'000}})
                  .status,
              200);
    // Start less 20,000,000 for the contract plus 7,000,000 added through the ledger control gives
    // start less 13,000,000.
    EXPECT_EQ(f.flexible(), start - 13'000'000);
    expectReconciled("deposit");

    const Json none = Json::object();
    (void)f.api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), &none);
    const Json check{{"otp", f.sandbox.client->lastCode(kDemo).toStdString()}};
    const Reply verified = f.api("POST", QStringLiteral("ekyc/v1/user/email/verify/otp"), &check);
    ASSERT_EQ(verified.status, 200) << verified.body.toStdString();
    const Json withdrawal{{"account_id", 1001}, {"amount", 3'000'000}};
    // Bypasses the fixture's api helper, which would send the sign-in token; the withdrawal needs
    // the token returned by the code check.
    const Reply withdrawn = f.sandbox.client->api(
        "POST", QStringLiteral("payment/withdraw-order"),
        QByteArray::fromStdString(verified.json()["data"].get<std::string>()), &withdrawal);
    ASSERT_EQ(withdrawn.status, 200) << withdrawn.body.toStdString();
    // Another 3,000,000 less than the start less 13,000,000 reached above.
    EXPECT_EQ(f.flexible(), start - 16'000'000);
    expectReconciled("withdrawal");

    // A day later the day's interest has joined the cash, and the plan counts it.
    f.setClock("shiftMs", kDayMs);
    // Asks just for growth, so the test does not depend on the interest rate or its rounding.
    EXPECT_GT(f.flexible(), start - 16'000'000);
    expectReconciled("interest");
}

TEST(SandboxSavings, APlanSwitchedOffCountsNothingUntilSwitchedOn)
{
    SavingsFixture f;
    // 10:05 lies inside the hours in which switching off is accepted; at the real time of day the
    // test could be refused.
    f.setClock("nowMs", vietnamTomorrowAt(QTime(10, 5)));
    const qint64 counted = f.flexible();
    ASSERT_GT(counted, 0);
    ASSERT_EQ(f.switchTo("Deactivate"), 200);
    // Switching off changes what the plan counts, not the money: the balance on the next line
    // still equals the ledger's cash.
    EXPECT_EQ(f.flexible(), 0);
    EXPECT_EQ(f.balance(), f.ledger()["cash"].get<qint64>());
    ASSERT_EQ(f.switchTo("Activate"), 200);
    EXPECT_GE(f.flexible(), counted);
    EXPECT_EQ(f.faults(), Json::array());
}

// Switching off and unsubscribing are judged by the window document in Vietnam time, strictly
// inside its ends; switching on is always open.
TEST(SandboxSavings, SwitchingOffIsRefusedOutsideTheVietnamWindow)
{
    SavingsFixture f;
    // One second before the window opens at 8:45. Both ways of leaving the plan are refused, while
    // switching on is accepted even though the plan is already on.
    f.setClock("nowMs", vietnamTomorrowAt(QTime(8, 44, 59)));
    EXPECT_EQ(f.switchTo("Deactivate"), 400);
    EXPECT_EQ(f.switchTo("Unsubscribe"), 400);
    EXPECT_EQ(f.switchTo("Activate"), 200);
    f.setClock("nowMs", vietnamTomorrowAt(QTime(8, 45, 1)));
    EXPECT_EQ(f.switchTo("Deactivate"), 200);
    // The plan has to be on again, or the refusal at the end would have no active plan to leave
    // unchanged.
    ASSERT_EQ(f.switchTo("Activate"), 200);
    // Exactly the closing time, which already counts as outside.
    f.setClock("nowMs", vietnamTomorrowAt(QTime(15, 30)));
    const Json late{{"id", "svf_demo00000001"}, {"status", "Deactivate"}};
    const Reply refused = f.api("PUT", QStringLiteral("savings/account"), &late);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json()["data"], "Bạn chỉ có thể tắt tích lũy trong khoảng từ 8g45 đến 15g30");
    // The refusal must leave the plan as it was, not just answer 400.
    EXPECT_EQ(f.profile()["1D"][0]["status"], "Activate");
}

} // namespace
} // namespace tovra::sandbox::test::savings
