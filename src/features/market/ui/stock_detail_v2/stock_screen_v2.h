#pragma once

#include "features/market/ui/stock_detail_v2/stock_screen_hooks.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;
class QTimer;

namespace tovra {
class CacheService;
class NavigationServiceType;
class NestedScrollView;
class TovraTabBar;
} // namespace tovra

namespace tovra::market {

class CompanyHelper;
class GetClosePricesUseCase;
class StockHelpActions;
class MarketLiveStocksUseCase;
class MarketPlaceUseCases;
class StockAppBar;
class StockPageMenu;
class StockTradeBar;

/// The use cases and services the page's state holder works with; the page owns the use cases.
struct StockScreenServices
{
    std::unique_ptr<GetClosePricesUseCase> closePrices;
    std::unique_ptr<MarketLiveStocksUseCase> liveStocks;
    std::unique_ptr<MarketPlaceUseCases> marketPlace;
    CompanyHelper *companyHelper = nullptr;
    NavigationServiceType *navigation = nullptr;
    CacheService *cache = nullptr;

    StockScreenServices();
    StockScreenServices(StockScreenServices &&) noexcept;
    ~StockScreenServices();
};
/// From the market registry, the shared preferences and the navigation service.
[[nodiscard]] StockScreenServices stockScreenServices();

/// The detail page of a stock or fund: bar, chart header, the Stats, Introduce, Analysis (not
/// for a fund) and community tabs, and the trade bar. It owns the page's state holder.
class StockScreenV2 final : public QWidget
{
    Q_OBJECT

public:
    StockScreenV2(QString symbol, StockScreenServices services, StockScreenHooks hooks,
                  std::function<void()> onPop, QWidget *parent = nullptr);
    ~StockScreenV2() override;

    [[nodiscard]] StockChangeNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] StockAppBar *appBar() const { return m_appBar; }
    [[nodiscard]] StockTradeBar *tradeBar() const { return m_tradeBar; }
    /// Null until the body is built.
    [[nodiscard]] TovraTabBar *tabBar() const { return m_tabBar; }
    [[nodiscard]] NestedScrollView *body() const { return m_body; }
    [[nodiscard]] StockPageMenu *menu() const { return m_menu; }
    /// The page shown now: the loading page, the error body or the stock body.
    [[nodiscard]] QWidget *shownPage() const;

    /// Orders entered from this page are reported as copies of that post.
    void setCopiedPost(std::optional<CopiedPost> post) { m_copiedPost = std::move(post); }
    void buyClick();
    void sellClick();
    void followClick();

    static constexpr int kTitleDebounceMs = 100;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void buildBody();
    void showError();
    void onTabChanged(int index);
    void handleScrolling();

    StockScreenServices m_services;
    StockScreenHooks m_hooks;
    std::function<void()> m_onPop;
    std::optional<CopiedPost> m_copiedPost;
    std::unique_ptr<StockChangeNotifier> m_notifier;
    std::unique_ptr<StockHelpActions> m_help;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_page = nullptr;
    StockAppBar *m_appBar = nullptr;
    NestedScrollView *m_body = nullptr;
    TovraTabBar *m_tabBar = nullptr;
    StockTradeBar *m_tradeBar = nullptr;
    StockPageMenu *m_menu = nullptr;
    QTimer *m_scrollDebounce = nullptr;
    bool m_builtForEtf = false;
    int m_communityTab = -1;
};

} // namespace tovra::market
