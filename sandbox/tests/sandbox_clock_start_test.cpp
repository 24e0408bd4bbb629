#include "sandbox_test_client.h"
#include "sandbox_test_process.h"

#include <QDateTime>
#include <QProcess>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

void startSandbox(QProcess &process, const QString &clockStart)
{
    process.setProgram(QStringLiteral(TOVRA_SANDBOX_BINARY));
    process.setArguments({QStringLiteral("--port"), QStringLiteral("0"),
                          QStringLiteral("--ntp-port"), QStringLiteral("0"),
                          QStringLiteral("--test-controls"), QStringLiteral("--clock-start"),
                          clockStart});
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
    const qint64 start = QDateTime::fromString(QStringLiteral("2026-12-15T03:00:00Z"), Qt::ISODate)
                             .toMSecsSinceEpoch();
    const qint64 now = client.get(QStringLiteral("/__sandbox/clock")).json()["nowMs"].get<qint64>();
    EXPECT_GE(now, start);
    EXPECT_LT(now, start + 60'000);
    process.terminate();
    process.waitForFinished(5'000);
}

TEST(SandboxClockStart, ATimeWithoutItsOffsetOrNoTimeAtAllIsRefused)
{
    for (const char *refused :
         {"2026-12-15T10:00:00", "tomorrow morning", "2026-13-40T10:00:00Z"}) {
        QProcess process;
        startSandbox(process, QString::fromLatin1(refused));
        ASSERT_TRUE(process.waitForFinished(10'000)) << refused;
        EXPECT_EQ(process.exitCode(), 2) << refused;
    }
}

} // namespace
} // namespace tovra::sandbox::test
