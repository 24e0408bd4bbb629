#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace tovra {
class RefreshController;
class ScrollPage;
class SmartRefresher;
class TovraTabBar;
} // namespace tovra

namespace tovra::market {

class MarketPlaceBloc;
class NewsCubit;
class NewsTabCubit;

/// The newest market news by source, one tab per source. The market tab lends its holder for
/// live prices and navigation; the two news holders belong to the page.
class NewsScreen final : public QWidget
{
    Q_OBJECT

public:
    /// `bloc` outlives the page (the market tab keeps it).
    NewsScreen(MarketPlaceBloc &bloc, std::unique_ptr<NewsCubit> news, std::function<void()> onPop,
               QWidget *parent = nullptr);
    ~NewsScreen() override;

    /// Pushes the page, unnamed, with the news the application gave the market.
    static void push(MarketPlaceBloc &bloc);

    [[nodiscard]] NewsCubit &news() const { return *m_news; }
    [[nodiscard]] NewsTabCubit &tabs() const { return *m_tabs; }
    [[nodiscard]] TovraTabBar &tabBar() const { return *m_tabBar; }

private:
    void onTabTapped(int index);
    void renderTabs();
    void renderList();

    MarketPlaceBloc &m_bloc;
    std::unique_ptr<NewsCubit> m_news;
    std::unique_ptr<NewsTabCubit> m_tabs;
    std::unique_ptr<RefreshController> m_refresh;
    TovraTabBar *m_tabBar = nullptr;
    ScrollPage *m_list = nullptr;
    SmartRefresher *m_refresher = nullptr;
};

} // namespace tovra::market
