#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tovra::sandbox {

/// What one client may hold of the server. Storage uploads fit `maxUploadBytes`.
struct SandboxLimits
{
    /// A storage upload's body; a larger one is answered 413.
    qint64 maxUploadBytes = 64LL * 1024 * 1024;
    /// Any other request body (the hosted document database takes 10 MiB at most).
    qint64 maxBodyBytes = 10LL * 1024 * 1024;
    /// Bodies still arriving, all connections together; a request beyond it is answered 503.
    qint64 maxPendingBodyBytes = 256LL * 1024 * 1024;
    /// Open HTTP connections (live sockets not counted). When all are taken, a new one takes the
    /// place of the oldest that holds no request being worked on (one still without a whole
    /// request first, then an idle kept-alive one); with none of those it is answered 503.
    int maxConnections = 512;
    /// A kept-alive connection without a request is closed after this long.
    int idleTimeoutMs = 60'000;
    /// A request's head must arrive in whole within this long: the first one of a connection
    /// counted from the accept, a later one from its first byte.
    int headerTimeoutMs = 5'000;
    /// A request's body may pause no longer than this.
    int requestTimeoutMs = 30'000;
    /// Past its first `headerTimeoutMs`, a body must keep arriving at this many bytes a second
    /// on average, so that one trickled in cannot hold its place for minutes.
    qint64 minBodyBytesPerSecond = 16 * 1024;
    /// A request's body must arrive in whole within this long, however it pauses.
    int bodyTimeoutMs = 120'000;
};

struct SandboxOptions
{
    /// HTTP and WebSocket port on 127.0.0.1; 0 picks a free one.
    quint16 port = 0;
    /// UDP port of the SNTP responder; 0 picks a free one.
    quint16 ntpPort = 0;
    /// SQLite database and stored files; created and seeded on first start. Empty: a temporary
    /// folder removed when the server stops.
    QString dataDir;
    /// Serves /__sandbox/ (outbox, clock, scripted answers, reset).
    bool testControls = false;
    SandboxLimits limits;
    /// Seed of the market simulator's moves: the same seed and clock give the same prices.
    quint64 marketSeed = 20261215;
    /// Milliseconds between two market ticks; 0: the market moves only when stepped through
    /// /__sandbox/market.
    int marketPaceMs = 0;
    /// Starts the sandbox's clock at this time (milliseconds since the epoch), from where it runs
    /// on; none: the machine's time. A data folder that ran later than that goes on from where its
    /// clock stopped.
    std::optional<qint64> clockStartMs;
    /// Tests only: runs on the storage worker before it stores each upload, so that a test can
    /// hold it there.
    std::function<void()> beforeStorageWrite;
};

} // namespace tovra::sandbox
