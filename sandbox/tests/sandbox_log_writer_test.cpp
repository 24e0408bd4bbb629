#include "sandbox_log_writer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <poll.h>
#include <unistd.h>

namespace tovra::sandbox::test {
namespace {

/// What arrives at the read end of `fd` within `ms`, until `size` bytes are in.
QByteArray readFor(int fd, qsizetype size, int ms)
{
    QByteArray read;
    QElapsedTimer waited;
    waited.start();
    char chunk[4096];
    while (read.size() < size && waited.elapsed() < ms) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 50) <= 0)
            continue;
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0)
            break;
        read.append(chunk, got);
    }
    return read;
}

// Lines reach the file while the writer lives, in the order they were given, from any thread,
// each on its own line; the last ones before it goes are written too.
TEST(SandboxLogWriter, LinesReachTheFileInOrderWhileTheCallerGoesOn)
{
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    auto writer = std::make_unique<SandboxLogWriter>(pipe[1]);
    QByteArray expected;
    for (int i = 0; i < 2000; ++i) {
        const QString line = QStringLiteral("sandbox GET /line/%1 -> 200 Ngân hàng").arg(i);
        writer->write(line);
        expected += line.toUtf8() + '\n';
    }
    EXPECT_EQ(readFor(pipe[0], expected.size(), 5000), expected);

    writer->write(QStringLiteral("the last line"));
    writer.reset();
    EXPECT_EQ(readFor(pipe[0], 14, 1000), QByteArray("the last line\n"));
    ::close(pipe[0]);
    ::close(pipe[1]);
}

// The standalone sandbox writes each request's line to its error stream while it runs, and what
// is still waiting when it stops.
TEST(SandboxLogWriter, TheStandaloneSandboxLogsToItsErrorStream)
{
    QTemporaryDir data;
    QProcess sandbox;
    sandbox.setProgram(QStringLiteral(TOVRA_SANDBOX_BINARY));
    sandbox.setArguments({QStringLiteral("--port"), QStringLiteral("0"),
                          QStringLiteral("--ntp-port"), QStringLiteral("0"),
                          QStringLiteral("--data"), data.filePath(QStringLiteral("sandbox"))});
    sandbox.start();
    QByteArray output;
    const QRegularExpression listening(QStringLiteral(R"(listening on http://127\.0\.0\.1:(\d+))"));
    QRegularExpressionMatch match;
    while (!match.hasMatch() && sandbox.waitForReadyRead(10'000)) {
        output += sandbox.readAllStandardOutput();
        match = listening.match(QString::fromUtf8(output));
    }
    ASSERT_TRUE(match.hasMatch()) << output.toStdString();

    QTcpSocket client;
    const QByteArray port = match.captured(1).toLatin1();
    client.connectToHost(QHostAddress::LocalHost, quint16(port.toUInt()));
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("GET /mailbox HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\n\r\n");
    ASSERT_TRUE(client.waitForReadyRead(5000));
    QByteArray log;
    QElapsedTimer waited;
    waited.start();
    while (!log.contains("sandbox GET /mailbox (0 bytes) -> 200 (") && waited.elapsed() < 5000) {
        sandbox.waitForReadyRead(100);
        log += sandbox.readAllStandardError();
    }
    EXPECT_TRUE(log.contains("sandbox GET /mailbox (0 bytes) -> 200 (")) << log.toStdString();

    client.write("GET /mailbox?last=1 HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\n\r\n");
    ASSERT_TRUE(client.waitForReadyRead(5000));
    sandbox.terminate();
    ASSERT_TRUE(sandbox.waitForFinished(10'000));
    log += sandbox.readAllStandardError();
    EXPECT_TRUE(log.contains("sandbox GET /mailbox?last=1 ")) << log.toStdString();
}

} // namespace
} // namespace tovra::sandbox::test
