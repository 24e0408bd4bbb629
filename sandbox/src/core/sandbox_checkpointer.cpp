#include "sandbox_checkpointer.h"

#include <sqlite3.h>

#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tovra::sandbox {

namespace {

// As many pages as SQLite's own automatic checkpoint waits for.
constexpr int kCheckpointPages = 1000;
// Some 26 MB of 16 KiB pages: the most the log holds.
constexpr int kLogBoundPages = 1600;

} // namespace

struct SandboxCheckpointer::Private
{
    sqlite3 *db = nullptr;
    QString error;
    std::function<void()> checkpointed;
    std::mutex mutex;
    std::condition_variable wanted;
    std::condition_variable idle;
    bool due = false;
    bool running = false;
    bool stopping = false;
    std::thread thread;

    void run();
};

void SandboxCheckpointer::Private::run()
{
    for (;;) {
        {
            std::unique_lock lock(mutex);
            wanted.wait(lock, [this] { return stopping || due; });
            if (stopping)
                return; // the last connection to close checkpoints what is left
            due = false;
            running = true;
        }
        // Passive: commits go on meanwhile; what they add is copied at the next checkpoint.
        const int done =
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // The commits stay in the log, which grows until a checkpoint succeeds.
        if (done != SQLITE_OK && done != SQLITE_BUSY)
            qWarning("sandbox checkpoint failed: %s", sqlite3_errmsg(db));
        {
            const std::lock_guard lock(mutex);
            running = false;
        }
        idle.notify_all();
        if (checkpointed)
            checkpointed();
    }
}

SandboxCheckpointer::SandboxCheckpointer(const QString &file, std::function<void()> checkpointed)
    : d(std::make_unique<Private>())
{
    d->checkpointed = std::move(checkpointed);
    const int opened = sqlite3_open_v2(file.toUtf8().constData(), &d->db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The syncs of its checkpoints follow this connection's setting: the server's own.
    if (opened != SQLITE_OK ||
        sqlite3_exec(d->db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        d->error = QString::fromUtf8(sqlite3_errmsg(d->db));
        return;
    }
    d->thread = std::thread([this] { d->run(); });
}

SandboxCheckpointer::~SandboxCheckpointer()
{
    if (d->thread.joinable()) {
        {
            const std::lock_guard lock(d->mutex);
            d->stopping = true;
        }
        d->wanted.notify_one();
        d->thread.join();
    }
    sqlite3_close(d->db);
}

QString SandboxCheckpointer::errorString() const
{
    return d->error;
}

void SandboxCheckpointer::logGrew(int pages, sqlite3 *committing)
{
    if (pages >= kLogBoundPages) {
        // Held, so that the thread starts none meanwhile; the truncation needs the one lock.
        std::unique_lock lock(d->mutex);
        d->idle.wait(lock, [this] { return !d->running; });
        sqlite3_wal_checkpoint_v2(committing, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                  nullptr);
        d->due = false;
        return;
    }
    if (pages < kCheckpointPages)
        return;
    {
        const std::lock_guard lock(d->mutex);
        d->due = true;
    }
    d->wanted.notify_one();
}

} // namespace tovra::sandbox
