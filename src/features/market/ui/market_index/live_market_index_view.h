#pragma once

#include "core/rx/stream.h"
#include "features/market/domain/model/market_index.h"

#include <QList>
#include <QMargins>
#include <QScrollArea>

#include <functional>

class QHBoxLayout;

namespace tovra::market {

class LiveMarketIndexCard;
class LiveMarketIndexChangeNotifier;

/// The market tab's strip of index cards; it has no height until the first index list.
class LiveMarketIndexView final : public QScrollArea
{
    Q_OBJECT

public:
    struct Args
    {
        /// Once per scroll gesture, 200 ms after its last movement.
        std::function<void()> onSwipe;
        QMargins padding;
        std::function<void(const MarketIndex &)> onTap;
    };

    LiveMarketIndexView(Args args, rx::Stream<QList<MarketIndex>> marketIndexStream,
                        QWidget *parent = nullptr);
    ~LiveMarketIndexView() override;

    [[nodiscard]] QList<LiveMarketIndexCard *> cards() const { return m_cards; }
    [[nodiscard]] LiveMarketIndexChangeNotifier &notifier() const { return *m_notifier; }

    static constexpr int kGap = 12;

private:
    void render();

    Args m_args;
    LiveMarketIndexChangeNotifier *m_notifier = nullptr;
    QHBoxLayout *m_row = nullptr;
    QList<LiveMarketIndexCard *> m_cards;
};

} // namespace tovra::market
