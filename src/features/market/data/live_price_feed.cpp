#include "features/market/data/live_price_feed.h"

#include "core/frame_clock.h"
#include "core/freed_memory.h"
#include "core/json/json_reader.h"
#include "core/tracking_service.h"
#include "core/window_seen.h"

#include <QFutureWatcher>
#include <QtConcurrentRun>

namespace tovra::market {

struct LivePriceFeed::SnapshotRead
{
    std::optional<LivePriceSnapshot> snapshot;
    std::exception_ptr error;
};

namespace {

/// Data already read, handed on as read once.
LivePriceFeed::Unread alreadyRead(LivePriceFeed::Json data)
{
    auto kept = std::make_shared<LivePriceFeed::Json>(std::move(data));
    return {[kept]() -> std::optional<LivePriceFeed::Json> { return std::move(*kept); }, 0};
}

void recordFormatError()
{
    TrackingService::shared().recordError(std::current_exception());
}

} // namespace

LivePriceFeed::LivePriceFeed(Sink sink) : m_sink(std::move(sink))
{
    followWindow();
}

LivePriceFeed::LivePriceFeed(Sink sink, LivePriceMerger::FailureRecorder recorder)
    : m_sink(std::move(sink)), m_merger(std::move(recorder))
{
    followWindow();
}

void LivePriceFeed::followWindow()
{
    WindowSeen &seen = WindowSeen::shared();
    m_held = !seen.isSeen();
    m_seen = QObject::connect(&seen, &WindowSeen::changed, [this](bool now) { setHeld(!now); });
}

LivePriceFeed::~LivePriceFeed()
{
    QObject::disconnect(m_seen);
}

void LivePriceFeed::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    if (held)
        return;
    std::optional<Unread> snapshot = std::exchange(m_heldSnapshot, std::nullopt);
    foldUnread();
    FoldedChange changes = std::exchange(m_heldChanges, {});
    // A kept snapshot is read on a worker and the changes after it wait for it; without one the
    // folded change brings the last map up to date at once.
    if (snapshot)
        addUnreadSnapshot(std::move(*snapshot));
    if (!changes.isEmpty())
        addChange(changes.take());
    if (!m_frame.isActive() && !m_awaitingFrame)
        flush();
}

void LivePriceFeed::addSnapshot(Json data)
{
    addUnreadSnapshot(alreadyRead(std::move(data)));
}

void LivePriceFeed::addUnreadSnapshot(Unread data)
{
    if (m_held) {
        // It replaces the whole map: what came before it no longer counts.
        m_heldSnapshot = std::move(data);
        m_heldChanges = {};
        m_unreadChanges.clear();
        m_unreadChars = 0;
        return;
    }
    if (m_reading) {
        m_nextSnapshot = std::move(data);
        m_waitingChanges.clear();
        return;
    }
    startReading(std::move(data));
}

void LivePriceFeed::addChange(const Json &data)
{
    if (m_held) {
        foldUnread();
        try {
            m_heldChanges.add(data);
        } catch (const json::JsonFormatError &) {
            recordFormatError();
        }
        return;
    }
    if (m_reading) {
        m_waitingChanges.push_back(data);
        return;
    }
    mergeChange(data);
}

void LivePriceFeed::addUnreadChange(Unread data)
{
    if (m_held) {
        m_unreadChars += data.size;
        m_unreadChanges.push_back(std::move(data));
        if (m_unreadChanges.size() >= kMaxUnreadChanges || m_unreadChars >= kMaxUnreadChars)
            foldUnread();
        return;
    }
    try {
        if (const std::optional<Json> read = data.read())
            addChange(*read);
    } catch (const json::JsonFormatError &) {
        recordFormatError();
    }
}

void LivePriceFeed::foldUnread()
{
    for (Unread &change : std::exchange(m_unreadChanges, {})) {
        try {
            if (const std::optional<Json> read = change.read())
                m_heldChanges.add(*read);
        } catch (const json::JsonFormatError &) {
            recordFormatError();
        }
    }
    m_unreadChars = 0;
}

void LivePriceFeed::startReading(Unread data)
{
    m_reading = std::make_unique<QFutureWatcher<SnapshotRead>>();
    QObject::connect(m_reading.get(), &QFutureWatcherBase::finished, m_reading.get(), [this] {
        // The watcher is the sender: it goes once its signal has returned.
        QFutureWatcher<SnapshotRead> *watcher = m_reading.release();
        watcher->deleteLater();
        onRead(watcher->future().takeResult());
    });
    m_reading->setFuture(
        QtConcurrent::run([data = std::move(data), previous = current()]() mutable {
            SnapshotRead read;
            try {
                if (std::optional<Json> record = data.read())
                    read.snapshot = LivePriceMerger::readSnapshot(std::move(*record), previous);
            } catch (const json::JsonFormatError &) {
                read.error = std::current_exception();
            }
            // Reading a whole snapshot passes through megabytes that are free again now: they
            // go back at once rather than stay resident until the next periodic hand-back.
            data = {};
            releaseFreedMemory();
            return read;
        }));
}

void LivePriceFeed::onRead(SnapshotRead read)
{
    if (read.error)
        TrackingService::shared().recordError(read.error);
    else if (read.snapshot)
        publish(m_merger.installSnapshot(std::move(*read.snapshot)));
    if (m_nextSnapshot) {
        startReading(*std::exchange(m_nextSnapshot, std::nullopt));
        return;
    }
    for (const Json &change : std::exchange(m_waitingChanges, {}))
        mergeChange(change);
}

void LivePriceFeed::mergeChange(const Json &data)
{
    try {
        if (const auto prices = m_merger.applyChange(data))
            publish(*prices);
    } catch (const json::JsonFormatError &) {
        recordFormatError();
    }
}

void LivePriceFeed::publish(LivePrices prices)
{
    m_unpublished = std::move(prices);
    if (!m_frame.isActive() && !m_awaitingFrame)
        flush();
}

void LivePriceFeed::flush()
{
    if (!m_unpublished || m_held)
        return;
    FrameClock *frames = FrameClock::existing();
    if (frames && frames->isRunning()) {
        if (!m_awaitingFrame) {
            m_awaitingFrame = true;
            frames->runInNextFrame(&m_frameContext, [this] {
                m_awaitingFrame = false;
                if (m_unpublished && !m_held)
                    send();
            });
        }
        return;
    }
    // A map within a frame of the last one waits for that frame's end; the timer is set only
    // then, so a quiet stream wakes nothing.
    const qint64 since = m_sentAtMs ? clock().nowMs() - *m_sentAtMs : kFrame.count();
    if (since >= 0 && since < kFrame.count()) {
        if (!m_frame.isActive())
            m_frame =
                clock().singleShot(kFrame - std::chrono::milliseconds(since), [this] { flush(); });
        return;
    }
    send();
}

void LivePriceFeed::send()
{
    // The frame starts before the sink runs: a map merged by a listener waits for its end.
    m_sentAtMs = clock().nowMs();
    m_sink(std::exchange(m_unpublished, nullptr));
}

} // namespace tovra::market
