#pragma once

#include <QString>

#include <functional>
#include <memory>

struct sqlite3;

namespace tovra::sandbox {

/// A busy handler that tries again every tenth of a millisecond for some five seconds: the locks
/// another connection holds here last a few milliseconds at most, which SQLite's own handler,
/// sleeping a millisecond and then longer and longer, would round up many times over.
int sandboxShortBusyWait(void *, int tries);

/// Copies the database's write-ahead log back into the database on a thread and connection of
/// its own, so that the syncs of the bulk of a checkpoint never hold up a commit on the server
/// thread; only starting the log over, between two commits, copies and syncs the few pages
/// that came in meanwhile there. Commits are as durable as before: each is in the log when its
/// answer goes out, and a checkpoint syncs the log before it copies and the database after, as
/// the server's own connection would.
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
    /// Past some pages the thread copies them back; once it has, the next commit starts the log
    /// over, and past the log's bound the commit waits for the thread and then does so.
    void logGrew(int pages, sqlite3 *committing);

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace tovra::sandbox
