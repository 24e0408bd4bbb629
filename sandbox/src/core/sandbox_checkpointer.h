#pragma once

#include <QString>

#include <functional>
#include <memory>

struct sqlite3;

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
    /// The log holds `pages` pages after a commit on `committing`, on the committing thread.
    /// Under steady commits the thread's checkpoints never reach the log's end, so the log
    /// would never start over: past its bound the commit itself waits while the rest is copied
    /// and the file emptied.
    void logGrew(int pages, sqlite3 *committing);

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace tovra::sandbox
