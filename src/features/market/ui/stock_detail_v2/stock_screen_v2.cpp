/*
 * Runs the stock page as a stack of loading, error and content pages, chosen by render() from the
 * state of the notifier the page owns. Each change signal leads back to render(), which builds the
 * scrolling body once company data is there and builds it again if the stock/fund kind changes.
 * Clicks go the other way: the bars emit signals, and the page turns them into notifier calls,
 * tracking events or hooks into other features. The notifier works with the page's services and
 * hooks, so these are prepared before it and outlive it.
 */
#include "features/market/ui/stock_detail_v2/stock_screen_v2.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/domain/helpers/company_helper.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/ui/stock_detail_v2/analysis/stock_analyze_tab.h"
#include "features/market/ui/stock_detail_v2/help/indicator_meaning_table.h"
#include "features/market/ui/stock_detail_v2/help/stock_help_actions.h"
#include "features/market/ui/stock_detail_v2/overview/stock_overview_tab.h"
#include "features/market/ui/stock_detail_v2/statistics/stock_statistics_info.h"
#include "features/market/ui/stock_detail_v2/statistics/stock_statistics_tab.h"
#include "features/market/ui/stock_detail_v2/stock_app_bar.h"
#include "features/market/ui/stock_detail_v2/stock_loading_content.h"
#include "features/market/ui/stock_detail_v2/stock_page_menu.h"
#include "features/market/ui/stock_detail_v2/stock_tracking.h"
#include "features/market/ui/stock_detail_v2/stock_trade_bar.h"
#include "features/market/ui/stock_tab_pages.h"
#include "platform/cache/cache_service.h"
#include "platform/device/url_app_helper.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/nested_scroll_view.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/hero.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/theme/fill_background.h"

#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::market {

namespace {

// Share of the screen height the body must scroll past before the app bar counts as scrolled: on a
// screen 800 high, more than 144.
constexpr double kScrolledFraction = 0.18;

// Puts `content` under a bar with a back button. The content may come without a parent; the new
// page adopts it and gives it all the height the bar leaves.
QWidget *stockPageWithBackBar(QWidget *content, std::function<void()> onBack, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TovraAppBar({.onBack = std::move(onBack)}, page));
    content->setParent(page);
    column->addWidget(content, 1);
    return page;
}

// The loading page: the page's bar with its back button over the waiting picture.
QWidget *stockLoadingScreen(std::function<void()> onBack, QWidget *parent)
{
    return stockPageWithBackBar(stockLoadingContent(), std::move(onBack), parent);
}

} // namespace

// These are defaulted here and not in the header because the unique_ptr members point to types
// that are only forward declared there, and deleting them needs the complete types.
StockScreenServices::StockScreenServices() = default;
StockScreenServices::StockScreenServices(StockScreenServices &&) noexcept = default;
StockScreenServices::~StockScreenServices() = default;

// The three use cases are created anew and belong to the returned value. The helper, navigation
// and cache are plain pointers to shared objects, which the page must not delete.
StockScreenServices stockScreenServices()
{
    StockScreenServices services;
    services.closePrices = marketInjector().create<GetClosePricesUseCase>();
    services.liveStocks = marketInjector().create<MarketLiveStocksUseCase>();
    services.marketPlace = marketInjector().create<MarketPlaceUseCases>();
    services.companyHelper = &CompanyHelper::instance();
    services.navigation = &locator().get<NavigationServiceType>();
    services.cache = &CacheService::shared();
    return services;
}

// The hooks come by value, so a page that is already open keeps its set when configureStockScreen
// is called later.
StockScreenV2::StockScreenV2(QString symbol, StockScreenServices services, StockScreenHooks hooks,
                             std::function<void()> onPop, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_hooks(std::move(hooks))
    , m_onPop(std::move(onPop))
{
    setObjectName(QStringLiteral("StockScreenV2"));
    fillBackground(*this, Qt::white);
    // A neighbour not wired yet reads as holding nothing and following nothing.
    if (!m_hooks.getPortfolios)
        m_hooks.getPortfolios = []() -> QCoro::Task<std::optional<Portfolio>> { co_return {}; };
    if (!m_hooks.getWatchLists)
        m_hooks.getWatchLists = []() -> QCoro::Task<QList<StockWatchList>> { co_return {}; };
    if (!m_hooks.updateWatchList)
        m_hooks.updateWatchList = [](StockWatchList) -> QCoro::Task<> { co_return; };
    // Built only after the empty hooks were filled above, so the notifier can call those three
    // without a check. currentWallet gets no default and may still be empty here.
    StockDetailDependencies deps{*m_services.closePrices, *m_services.liveStocks,
                                 *m_services.marketPlace, *m_services.companyHelper,
                                 *m_services.navigation,  *m_services.cache,
                                 m_hooks.getPortfolios,   m_hooks.currentWallet,
                                 m_hooks.getWatchLists,   m_hooks.updateWatchList};
    // m_services and m_hooks are declared before m_notifier, and m_help after it. Members go in
    // reverse order, so the help actions go first and the services last; keep that order in the
    // header.
    m_notifier = std::make_unique<StockChangeNotifier>(std::move(deps), symbol);
    m_help = std::make_unique<StockHelpActions>(*m_notifier, *m_services.navigation);
    StockTracking::trackFirstIntoScreen(symbol);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);
    // The loading page and the body alike: the row that opened the page flies to it.
    setHeroTag(*m_stack, symbol);
    // Copied into the loading page and the app bar connection; m_onPop is looked up at the click,
    // and an empty one makes the back button do nothing.
    const auto back = [this] {
        if (m_onPop)
            m_onPop();
    };
    m_loading = stockLoadingScreen(back, m_stack);
    m_stack->addWidget(m_loading);

    m_page = new QWidget(m_stack);
    auto *page = new QVBoxLayout(m_page);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_appBar = new StockAppBar(*m_notifier, m_page);
    connect(m_appBar, &StockAppBar::backRequested, this, back);
    connect(m_appBar, &StockAppBar::followRequested, this, &StockScreenV2::followClick);
    connect(m_appBar, &StockAppBar::menuRequested, this,
            [this] { m_notifier->setMenuShowing(true); });
    page->addWidget(m_appBar);
    m_tradeBar = new StockTradeBar(*m_notifier, m_page);
    connect(m_tradeBar, &StockTradeBar::buyRequested, this, &StockScreenV2::buyClick);
    connect(m_tradeBar, &StockTradeBar::sellRequested, this, &StockScreenV2::sellClick);
    // The body goes between the bar and the trade bar once the stock has loaded.
    page->addWidget(m_tradeBar);
    m_stack->addWidget(m_page);

    // A child of the page itself and not of the stack, so that it can lie over the bars and the
    // body. Choosing the entry closes the menu before the picker opens.
    m_menu = new StockPageMenu(
        [this] {
            m_notifier->setMenuShowing(false);
            m_help->colorPatternPicker();
        },
        [this] { m_notifier->setMenuShowing(false); }, this);
    // An explicitly hidden child stays hidden when its parent is shown; from then on render()
    // decides.
    m_menu->hide();

    m_scrollDebounce = new QTimer(this);
    m_scrollDebounce->setSingleShot(true);
    m_scrollDebounce->setInterval(kTitleDebounceMs);
    // Runs once scrolling has paused for kTitleDebounceMs: with offset changes at 0, 50 and 90 ms
    // it runs at about 190 ms. The body is checked because it is null until the first build.
    connect(m_scrollDebounce, &QTimer::timeout, this, [this] {
        m_appBar->setScrolled(m_body && m_body->outerOffset() >
                                            SizeConfig::screenHeight() * kScrolledFraction);
    });

    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, &StockScreenV2::render);
    // The signal reports only later changes, so the state the notifier already has is drawn once
    // by hand.
    render();
}

StockScreenV2::~StockScreenV2()
{
    // The controls read the holder while they go; disconnect before it is disposed.
    disconnect(m_notifier.get(), nullptr, this, nullptr);
    // Deleted by hand because QWidget would delete its children only after the members, the
    // notifier among them, are gone. The stack takes the loading, error and content pages with it,
    // bars and body included.
    delete m_stack;
    delete m_menu;
    m_notifier->dispose();
}

QWidget *StockScreenV2::shownPage() const
{
    return m_stack->currentWidget();
}

void StockScreenV2::resizeEvent(QResizeEvent *)
{
    // The menu is in no layout, so it follows the page size here; its own resizeEvent then moves
    // the card.
    m_menu->setGeometry(rect());
}

// Shows the page that fits the notifier's state. Failure is tested first, so it wins over a
// loading flag or missing company data; the code after both returns can rely on company data being
// there.
void StockScreenV2::render()
{
    if (m_notifier->isLoadFailed()) {
        showError();
        return;
    }
    if (m_notifier->isLoading || !m_notifier->hasCompanyDetail()) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    // An existing body is kept across updates, and with it the open tab and scroll position. Only
    // a switch between stock and fund replaces it, because the set of tabs differs.
    if (!m_body || m_builtForEtf != m_notifier->isEtf)
        buildBody();
    m_stack->setCurrentWidget(m_page);
    m_appBar->render();
    m_tradeBar->render();
    m_menu->setVisible(m_notifier->isMenuShowing);
    // The menu and the stack are siblings, so the menu must be on top to cover the page and catch
    // presses.
    if (m_notifier->isMenuShowing)
        m_menu->raise();
}

// Builds the error page at the first failure and reuses it for later ones.
void StockScreenV2::showError()
{
    if (!m_error) {
        auto *error = new ErrorRetryNormal(
            [this] {
                // The loading page appears at once, without waiting for the notifier to signal a
                // change.
                m_stack->setCurrentWidget(m_loading);
                m_notifier->retry();
            },
            QString());
        m_error = stockPageWithBackBar(
            error,
            [this] {
                if (m_onPop)
                    m_onPop();
            },
            m_stack);
        m_error->setObjectName(QStringLiteral("StockLoadError"));
        m_stack->addWidget(m_error);
    }
    m_menu->hide();
    m_stack->setCurrentWidget(m_error);
}

// Replaces the body with one for the current kind. On the first call m_body is null and the delete
// does nothing; later it also takes the old tab bar, a child of the body, so m_tabBar has to be
// set again below.
void StockScreenV2::buildBody()
{
    delete m_body;
    m_builtForEtf = m_notifier->isEtf;
    m_body = new NestedScrollView(m_page);
    auto *header = new StockStatisticsInfo(*m_notifier, m_body);
    // The header gets its own preferred height but at least 45% of the screen: on a screen 800
    // high, a hint of 300 becomes 360 and a hint of 410 stays.
    m_body->addHeader(
        header, NestedScrollView::HeaderMode::scrolling,
        std::max(header->sizeHint().height(), int(SizeConfig::screenHeight() * 0.45)));

    const auto explain = [this](const QString &key) {
        m_help->showStockIndicatorDialog(indicatorMeaningDescription(key));
    };
    StockOverviewActions actions{
        .showIndicators = [this] { m_help->showStockIndicatorBottomSheet(); },
        .showCWIndicators = [this] { m_help->showCWIndicators(); },
        .coveredWarrantFigures = {},
        .openStock =
            [](StockDetalArgs args) {
                marketInjector().get<StockScreenNavigator>().start(std::move(args));
            },
        .openSector =
            [](CompanySector sector) {
                marketInjector().get<MarketPlaceNavigator>().toIndustryDetail(sector.code);
            },
        .openWebsite = [](QString url) { launch(nullptr, UrlAppHelper::open(std::move(url))); },
    };

    QStringList titles{i18n(QStringLiteral("Stats")), i18n(QStringLiteral("Introduce"))};
    QList<QWidget *> pages{stockTabPage(new StockStatisticsTab(*m_notifier, explain)),
                           stockTabPage(new StockOverviewTab(*m_notifier, std::move(actions)))};
    if (!m_notifier->isEtf) {
        titles.append(i18n(QStringLiteral("Analysis")));
        pages.append(stockTabPage(new StockAnalyzeTab(*m_notifier, *m_help)));
    }
    titles.append(i18n(QStringLiteral("community")));
    // Taken just before the community page is appended, so it is that page's index: 3 for a stock,
    // 2 for a fund, which has no analysis tab. Titles and pages must be appended in the same
    // order.
    m_communityTab = int(pages.size());
    pages.append(stockTabPage(m_hooks.communityTab
                                  ? m_hooks.communityTab(m_notifier->symbol, nullptr)
                                  : stockCommunityPlaceholder(nullptr)));
    m_tabBar = new TovraTabBar(titles, false, m_body);
    m_body->setTabPages(m_tabBar, pages);
    // Connected after the pages are set, so a selection made while they are installed is not
    // tracked as an opened tab.
    connect(m_tabBar, &TovraTabBar::currentChanged, this, &StockScreenV2::onTabChanged);
    connect(m_body, &NestedScrollView::offsetChanged, this, &StockScreenV2::handleScrolling);
    // Index 1 lies between the app bar at 0 and the trade bar; a rebuilt body returns to the same
    // place.
    static_cast<QVBoxLayout *>(m_page->layout())->insertWidget(1, m_body, 1);
}

void StockScreenV2::onTabChanged(int index)
{
    if (index == m_communityTab)
        StockTracking::trackActionTapCmStockDetailTab(m_notifier->symbol);
}

void StockScreenV2::handleScrolling()
{
    m_scrollDebounce->start(); // the last pending evaluation is dropped
}

// Hands the loaded stock to order entry. The checks come before the tracking event, so a click
// made too early is neither counted nor passed on; without a trading hook the click is still
// counted.
void StockScreenV2::buyClick()
{
    if (!m_notifier->isTradeReady() || !m_notifier->hasCompanyDetail())
        return;
    StockTracking::trackBuyClick(m_notifier->stockProfile().symbol);
    if (m_hooks.toTradingScreen)
        m_hooks.toTradingScreen({.sell = false,
                                 .stock = *m_notifier->stock,
                                 .companyDetail = m_notifier->companyDetail(),
                                 .cwDetail = m_notifier->cwDetail,
                                 .holding = std::nullopt,
                                 .copiedPost = m_copiedPost});
}

// Works as buyClick does but also needs the wallet, since the holding for the order is looked up
// there by symbol.
void StockScreenV2::sellClick()
{
    if (!m_notifier->isTradeReady() || !m_notifier->wallet || !m_notifier->hasCompanyDetail())
        return;
    const QString symbol = m_notifier->stockProfile().symbol;
    StockTracking::trackSellClick(symbol);
    if (m_hooks.toTradingScreen)
        m_hooks.toTradingScreen({.sell = true,
                                 .stock = *m_notifier->stock,
                                 .companyDetail = m_notifier->companyDetail(),
                                 .cwDetail = m_notifier->cwDetail,
                                 .holding = m_notifier->wallet->getStock(symbol),
                                 .copiedPost = m_copiedPost});
}

// Unfollowing goes straight through the notifier, while following is left to the hook, where the
// user picks the lists.
void StockScreenV2::followClick()
{
    if (m_notifier->isFollowing) {
        m_notifier->removeFromWatchList();
        return;
    }
    if (m_hooks.addToWatchList)
        m_hooks.addToWatchList(m_notifier->symbol);
}

} // namespace tovra::market
