#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "core/rx/stream.h"
#include "features/market/domain/model/market_index.h"

#include <QList>

#include <chrono>
#include <functional>
#include <optional>

namespace tovra::market {

/// The index strip's state: the latest index list of the shared stream, and the swipe report
/// 200 ms after the strip stopped moving.
class LiveMarketIndexChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSwipeQuiet{200};

    /// The stream is the shared replaying one; it is not closed here.
    LiveMarketIndexChangeNotifier(rx::Stream<QList<MarketIndex>> marketIndexStream,
                                  std::function<void()> onSwipe, QObject *parent = nullptr);
    ~LiveMarketIndexChangeNotifier() override;

    /// None while the stream has no value or its latest event is an error.
    [[nodiscard]] const std::optional<QList<MarketIndex>> &indices() const { return m_indices; }
    /// Every movement of the strip: restarts the quiet period.
    void onScrolled();
    void dispose() override;

private:
    std::function<void()> m_onSwipe;
    std::optional<QList<MarketIndex>> m_indices;
    TimerHandle m_pending;
};

} // namespace tovra::market
