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
// that what the start-over has left to copy and sync stays a few milliseconds' work.
constexpr int kCheckpointPages = 400;
// Some 26 MB: past this the commit starts the log over whatever it waits for, for the
// checkpoint thread has fallen behind.
constexpr int kLogBoundPages = 1600;
// A start-over holds commits back only while it copies what came in during the copy before it.
constexpr auto kBusyPause = std::chrono::microseconds(100);
constexpr int kBusyTries = 50'000; // some five seconds
// How long a start-over waits for the readers of the old log: one that stays longer (a test
// reading the file) costs one start-over, not a commit held up for seconds.
constexpr auto kStartOverPatience = std::chrono::milliseconds(50);
// A passive checkpoint slower than this tells of a disk busy with much else: the syncs of a
// start-over could then hold the server up as long, so it waits for a quicker round (or, far
// behind, the log's bound).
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
    /// The last passive checkpoint copied the log as it then was, quickly: what is left is
    /// what came in meanwhile.
    bool caughtUp = false;
    std::chrono::steady_clock::time_point patientUntil;
    std::thread thread;

    void run();
    /// On the committing connection: copies what is left and starts the log over.
    void startOver(sqlite3 *committing, bool patient);
    static int impatientBusyWait(void *self, int tries);
};

int SandboxCheckpointer::Private::impatientBusyWait(void *self, int)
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
        // Passive: commits go on meanwhile, and the slow syncs of the bulk of the log hold
        // none of them up.
        const auto started = std::chrono::steady_clock::now();
        const int done =
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        const bool quick = std::chrono::steady_clock::now() - started < kQuickPassive;
        // The commits stay in the log, which grows until a checkpoint succeeds.
        if (done != SQLITE_OK && done != SQLITE_BUSY)
            qWarning("sandbox checkpoint failed: %s", sqlite3_errmsg(db));
        {
            const std::lock_guard lock(mutex);
            running = false;
            caughtUp = done == SQLITE_OK && quick;
        }
        idle.notify_all();
        if (checkpointed)
            checkpointed();
    }
}

void SandboxCheckpointer::Private::startOver(sqlite3 *committing, bool patient)
{
    // Under steady commits a passive checkpoint never reaches the log's end, so the log would
    // never start over. The committing connection does it, between its commits: started over
    // by another connection, the log would leave a transaction of this one that read before
    // the start-over and writes after it refused at once. The file keeps its size: cutting
    // it back takes longer than writing over it.
    if (!patient) {
        patientUntil = std::chrono::steady_clock::now() + kStartOverPatience;
        sqlite3_busy_handler(committing, &Private::impatientBusyWait, this);
    }
    sqlite3_wal_checkpoint_v2(committing, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    if (!patient)
        sqlite3_busy_handler(committing, &sandboxShortBusyWait, nullptr);
    caughtUp = false;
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
    if (pages < kCheckpointPages)
        return;
    std::unique_lock lock(d->mutex);
    if (pages >= kLogBoundPages) {
        // Rare: the checkpoint thread fell far behind (a machine busy with much else). Held,
        // so that the thread starts none meanwhile; the start-over needs the one lock.
        d->idle.wait(lock, [this] { return !d->running; });
        d->startOver(committing, true);
        d->due = false;
        return;
    }
    if (d->running || d->due)
        return;
    if (d->caughtUp) {
        // Held as above; the thread is idle.
        d->startOver(committing, false);
        return;
    }
    d->due = true;
    lock.unlock();
    d->wanted.notify_one();
}

} // namespace tovra::sandbox
