/*
 * Kills a sandbox process partway through a money-moving request, restarts it on the same data
 * folder and asks it whether its books still add up. A table of routes supplies the work. For one
 * route the test prepares a folder, then repeats the act on fresh copies of it, arming the stop
 * one write later each time until the process outlives the request. Preparation and act run in
 * different processes, so what the act needs must lie in the data folder. The stop is armed after
 * sign-in and any clock move, so their writes are not counted.
 */
#include "sandbox_jwt.h"
#include "sandbox_test_process.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace tovra::sandbox::test::money_crash {
namespace {

const QString kDemo = QStringLiteral("demo@tovra.vn");
const QString kPassword = QStringLiteral("Tovra@2026");

/// A signed-in sandbox: signing in writes too, so the token is had before the count starts.
struct Session
{
    // Borrowed from the SandboxProcess, so a Session must not outlive it. The test declares the
    // process first in the same scope.
    TestClient &client;
    QString dataDir;
    // Not fixed for the session's life: a preparation that moves the clock signs in again and
    // replaces it here, and later calls read the new one.
    QByteArray token;
};

/// What a route needs on the sandbox before it runs, and the request that runs it; `act`
/// answers the request's status, 0 when the process died under it. `later`, when given, moves
/// the clock on before the act (and signs in again, the token being too old then).
struct MoneyRoute
{
    const char *name;
    // Runs once per route, in a process that is stopped before the first act. Variables set here
    // do not reach `act`; files in the data folder do.
    std::function<void(Session &)> prepare;
    std::function<int(Session &)> act;
    // Milliseconds, 64-bit because the longest wait, 61 days, is 5,270,400,000 and does not fit in
    // 32 bits.
    qint64 laterMs = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoneyRoute. Without it a failing case would print the struct's raw bytes.
void PrintTo(const MoneyRoute &route, std::ostream *out)
{
    *out << route.name;
}

QByteArray demoToken(TestClient &client)
{
    return client.idToken(kDemo, kPassword);
}

int call(Session &session, const QByteArray &method, const char *route, const Json &body)
{
    return session.client.api(method, QString::fromLatin1(route), session.token, &body).status;
}

int control(Session &session, const char *path, const Json &body)
{
    return session.client.postJson(QString::fromLatin1(path), body).status;
}

/// An e-mail confirmation for a withdrawal, kept for the act.
void confirmWithdrawal(Session &session)
{
    TestClient &client = session.client;
    const Json none = Json::object();
    (void)client.api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), session.token, &none);
    // The code is read back from the sandbox, so the send request above has to come first.
    const Json check{{"otp", client.lastCode(kDemo).toStdString()}};
    const Json answer =
        client.api("POST", QStringLiteral("ekyc/v1/user/email/verify/otp"), session.token, &check)
            .json();
    // Written into the data folder so that copyDataFolder carries the confirmation into the copy
    // for each pass.
    QFile file(QDir(session.dataDir).filePath(QStringLiteral("confirmation.txt")));
    // A failed ASSERT returns from this function alone; the calling preparation goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(answer["data"].get<std::string>()));
}

int withdrawWithConfirmation(Session &session)
{
    QFile file(QDir(session.dataDir).filePath(QStringLiteral("confirmation.txt")));
    // -1 can match no HTTP status, so a missing confirmation fails the caller's check for 200.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const Json body{{"account_id", 1001}, {"amount", 2'000'000}};
    // The confirmation goes where the session token normally goes, so this request does not use
    // session.token.
    return session.client
        .api("POST", QStringLiteral("payment/withdraw-order"), file.readAll(), &body)
        .status;
}

/// The smart-OTP token that confirms an early withdrawal, signed with the data folder's key.
QByteArray transactionToken(const QString &dataDir)
{
    QFile key(QDir(dataDir).filePath(QStringLiteral("jwt.key")));
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(key.open(QIODevice::ReadOnly));
    // The key file holds hex text; it is trimmed and decoded to bytes before signing. The expiry
    // is 2,147,483,647 seconds, in January 2038, far enough ahead for the clock moves made here.
    return signJwt(Json{{"aud", "sandbox-transaction"},
                        {"sub", test::kDemoUid},
                        {"exp", std::numeric_limits<qint32>::max()}},
                   QByteArray::fromHex(key.readAll().trimmed()));
}

const Json kFixedTerm{{"savings_type", "FixedTerm"},
                      {"plan_id", "plan_2m"},
                      {"savings_amount", 3'000'000},
                      {"settlement_type", "NoRenew"}};

void registerFixedTerm(Session &session)
{
    ASSERT_EQ(call(session, "POST", "savings/account", kFixedTerm), 200);
}

int readSavings(Session &session)
{
    return session.client.api("GET", QStringLiteral("savings/account?plan_id=All"), session.token)
        .status;
}

// An entry added here becomes a test of its own. Its name ends up in the test's name, so it must
// be unique and use letters, digits and underscores.
const std::vector<MoneyRoute> &moneyRoutes()
{
    static const std::vector<MoneyRoute> routes{
        {"DepositCompletion",
         [](Session &session) {
             ASSERT_EQ(call(session, "POST", "payment/deposit-order", Json{{"amount", 700'000}}),
                       200);
         },
         [](Session &session) {
             return control(session, "/__sandbox/money",
                            Json{{"kind", "deposit"}, {"email", kDemo.toStdString()}});
         }},
        {"WithdrawalCreation", confirmWithdrawal, withdrawWithConfirmation},
        {"WithdrawalPayout",
         [](Session &session) {
             confirmWithdrawal(session);
             ASSERT_EQ(withdrawWithConfirmation(session), 200);
         },
         [](Session &session) {
             return control(session, "/__sandbox/money",
                            Json{{"kind", "withdraw"}, {"email", kDemo.toStdString()}});
         }},
        {"SavingsRegistration", [](Session &session) { (void)readSavings(session); },
         [](Session &session) { return call(session, "POST", "savings/account", kFixedTerm); }},
        {"SavingsEarlyWithdrawal", registerFixedTerm,
         [](Session &session) {
             // Reading the contracts settles them, which writes too.
             const Reply listed = session.client.api(
                 "GET", QStringLiteral("savings/account?plan_id=All"), session.token);
             // The stop can strike during this listing, which leaves no contract list to read.
             // Returning the status here keeps the next line from parsing a missing answer.
             if (listed.status != 200)
                 return listed.status;
             const std::string id = listed.json()["data"]["list_account"]["2M"].back()["id"];
             const Json body{{"amount", 1'000'000},
                             {"token", transactionToken(session.dataDir).toStdString()}};
             return session.client
                 .api("POST",
                      QStringLiteral("savings/account/%1/withdraw-early")
                          .arg(QString::fromStdString(id)),
                      session.token, &body)
                 .status;
         }},
        {"SavingsMaturity",
         [](Session &session) {
             // The flexible account pays nothing while switched off, so the months pass quietly.
             // It is switched off inside its window: 10:00 in Vietnam.
             const QDateTime vietnam =
                 QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(7 * 3600));
             // The next 10:00 strictly ahead: at 09:00 the shift is one hour, at 11:00 it is 23
             // hours, and at exactly 10:00 it is a full day.
             QDateTime morning(vietnam.date(), QTime(10, 0), vietnam.timeZone());
             if (morning <= vietnam)
                 morning = morning.addDays(1);
             ASSERT_EQ(
                 control(session, "/__sandbox/clock", Json{{"shiftMs", vietnam.msecsTo(morning)}}),
                 200);
             session.token = demoToken(session.client);
             ASSERT_EQ(call(session, "PUT", "savings/account",
                            Json{{"id", "svf_demo00000001"}, {"status", "Deactivate"}}),
                       200);
             registerFixedTerm(session);
         },
         readSavings, 61LL * 86'400'000},
        {"FlexibleSettlement", [](Session &session) { (void)readSavings(session); }, readSavings,
         3LL * 86'400'000},
        {"RightsRegistration",
         [](Session &session) {
             (void)session.client.api("GET", QStringLiteral("stock-order/dividends"),
                                      session.token);
         },
         [](Session &session) {
             return call(session, "POST", "stock-order/dividends",
                         Json{{"id", "dv-mwg-2026-rights"}, {"shares", 10}});
         }},
        {"ContestTransfer",
         [](Session &session) {
             ASSERT_EQ(
                 call(session, "POST", "portfolios/mxs", Json{{"cash_balance_amount", 5'000'000}}),
                 200);
         },
         [](Session &session) {
             return call(session, "POST", "portfolios/mxs/transfer",
                         Json{{"cash_balance_amount", 1'000'000}});
         }},
        {"VipSubscription", [](Session &) {},
         [](Session &session) {
             return call(session, "POST", "subscription", Json{{"plan_id", 2}});
         }},
    };
    return routes;
}

Json faultsOf(TestClient &client)
{
    return client.get(QStringLiteral("/__sandbox/books")).json()["faults"];
}

class SandboxMoneyCrash : public testing::TestWithParam<MoneyRoute>
{};

// Stopped before each of its writes in turn, a route leaves the books whole after the restart:
// every account's cash is its log, holds are open orders and pending withdrawals, contracts are
// what left the cash, each record has its ledger entry exactly when it is done.
TEST_P(SandboxMoneyCrash, BooksReconcileAfterAStopAtEveryWrite)
{
    const MoneyRoute &route = GetParam();
    QTemporaryDir prepared;
    {
        SandboxProcess sandbox(prepared.path(), QStringLiteral("0"), false);
        Session session{*sandbox.client, prepared.path(), demoToken(*sandbox.client)};
        route.prepare(session);
        // The starting books must be faultless, or a fault found later could not be laid to the
        // stop.
        ASSERT_EQ(faultsOf(*sandbox.client), Json::array());
        // Stopped before any copy is made, so no process is writing to the folder while it is
        // copied.
        sandbox.stop();
    }
    int stops = 0;
    // A route that writes three times dies in passes 1 to 3 and finishes in pass 4, which leaves
    // `stops` at 3. The bound keeps the loop finite.
    for (int write = 1; write < 60; ++write) {
        QTemporaryDir data;
        // A fresh copy per pass, so that the nth write is counted from the same state and not from
        // what an earlier stop left.
        copyDataFolder(prepared.path(), data.path());
        bool finished = false;
        {
            SandboxProcess sandbox(data.path(), QStringLiteral("0"), false);
            if (route.laterMs > 0)
                (void)sandbox.client->postJson(QStringLiteral("/__sandbox/clock"),
                                               Json{{"shiftMs", route.laterMs}});
            Session session{*sandbox.client, data.path(), demoToken(*sandbox.client)};
            ASSERT_EQ(control(session, "/__sandbox/crash", Json{{"writes", write}}), 200);
            const int status = route.act(session);
            // The connection can drop before the process is seen to have exited. This gives a
            // dying process up to 200 ms; a surviving one just lets the wait run out.
            sandbox.process.waitForFinished(200);
            finished = sandbox.process.state() == QProcess::Running;
            if (finished) {
                // The status is checked in the surviving pass alone, since a stopped process may
                // have given no answer.
                EXPECT_EQ(status, 200) << route.name;
                (void)control(session, "/__sandbox/crash", Json{{"writes", 0}});
                EXPECT_EQ(faultsOf(*sandbox.client), Json::array()) << route.name << " whole";
            }
        }
        if (finished)
            break;
        ++stops;
        // The first process went out of scope above, so this one has the folder to itself and
        // starts from what the stop left on disk.
        SandboxProcess restarted(data.path(), QStringLiteral("0"), false);
        EXPECT_EQ(faultsOf(*restarted.client), Json::array())
            << route.name << " stopped at write " << write;
    }
    // Also fails when arming the stop has no effect: the first pass would then finish and `stops`
    // would be 0.
    EXPECT_GT(stops, 1) << route.name << " writes at least twice";
}

INSTANTIATE_TEST_SUITE_P(MoneyRoutes, SandboxMoneyCrash, testing::ValuesIn(moneyRoutes()),
                         [](const testing::TestParamInfo<MoneyRoute> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tovra::sandbox::test::money_crash
