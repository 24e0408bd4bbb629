#pragma once

#include <QWidget>

#include <memory>

class QAbstractScrollArea;
class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace tovra {
class ScrollPage;
class SmartRefresher;
} // namespace tovra

namespace tovra::market {

class LiveMarketIndexView;
class MarketHorizontalSession;
class MarketPlaceBloc;
class MarketPlaceIndustries;
class MarketTopStocks;

/// The market tab: search field, live indices, industries, top lists, covered warrants, ETFs
/// and recent news in one list with pull to refresh, over a holder of its own that lives as long
/// as the page (so its caches survive tab switches).
class MarketPlaceScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit MarketPlaceScreen(QWidget *parent = nullptr);
    ~MarketPlaceScreen() override;

    /// The vertical list, for the tab bar's scroll-to-top.
    [[nodiscard]] QAbstractScrollArea *scrollArea() const;
    [[nodiscard]] MarketPlaceBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] MarketPlaceIndustries &industries() const { return *m_industries; }
    [[nodiscard]] MarketTopStocks &topStocks() const { return *m_topStocks; }
    [[nodiscard]] LiveMarketIndexView &indexStrip() const { return *m_indexStrip; }
    [[nodiscard]] QList<QWidget *> newsCards() const { return m_newsCards; }

private:
    [[nodiscard]] QWidget *buildLoading();
    [[nodiscard]] QWidget *buildBody();
    void render();
    void renderNews();
    void showError();

    std::unique_ptr<MarketPlaceBloc> m_bloc;
    QStackedLayout *m_pages = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    ScrollPage *m_body = nullptr;
    SmartRefresher *m_refresher = nullptr;
    LiveMarketIndexView *m_indexStrip = nullptr;
    MarketPlaceIndustries *m_industries = nullptr;
    MarketTopStocks *m_topStocks = nullptr;
    MarketHorizontalSession *m_warrants = nullptr;
    MarketHorizontalSession *m_etfs = nullptr;
    QVBoxLayout *m_newsColumn = nullptr;
    QList<QWidget *> m_newsCards;
};

} // namespace tovra::market
