#pragma once

#include "core/rx/stream.h"
#include "features/market/domain/model/live_price_map.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace tovra {
class TovraAppBar;
}

namespace tovra::market {

class MarketMemberStockList;
class MarketPlaceBloc;
class StockPickControls;

/// "/market_index": the member stocks of one index with live prices, from which the user may
/// pick stocks to make a watch list.
class MarketIndexDetailScreen final : public QWidget
{
    Q_OBJECT

public:
    MarketIndexDetailScreen(QString code, std::unique_ptr<MarketPlaceBloc> bloc,
                            rx::Stream<LivePrices> livePrices, std::function<void()> onPop,
                            QWidget *parent = nullptr);
    ~MarketIndexDetailScreen() override;

    [[nodiscard]] StockPickControls &picks() const { return *m_picks; }
    [[nodiscard]] MarketMemberStockList &list() const { return *m_list; }
    /// The back arrow: out of selection mode first, then off the screen.
    void back();

private:
    void render();

    QString m_code;
    std::unique_ptr<MarketPlaceBloc> m_bloc;
    std::function<void()> m_onPop;
    TovraAppBar *m_appBar = nullptr;
    StockPickControls *m_picks = nullptr;
    MarketMemberStockList *m_list = nullptr;
};

} // namespace tovra::market
