#include "features/market/data/live_price_feed.h"

#include "core/json/json_reader.h"
#include "core/tracking_service.h"

#include <QFutureWatcher>
#include <QtConcurrentRun>

namespace tovra::market {

struct LivePriceFeed::SnapshotRead
{
    LivePriceSnapshot snapshot;
    std::exception_ptr error;
};

LivePriceFeed::LivePriceFeed(Sink sink) : m_sink(std::move(sink)) {}

LivePriceFeed::LivePriceFeed(Sink sink, LivePriceMerger::FailureRecorder recorder)
    : m_sink(std::move(sink)), m_merger(std::move(recorder))
{}

LivePriceFeed::~LivePriceFeed() = default;

void LivePriceFeed::addSnapshot(Json data)
{
    if (m_reading) {
        m_nextSnapshot = std::move(data);
        m_waitingChanges.clear();
        return;
    }
    startReading(std::move(data));
}

void LivePriceFeed::addChange(Json data)
{
    if (m_reading) {
        m_waitingChanges.push_back(std::move(data));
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
    if (!m_frame.isActive())
        flush();
}

void LivePriceFeed::flush()
{
    if (!m_unpublished)
        return;
    // The frame starts before the sink runs: a map merged by a listener waits for its end.
    m_frame = clock().singleShot(kFrame, [this] { flush(); });
    m_sink(std::exchange(m_unpublished, nullptr));
}

} // namespace tovra::market
