#include "features/market/data/live_price_feed.h"

#include "core/frame_clock.h"
#include "core/json/json_reader.h"
#include "core/tracking_service.h"
#include "core/window_seen.h"

#include <QFutureWatcher>
#include <QtConcurrentRun>

namespace tovra::market {

struct LivePriceFeed::SnapshotRead
{
    LivePriceSnapshot snapshot;
    std::exception_ptr error;
};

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
    FoldedChange changes = std::exchange(m_heldChanges, {});
    std::optional<Json> snapshot = std::exchange(m_heldSnapshot, std::nullopt);
    FoldedChange changesAfter = std::exchange(m_changesAfterHeldSnapshot, {});
    // The folded change brings the last map up to date at once; the snapshot, read on a worker,
    // then repairs whatever a change may have missed.
    if (!changes.isEmpty())
        addChange(changes.take());
    if (snapshot) {
        addSnapshot(std::move(*snapshot));
        if (!changesAfter.isEmpty())
            addChange(changesAfter.take());
    }
    if (!m_frame.isActive() && !m_awaitingFrame)
        flush();
}

void LivePriceFeed::addSnapshot(Json data)
{
    if (m_held) {
        m_heldSnapshot = std::move(data);
        m_changesAfterHeldSnapshot = {};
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
        try {
            m_heldChanges.add(data);
            if (m_heldSnapshot)
                m_changesAfterHeldSnapshot.add(data);
        } catch (const json::JsonFormatError &) {
            TrackingService::shared().recordError(std::current_exception());
        }
        return;
    }
    if (m_reading) {
        m_waitingChanges.push_back(data);
        return;
    }
    mergeChange(data);
}

void LivePriceFeed::startReading(Json data)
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
                read.snapshot = LivePriceMerger::readSnapshot(std::move(data), previous);
            } catch (const json::JsonFormatError &) {
                read.error = std::current_exception();
            }
            return read;
        }));
}

void LivePriceFeed::onRead(SnapshotRead read)
{
    if (read.error)
        TrackingService::shared().recordError(read.error);
    else
        publish(m_merger.installSnapshot(std::move(read.snapshot)));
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
        TrackingService::shared().recordError(std::current_exception());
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
