/*
 * Repeats requests that carry an idempotency-key header and checks that the repeat gets the kept
 * answer and does not act a second time. Deposits go through one keyed sender and are counted from
 * the server's own list, so a test takes a count, acts, and compares it with a later count. The
 * fixture tests each talk to a fresh sandbox object. The crash test runs the server as a separate
 * process instead, since it has to die and start again on the same data folder.
 */
#include "sandbox_test_client.h"
#include "sandbox_test_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovra::sandbox::test::request_replay {
namespace {

const QString kPassword = QStringLiteral("Tovra@2026");
const QString kDemo = QStringLiteral("demo@tovra.vn");
const QString kNew = QStringLiteral("new@tovra.vn");

// Sends the body with the bearer token and the key as headers. The token is a parameter because a
// withdrawal is sent with its confirmation token, not the sign-in one.
Reply sendKeyed(TestClient &client, const QByteArray &method, const QString &route,
                const QByteArray &token, const Json &body, const QByteArray &key)
{
    return client.send(method, QStringLiteral("/api/") + route, json::writeBytes(body),
                       {{"authorization", "Bearer " + token},
                        {"content-type", "application/json"},
                        {"idempotency-key", key}});
}

Reply deposit(TestClient &client, const QByteArray &token, qint64 amount, const QByteArray &key)
{
    return sendKeyed(client, "POST", QStringLiteral("payment/deposit-order"), token,
                     Json{{"amount", amount}}, key);
}

// Reads the listing's total field, not its number of rows, so the limit of 100 does not cap the
// count. An answer without a total gives -1, which is distinct from a user with 0 deposits.
qint64 depositsOf(TestClient &client, const QByteArray &token)
{
    const Reply listed = client.api("GET", QStringLiteral("payment/deposits?limit=100"), token);
    EXPECT_EQ(listed.status, 200) << listed.body.toStdString();
    return listed.json()["data"].value("total", qint64(-1));
}

class RequestReplay : public testing::Test
{
protected:
    // Members are initialised in this order: the client refers into the sandbox, and the sign-in
    // uses the client.
    SandboxFixture sandbox;
    TestClient &client = *sandbox.client;
    QByteArray demo = client.idToken(kDemo, kPassword);
};

TEST_F(RequestReplay, ARepeatedKeyGetsTheFirstAnswerAndMovesNothingAgain)
{
    const qint64 before = depositsOf(client, demo);
    const Reply first = deposit(client, demo, 700'000, "dep-1");
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    // Even another amount: the key names the action, whatever the repeat carries.
    const Reply again = deposit(client, demo, 900'000, "dep-1");
    EXPECT_EQ(again.status, 200);
    // Byte equality, not just a second 200: the repeat asked for 900,000 and must still get the
    // answer made for 700,000.
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(depositsOf(client, demo), before + 1);

    // A new key is a new action; no key at all is as before.
    EXPECT_EQ(deposit(client, demo, 700'000, "dep-2").status, 200);
    const Json body{{"amount", 700'000}};
    EXPECT_EQ(client.api("POST", QStringLiteral("payment/deposit-order"), demo, &body).status, 200);
    // Three deposits since the start: dep-1 once, dep-2 once, and the one sent without a key. The
    // repeat of dep-1 adds nothing.
    EXPECT_EQ(depositsOf(client, demo), before + 3);
}

TEST_F(RequestReplay, KeysBelongToTheirUserAndToOneRequest)
{
    const QByteArray other = client.idToken(kNew, kPassword);
    const qint64 otherBefore = depositsOf(client, other);
    const Reply mine = deposit(client, demo, 700'000, "shared");
    const Reply theirs = deposit(client, other, 800'000, "shared");
    ASSERT_EQ(mine.status, 200);
    ASSERT_EQ(theirs.status, 200) << theirs.body.toStdString();
    // The same key text from two users makes two deposits, so the second user must not be handed
    // the first one's answer.
    EXPECT_NE(theirs.body, mine.body);
    EXPECT_EQ(depositsOf(client, other), otherBefore + 1);

    // The key already stands for this user's deposit. On another route it is refused with 422,
    // neither answered with the deposit nor run as a savings request.
    const Reply elsewhere = sendKeyed(client, "POST", QStringLiteral("savings/account"), demo,
                                      Json::object(), "shared");
    EXPECT_EQ(elsewhere.status, 422);
    EXPECT_EQ(elsewhere.json()["data"], "Mã yêu cầu này đã được dùng cho một yêu cầu khác.");
}

TEST_F(RequestReplay, ARefusalIsNotKeptSoTheSameKeyMayTryAgain)
{
    const qint64 before = depositsOf(client, demo);
    // An amount of 1 is refused, and that 400 must not be stored under the key. Otherwise the
    // corrected 700,000 below would get the refusal back.
    EXPECT_EQ(deposit(client, demo, 1, "dep-small").status, 400);
    const Reply corrected = deposit(client, demo, 700'000, "dep-small");
    EXPECT_EQ(corrected.status, 200) << corrected.body.toStdString();
    EXPECT_EQ(depositsOf(client, demo), before + 1);
}

// The withdrawal's own confirmation makes one withdrawal per token; the key holds across a new
// confirmation too, as when the person confirms again after an answer that never came.
TEST_F(RequestReplay, AWithdrawalRepeatedWithANewConfirmationIsMadeOnce)
{
    // Has a code sent by email, reads it back through the client and exchanges it for a token.
    // Each call runs the whole exchange, so the two withdrawals below carry separate
    // confirmations.
    const auto confirmation = [this] {
        const Json none = Json::object();
        (void)client.api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), demo, &none);
        const Json check{{"otp", client.lastCode(kDemo).toStdString()}};
        const Reply reply =
            client.api("POST", QStringLiteral("ekyc/v1/user/email/verify/otp"), demo, &check);
        return QByteArray::fromStdString(reply.json()["data"].get<std::string>());
    };
    const Json body{{"account_id", 1001}, {"amount", 2'000'000}};
    const auto withdrawals = [this] {
        return client.api("GET", QStringLiteral("payment/withdrawals?limit=100"), demo)
            .json()["data"]
            .value("total", qint64(-1));
    };
    const qint64 before = withdrawals();
    const Reply first = sendKeyed(client, "POST", QStringLiteral("payment/withdraw-order"),
                                  confirmation(), body, "wd-1");
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    // Key and body are as before but the authorization is new, so the repeat has to be recognised
    // by its user and key, not by its token.
    const Reply again = sendKeyed(client, "POST", QStringLiteral("payment/withdraw-order"),
                                  confirmation(), body, "wd-1");
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(withdrawals(), before + 1);
}

// Stopped before any of its writes, a keyed deposit has either not happened, and the repeat
// makes it, or happened with its answer kept, and the repeat only answers.
TEST(RequestReplayCrash, AStopAtAnyWriteLeavesOneDepositAfterTheRepeat)
{
    int stops = 0;
    // Each round moves the stop one write later, until a deposit gets through with the server
    // still running. If a deposit took 3 writes, rounds 1 to 3 would stop and round 4 would end
    // the loop. The bound of 40 keeps the loop finite.
    for (int write = 1; write < 40; ++write) {
        // A new folder for each round, so the key dep-crash is unused and the count does not carry
        // over from the round before.
        QTemporaryDir data;
        qint64 before = 0;
        bool finished = false;
        {
            // The inner block ends this object's life before the restarted process opens the same
            // folder.
            SandboxProcess sandbox(data.path(), QStringLiteral("0"), false);
            const QByteArray token = sandbox.client->idToken(kDemo, kPassword);
            before = depositsOf(*sandbox.client, token);
            ASSERT_EQ(sandbox.client
                          ->postJson(QStringLiteral("/__sandbox/crash"), Json{{"writes", write}})
                          .status,
                      200);
            (void)deposit(*sandbox.client, token, 700'000, "dep-crash");
            // Waits up to 200 ms for the process to exit. The deposit's own reply is ignored,
            // because a process that stopped midway may not have answered; the process state
            // decides instead.
            sandbox.process.waitForFinished(200);
            finished = sandbox.process.state() == QProcess::Running;
            if (finished)
                (void)sandbox.client->postJson(QStringLiteral("/__sandbox/crash"),
                                               Json{{"writes", 0}});
        }
        if (finished)
            break;
        ++stops;
        SandboxProcess restarted(data.path(), QStringLiteral("0"), false);
        const QByteArray token = restarted.client->idToken(kDemo, kPassword);
        // The first send either makes the deposit or fetches its kept answer, depending on where
        // the stop fell. The second must find a kept answer. Both ways the total is one more than
        // before.
        EXPECT_EQ(deposit(*restarted.client, token, 700'000, "dep-crash").status, 200);
        EXPECT_EQ(deposit(*restarted.client, token, 700'000, "dep-crash").status, 200);
        EXPECT_EQ(depositsOf(*restarted.client, token), before + 1) << "stopped at write " << write;
    }
    // Keeps the test from passing emptily: if the crash control did nothing, the first round would
    // finish, the loop would break with 0 stops and none of the checks after a restart would run.
    EXPECT_GT(stops, 1);
}

} // namespace
} // namespace tovra::sandbox::test::request_replay
