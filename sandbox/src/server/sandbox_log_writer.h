#pragma once

#include <QString>

#include <memory>

namespace tovra::sandbox {

/// Writes log lines to a file descriptor from a thread of its own, those of some 20 ms in one
/// write, so that no answer waits for the log's file. Lines keep their order; those still
/// waiting are written before the destructor returns. A caller waits only while more than
/// `kMaxWaitingBytes` are waiting (a log file slower than the lines come).
class SandboxLogWriter
{
public:
    static constexpr qsizetype kMaxWaitingBytes = 16 * 1024 * 1024;

    explicit SandboxLogWriter(int fd);
    ~SandboxLogWriter();
    SandboxLogWriter(const SandboxLogWriter &) = delete;
    SandboxLogWriter &operator=(const SandboxLogWriter &) = delete;

    /// Any thread.
    void write(const QString &line);

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace tovra::sandbox
