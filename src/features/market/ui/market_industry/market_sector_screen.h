#pragma once

#include "core/rx/stream.h"
#include "features/market/domain/model/live_price_map.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace tovra {
class NetworkImageWithTovraHolder;
class ScrollPage;
class TovraAppBar;
} // namespace tovra

namespace tovra::market {

class MarketMemberStockList;
class MarketPlaceBloc;
class StockPickControls;

/// One slice of the market under a banner: an industry ("/market_industry", by ICB code) or a
/// company group ("/market_company_sector", by group code), with its member stocks, from which
/// the user may pick stocks to make a watch list.
class MarketSectorScreen : public QWidget
{
    Q_OBJECT

public:
    enum class Kind : quint8 { industry, group };

    MarketSectorScreen(Kind kind, QString code, std::unique_ptr<MarketPlaceBloc> bloc,
                       rx::Stream<LivePrices> livePrices, std::function<void()> onPop,
                       QWidget *parent = nullptr);
    ~MarketSectorScreen() override;

    [[nodiscard]] QString headerText() const;
    [[nodiscard]] StockPickControls &picks() const { return *m_picks; }
    [[nodiscard]] MarketMemberStockList &list() const { return *m_list; }
    /// The back arrow: out of selection mode first, then off the screen.
    void back();

private:
    void onState();
    void onScrolled(int offset);
    void render();

    Kind m_kind;
    QString m_code;
    std::unique_ptr<MarketPlaceBloc> m_bloc;
    std::function<void()> m_onPop;
    QString m_headerTitle;
    int m_stockCount = 0;
    int m_expandedHeight = 0;
    TovraAppBar *m_appBar = nullptr;
    ScrollPage *m_scroll = nullptr;
    NetworkImageWithTovraHolder *m_banner = nullptr;
    QLabel *m_title = nullptr;
    StockPickControls *m_picks = nullptr;
    MarketMemberStockList *m_list = nullptr;
};

/// "/market_industry".
class MarketIndustryScreen final : public MarketSectorScreen
{
public:
    MarketIndustryScreen(QString code, std::unique_ptr<MarketPlaceBloc> bloc,
                         rx::Stream<LivePrices> livePrices, std::function<void()> onPop,
                         QWidget *parent = nullptr);
};

/// "/market_company_sector".
class MarketGroupScreen final : public MarketSectorScreen
{
public:
    MarketGroupScreen(QString code, std::unique_ptr<MarketPlaceBloc> bloc,
                      rx::Stream<LivePrices> livePrices, std::function<void()> onPop,
                      QWidget *parent = nullptr);
};

} // namespace tovra::market
