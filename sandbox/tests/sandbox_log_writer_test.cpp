#include "sandbox_log_writer.h"

#include <QByteArray>
#include <QElapsedTimer>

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

} // namespace
} // namespace tovra::sandbox::test
