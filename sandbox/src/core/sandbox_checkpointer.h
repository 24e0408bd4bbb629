#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace tovra::sandbox {

/// Copies the database's write-ahead log back into the database on a thread and connection of
/// its own, so that the syncs of a checkpoint never hold up a commit on the server thread.
/// Commits are as durable as before: each is in the log when its answer goes out, and a
/// checkpoint syncs the log before it copies and the database after, as the server's own
/// connection would.
class SandboxCheckpointer
{
public:
    /// Opens a second connection on `file`, whose journal is already a write-ahead log;
    /// `checkpointed` (tests) runs on the checkpointer's thread after each checkpoint.
    SandboxCheckpointer(const QString &file, std::function<void()> checkpointed);
    ~SandboxCheckpointer();
    SandboxCheckpointer(const SandboxCheckpointer &) = delete;
    SandboxCheckpointer &operator=(const SandboxCheckpointer &) = delete;

    /// Empty once the connection is open; else why not.
    [[nodiscard]] QString errorString() const;
    /// The log holds `pages` pages after a commit; any thread.
    void logGrew(int pages);

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace tovra::sandbox
