#pragma once

#include "core/clock.h"
#include "features/market/data/folded_change.h"
#include "features/market/data/live_price_merger.h"

#include <nlohmann/json.hpp>

#include <QMetaObject>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

template<class T> class QFutureWatcher;

namespace tovra::market {

/// Puts the live-price record's documents in order and hands complete maps to the UI thread.
/// - A full snapshot is read on a worker thread; the changes that arrive meanwhile wait and are
///   merged after it, in order. A snapshot that arrives meanwhile waits too and supersedes the
///   changes before it (it replaces the whole map).
/// - Changes before the first snapshot are dropped; a document that cannot be read is recorded
///   and fails alone.
/// - Maps go out at most once per frame: at once when none went out in the last frame,
///   otherwise the latest one at the end of the frame. Each is complete and a new object. While
///   something moves on screen, a map waits for the next frame of the frame clock, so that the
///   rows it changes repaint with that frame rather than in a pass of the window of their own.
/// - While the window cannot be seen (`WindowSeen`), nothing goes out and documents that come
///   unread stay so: only the latest snapshot is kept, and a snapshot drops the changes before
///   it; the changes after it are read and folded into one only when many wait. When the window
///   shows again, the kept snapshot is read and the changes after it merged after it; without
///   one, the folded change is merged and its map goes out at once.
/// Lives on the UI thread; destroying it drops a read still running.
class LivePriceFeed
{
public:
    using Json = nlohmann::ordered_json;
    using Sink = std::function<void(const LivePrices &)>;

    static constexpr std::chrono::milliseconds kFrame{16};

    /// A document's "data" not read yet. `read` runs once, maybe on a worker; it gives none for
    /// a missing document and throws `json::JsonFormatError` when the document cannot be read.
    struct Unread
    {
        std::function<std::optional<Json>()> read;
        /// What keeping it unread holds, in characters.
        qsizetype size = 0;
    };

    /// How many changes wait unread while the window cannot be seen, at most, before they are
    /// read and folded.
    static constexpr std::size_t kMaxUnreadChanges = 64;
    static constexpr qsizetype kMaxUnreadChars = 1024 * 1024;

    explicit LivePriceFeed(Sink sink);
    LivePriceFeed(Sink sink, LivePriceMerger::FailureRecorder recorder);
    ~LivePriceFeed();

    /// The merged map, which may not have gone out yet.
    [[nodiscard]] const LivePrices &current() const { return m_merger.current(); }
    [[nodiscard]] bool hasFullSnapshot() const { return m_merger.hasFullSnapshot(); }
    /// A full snapshot's "data".
    void addSnapshot(Json data);
    /// A change document's "data".
    void addChange(const Json &data);
    void addUnreadSnapshot(Unread data);
    void addUnreadChange(Unread data);
    /// Holds the feed as while the window cannot be seen; releasing catches up at once.
    void setHeld(bool held);

private:
    struct SnapshotRead;

    void followWindow();
    void startReading(Unread data);
    void foldUnread();
    void onRead(SnapshotRead read);
    void mergeChange(const Json &data);
    void publish(LivePrices prices);
    void flush();
    void send();

    Sink m_sink;
    LivePriceMerger m_merger;
    std::unique_ptr<QFutureWatcher<SnapshotRead>> m_reading;
    std::optional<Unread> m_nextSnapshot;
    std::vector<Json> m_waitingChanges;
    LivePrices m_unpublished;
    TimerHandle m_frame;
    /// When the last map went out.
    std::optional<qint64> m_sentAtMs;
    /// Drops the work handed to the frame clock with the feed.
    QObject m_frameContext;
    bool m_awaitingFrame = false;

    bool m_held = false;
    /// What arrived while held: the latest snapshot; the changes since it (or since the hold
    /// began), those read folded, then those not read yet.
    std::optional<Unread> m_heldSnapshot;
    FoldedChange m_heldChanges;
    std::vector<Unread> m_unreadChanges;
    qsizetype m_unreadChars = 0;
    QMetaObject::Connection m_seen;
};

} // namespace tovra::market
