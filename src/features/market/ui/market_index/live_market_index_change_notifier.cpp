/*
 * Keeps the latest index list for the strip and merges a burst of scroll movements into one swipe
 * callback; a stream error clears the list and notifies like a value does.
 */
#include "features/market/ui/market_index/live_market_index_change_notifier.h"

#include <QPointer>

namespace tovra::market {

LiveMarketIndexChangeNotifier::LiveMarketIndexChangeNotifier(
    rx::Stream<QList<MarketIndex>> marketIndexStream, std::function<void()> onSwipe,
    QObject *parent)
    : CoreChangeNotifier(parent), m_onSwipe(std::move(onSwipe))
{
    const QPointer<LiveMarketIndexChangeNotifier> self(this);
    listenStream(marketIndexStream.listen(
        [self](const QList<MarketIndex> &indices) {
            if (!self)
                return;
            self->m_indices = indices;
            self->notifyListeners();
        },
        [self](std::exception_ptr) {
            if (!self)
                return;
            self->m_indices.reset();
            self->notifyListeners();
        }));
}

LiveMarketIndexChangeNotifier::~LiveMarketIndexChangeNotifier()
{
    // LiveMarketIndexView has usually disposed this already, so dispose() must bear a second call.
    dispose();
}

void LiveMarketIndexChangeNotifier::onScrolled()
{
    if (isDisposed())
        return;
    // Movements at 0, 100 and 150 ms give one report, at 350 ms.
    m_pending = clock().singleShot(kSwipeQuiet, [this] {
        if (m_onSwipe)
            m_onSwipe();
    });
}

void LiveMarketIndexChangeNotifier::dispose()
{
    m_pending.cancel();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::market
