/*
 * Checks where the sandbox's clock starts, that it runs on, and that it survives a restart. Most
 * tests run the sandbox binary as a child process, read its address from its output and ask its
 * clock route for the time. The last one goes through SandboxFixture instead, changing its options
 * and restarting it. A data folder carries the clock and pending transfers from one run to the
 * next, so each run must have ended before another opens the same folder.
 */
#include "sandbox_money.h"
#include "sandbox_test_client.h"
#include "sandbox_test_process.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

// Returns as soon as the start is asked for. The caller must still wait, for the address or for
// the exit. Port 0 lets the system choose free ports, which is why the address has to be read from
// the output.
void startSandbox(QProcess &process, const QString &clockStart, const QString &dataDir = {})
{
    process.setProgram(QStringLiteral(TOVRA_SANDBOX_BINARY));
    QStringList arguments = {QStringLiteral("--port"),
                             QStringLiteral("0"),
                             QStringLiteral("--ntp-port"),
                             QStringLiteral("0"),
                             QStringLiteral("--test-controls"),
                             QStringLiteral("--clock-start"),
                             clockStart};
    if (!dataDir.isEmpty())
        arguments << QStringLiteral("--data") << dataDir;
    process.setArguments(arguments);
    // Errors go straight to the test's own log, while standard output stays with QProcess for the
    // caller to read.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
}

TEST(SandboxClockStart, TheClockStartsAtTheGivenTimeAndRunsOn)
{
    QProcess process;
    startSandbox(process, QStringLiteral("2026-12-15T10:00:00+07:00"));
    QByteArray output;
    const QString address = waitForListening(process, output);
    ASSERT_FALSE(address.isEmpty()) << output.toStdString();
    TestClient client(address);
    // The same instant as the argument above: 10:00 at +07:00 is 03:00 UTC.
    const qint64 start = QDateTime::fromString(QStringLiteral("2026-12-15T03:00:00Z"), Qt::ISODate)
                             .toMSecsSinceEpoch();
    const qint64 now = client.get(QStringLiteral("/__sandbox/clock")).json()["nowMs"].get<qint64>();
    EXPECT_GE(now, start);
    // The clock has been running since the start, so the minute leaves room for a slow launch.
    EXPECT_LT(now, start + 60'000);
    process.terminate();
    process.waitForFinished(5'000);
}

TEST(SandboxClockStart, ATimeWithoutItsOffsetOrNoTimeAtAllIsRefused)
{
    // In turn: a time with no offset, words, and month 13 with day 40.
    for (const char *refused :
         {"2026-12-15T10:00:00", "tomorrow morning", "2026-13-40T10:00:00Z"}) {
        QProcess process;
        startSandbox(process, QString::fromLatin1(refused));
        // A sandbox that took the value would go on serving, and this wait would run out.
        ASSERT_TRUE(process.waitForFinished(10'000)) << refused;
        EXPECT_EQ(process.exitCode(), 2) << refused;
    }
}

TEST(SandboxClockStart, ADataFolderGoesOnFromWhereItsClockStoppedAndANewOneStartsAtTheStart)
{
    // One folder serves three runs: 3 days are added and the first is stopped, 1 day is added and
    // the second is killed, and the third must stand at 4 days past the start.
    QTemporaryDir data;
    const QString at = QStringLiteral("2026-12-15T10:00:00+07:00");
    const qint64 start = QDateTime::fromString(at, Qt::ISODate).toMSecsSinceEpoch();
    constexpr qint64 kDay = 86'400'000;
    const auto nowOf = [](TestClient &client) {
        return client.get(QStringLiteral("/__sandbox/clock")).json()["nowMs"].get<qint64>();
    };
    {
        QProcess process;
        startSandbox(process, at, data.path());
        QByteArray output;
        TestClient client(waitForListening(process, output));
        client.shiftClock(3 * kDay);
        process.terminate();
        ASSERT_TRUE(process.waitForFinished(10'000));
    }
    {
        QProcess process;
        startSandbox(process, at, data.path());
        QByteArray output;
        TestClient client(waitForListening(process, output));
        EXPECT_GE(nowOf(client), start + 3 * kDay) << "a stop and a start";
        // The condition waited on below is never true, so the wait lasts its whole 1.5 seconds and
        // gives the running sandbox time to store the shifted clock.
        client.shiftClock(kDay);
        // Killed outright, it keeps what it kept last, a moment before.
        (void)waitUntil([] { return false; }, 1'500);
        // Unlike terminate, this leaves the process no chance to save anything on its way out.
        process.kill();
        ASSERT_TRUE(process.waitForFinished(10'000));
    }
    {
        QProcess process;
        startSandbox(process, at, data.path());
        QByteArray output;
        TestClient client(waitForListening(process, output));
        const qint64 now = nowOf(client);
        EXPECT_GE(now, start + 4 * kDay) << "a kill and a start";
        EXPECT_LT(now, start + 4 * kDay + 60'000);
        process.terminate();
        process.waitForFinished(10'000);
    }
    // The same start time with an empty folder gives the start again, so the 4 days came from the
    // folder and not from the argument.
    QTemporaryDir fresh;
    QProcess process;
    startSandbox(process, at, fresh.path());
    QByteArray output;
    TestClient client(waitForListening(process, output));
    const qint64 now = nowOf(client);
    EXPECT_GE(now, start);
    EXPECT_LT(now, start + 60'000);
    process.terminate();
    process.waitForFinished(10'000);
}

TEST(SandboxClock, ATransferDueWeeksAheadOfTheClockWaitsAndFallsDueWhenTheClockGetsThere)
{
    // 30 days are 2,592,000,000 ms, above the 2,147,483,647 a 32-bit int holds. The LL suffix
    // keeps the product itself from overflowing.
    constexpr qint64 kWeeks = 30LL * 86'400'000; // beyond what an event-loop timer holds
    QTemporaryDir data;
    SandboxFixture f(data.path());
    // The new option takes effect with the restart that follows.
    f.options.clockStartMs = QDateTime::currentMSecsSinceEpoch() + kWeeks;
    f.restart();
    const QString email = QStringLiteral("demo@tovra.vn");
    const QString password = QStringLiteral("Tovra@2026");
    const Json amount{{"amount", 300'000}};
    const Reply deposit = f.client->api("POST", QStringLiteral("payment/deposit-order"),
                                        f.client->idToken(email, password), &amount);
    ASSERT_EQ(deposit.status, 200) << deposit.body.toStdString();
    const QString route = QStringLiteral("payment/deposit-order/") +
                          QString::fromStdString(deposit.json()["data"]["request_id"]);
    // Set back to the machine's time and started there: the deposit is due weeks on.
    f.client->shiftClock(-kWeeks);
    f.options.clockStartMs.reset();
    f.restart();
    QByteArray token = f.client->idToken(email, password);
    // Captures the token by reference, so the sign-in after the next shift is used without
    // building the lambda again.
    const auto status = [&] { return f.client->api("GET", route, token).json()["data"]["status"]; };
    EXPECT_EQ(status(), "pending");
    // Twice the transfer time on top of the weeks, to land past the due moment and not right on
    // it.
    f.client->shiftClock(kWeeks + 2 * SandboxMoney::kTransferMs);
    token = f.client->idToken(email, password);
    // Polled, since the transfer may settle a little after the clock has jumped.
    EXPECT_TRUE(waitUntil([&] { return status() == "success"; }, 5'000));
}

} // namespace
} // namespace tovra::sandbox::test
