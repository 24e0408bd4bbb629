#include "sandbox_test_process.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {

QString waitForListening(QProcess &process, QByteArray &output)
{
    const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
    QRegularExpressionMatch match;
    while (!match.hasMatch() && process.waitForReadyRead(10'000)) {
        output += process.readAllStandardOutput();
        match = listening.match(QString::fromUtf8(output));
    }
    return match.captured(1);
}

SandboxProcess::SandboxProcess(const QString &dataDir, const QString &marketPaceMs,
                               bool tradingClock)
{
    process.setProgram(QStringLiteral(TOVRA_SANDBOX_BINARY));
    process.setArguments({QStringLiteral("--port"), QStringLiteral("0"),
                          QStringLiteral("--ntp-port"), QStringLiteral("0"),
                          QStringLiteral("--data"), dataDir, QStringLiteral("--test-controls"),
                          QStringLiteral("--market-pace-ms"), marketPaceMs});
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    QByteArray output;
    const QString address = waitForListening(process, output);
    EXPECT_FALSE(address.isEmpty()) << output.toStdString();
    client = std::make_unique<TestClient>(address);
    if (!tradingClock)
        return;
    const qint64 morning =
        QDateTime(QDate(2026, 12, 15), QTime(10, 0), QTimeZone(7 * 3600)).toMSecsSinceEpoch();
    (void)client->postJson(QStringLiteral("/__sandbox/clock"), Json{{"nowMs", morning}});
}

SandboxProcess::~SandboxProcess()
{
    stop();
}

void SandboxProcess::killHard()
{
    process.kill();
    process.waitForFinished(5'000);
}

void SandboxProcess::stop()
{
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        process.waitForFinished(5'000);
    }
}

void copyDataFolder(const QString &from, const QString &to)
{
    QDir source(from);
    for (const QString &name : source.entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            << name.toStdString();
    for (const QString &name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ASSERT_TRUE(QDir(to).mkdir(name));
        copyDataFolder(source.filePath(name), QDir(to).filePath(name));
    }
}

} // namespace tovra::sandbox::test
