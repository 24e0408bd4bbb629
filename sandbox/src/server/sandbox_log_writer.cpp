#include "sandbox_log_writer.h"

#include <QByteArray>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace tovra::sandbox {

namespace {

// How long lines gather before they are written, unless they fill a batch first.
constexpr std::chrono::milliseconds kGatherTime(20);
constexpr qsizetype kBatchBytes = 256 * 1024;

} // namespace

struct SandboxLogWriter::Private
{
    explicit Private(int file) : fd(file) {}

    const int fd;
    std::mutex mutex;
    /// Lines arrived, or the writer stops.
    std::condition_variable arrived;
    /// Room made for more lines.
    std::condition_variable drained;
    QStringList waiting;
    qsizetype waitingBytes = 0;
    bool stopping = false;
    std::thread thread;

    void run();
    void writeAll(const QByteArray &bytes) const;
};

void SandboxLogWriter::Private::run()
{
    for (;;) {
        QStringList lines;
        {
            std::unique_lock lock(mutex);
            arrived.wait(lock, [this] { return stopping || !waiting.isEmpty(); });
            // The lines of a moment go out in one write: one wake-up and one call each batch.
            arrived.wait_for(lock, kGatherTime,
                             [this] { return stopping || waitingBytes >= kBatchBytes; });
            if (waiting.isEmpty())
                return; // stopping, everything written
            lines.swap(waiting);
            waitingBytes = 0;
        }
        drained.notify_all();
        // Converted here rather than on the caller's thread: the answer goes out meanwhile.
        QByteArray bytes;
        for (const QString &line : std::as_const(lines)) {
            bytes += line.toUtf8();
            bytes += '\n';
        }
        writeAll(bytes);
    }
}

void SandboxLogWriter::Private::writeAll(const QByteArray &bytes) const
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return; // nowhere left to write the log: the server goes on without it
        at += written;
    }
}

SandboxLogWriter::SandboxLogWriter(int fd) : d(std::make_unique<Private>(fd))
{
    d->thread = std::thread([this] { d->run(); });
}

SandboxLogWriter::~SandboxLogWriter()
{
    {
        const std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->arrived.notify_all();
    d->thread.join();
}

void SandboxLogWriter::write(const QString &line)
{
    bool wake = false;
    {
        std::unique_lock lock(d->mutex);
        d->drained.wait(lock, [this] { return d->waitingBytes < kMaxWaitingBytes; });
        const qsizetype before = d->waitingBytes;
        d->waiting.append(line);
        d->waitingBytes += line.size() * qsizetype(sizeof(QChar));
        // The first line wakes the writer, a full batch ends its gathering; others wait for it.
        wake = d->waiting.size() == 1 || (before < kBatchBytes && d->waitingBytes >= kBatchBytes);
    }
    if (wake)
        d->arrived.notify_one();
}

} // namespace tovra::sandbox
