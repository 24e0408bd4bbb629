#include "sandbox_checkpointer.h"

#include <sqlite3.h>

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tovra::sandbox {

namespace {

// The log is copied back and started over from about here: some 6.5 MB of 16 KiB pages, so
// that what a checkpoint syncs stays a few milliseconds' work.
constexpr int kCheckpointPages = 400;
// Some 26 MB: past this the committing thread starts the log over itself, for the checkpoint
// thread has fallen behind.
constexpr int kLogBoundPages = 1600;
// A start-over holds commits back only while it copies what came in during the copy before it.
constexpr auto kBusyPause = std::chrono::microseconds(100);
constexpr int kBusyTries = 50'000; // some five seconds
// How long a start-over waits for the commit under way and then for the readers of the old log,
// holding commits back meanwhile: a reader that stays longer (a test reading the file) costs
// one start-over, not a commit timed out.
constexpr auto kStartOverPatience = std::chrono::milliseconds(50);
// A passive checkpoint slower than this tells of a disk busy with much else: its start-over,
// with syncs of its own, could then hold commits back for seconds, so it waits for a quicker
// round (or, far behind, the committing thread's own).
constexpr auto kQuickPassive = std::chrono::milliseconds(50);

} // namespace

int sandboxShortBusyWait(void *, int tries)
{
    if (tries >= kBusyTries)
        return 0;
    std::this_thread::sleep_for(kBusyPause);
    return 1;
}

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
    std::chrono::steady_clock::time_point patientUntil;
    std::thread thread;

    void run();
    static int busyWait(void *self, int tries);
};

int SandboxCheckpointer::Private::busyWait(void *self, int)
{
    if (std::chrono::steady_clock::now() >= static_cast<Private *>(self)->patientUntil)
        return 0;
    std::this_thread::sleep_for(kBusyPause);
    return 1;
}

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
        // Passive first: the slow syncs of the bulk of the log hold up no commit.
        const auto started = std::chrono::steady_clock::now();
        int done =
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        const bool quick = std::chrono::steady_clock::now() - started < kQuickPassive;
        // Then, holding commits back, what came in meanwhile, and the log starts over. Under
        // steady commits a passive checkpoint never reaches the log's end, so the log would
        // otherwise grow until the committing thread had to start it over itself. The file
        // keeps its size: cutting it back takes longer than writing over it.
        if (quick && (done == SQLITE_OK || done == SQLITE_BUSY)) {
            patientUntil = std::chrono::steady_clock::now() + kStartOverPatience;
            done =
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        }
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
    sqlite3_busy_handler(d->db, &Private::busyWait, d.get());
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
        // Rare: the checkpoint thread fell far behind (a machine busy with much else). Held,
        // so that the thread starts none meanwhile; the start-over needs the one lock.
        std::unique_lock lock(d->mutex);
        d->idle.wait(lock, [this] { return !d->running; });
        sqlite3_wal_checkpoint_v2(committing, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        d->due = false;
        return;
    }
    if (pages < kCheckpointPages)
        return;
    {
        const std::lock_guard lock(d->mutex);
        if (d->due)
            return;
        d->due = true;
    }
    d->wanted.notify_one();
}

} // namespace tovra::sandbox
