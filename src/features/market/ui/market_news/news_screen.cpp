/*
 * Shows the market news page: a bar of source tabs over a list of cards rebuilt from the state of
 * NewsCubit. A tap goes through onTabTapped to NewsTabCubit, which records the selection and
 * starts the load; the two holders then notify, and renderTabs and renderList redraw from their
 * state. A load request from the refresher reloads the selected source through the same NewsCubit.
 */
#include "features/market/ui/market_news/news_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/domain/market_tracking.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/market_news/market_place_news_card_article.h"
#include "features/market/ui/market_news/news_cubit.h"
#include "features/market/ui/market_news/news_stocks.h"
#include "features/market/ui/market_news/news_tab_cubit.h"
#include "features/market/ui/market_place/market_place_bloc.h"
#include "features/market/ui/market_place/market_place_skeletons.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tovra::market {

// m_tabs keeps a reference to *m_news, so m_news must stay declared before it: members are built
// in that order and destroyed in reverse.
NewsScreen::NewsScreen(MarketPlaceBloc &bloc, std::unique_ptr<NewsCubit> news,
                       std::function<void()> onPop, QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_news(std::move(news))
    , m_tabs(std::make_unique<NewsTabCubit>(*m_news))
    , m_refresh(std::make_unique<RefreshController>())
{
    setObjectName(QStringLiteral("NewsScreen"));
    fillBackground(*this, Qt::white);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    TextStyle title = ThemeModel::current().titleMedium.withWeight(700).withColor(Qt::black);
    page->addWidget(new TovraAppBar(
        {.title = i18n("market_news_title"), .onBack = std::move(onPop), .titleStyle = title},
        this));

    m_tabBar = new TovraTabBar({}, true, this);
    m_tabBar->setObjectName(QStringLiteral("newsTabs"));
    m_tabBar->setLabelColors(Qt::black, QColor::fromRgba(palette::kTextMuted), QFont::Bold);
    page->addWidget(m_tabBar);
    connect(m_tabBar, &TovraTabBar::currentChanged, this, &NewsScreen::onTabTapped);

    m_list =
        new ScrollPage({.margins = QMargins(0, int(SizeConfig::verticalPadding()), 0, 0)}, this);
    page->addWidget(m_list, 1);
    m_refresher =
        new SmartRefresher(m_list, *m_refresh, {.enablePullDown = false, .enablePullUp = true});
    connect(m_refresh.get(), &RefreshController::loadRequested, this, [this] {
        const QPointer<NewsScreen> self(this);
        // The page and the category are parameters, not captures, because the closure is gone by
        // the time the coroutine resumes, while its parameters live on in its frame. The page is
        // tested again after the wait, as it may have been closed meanwhile.
        auto reload = [](QPointer<NewsScreen> screen, NewsCategory category) -> QCoro::Task<> {
            co_await screen->m_news->onGetNews(category);
            if (screen)
                screen->m_refresh->loadComplete();
        };
        launch(this, reload(self, m_tabs->state().currentCate));
    });

    connect(m_tabs.get(), &CoreChangeNotifier::changed, this, &NewsScreen::renderTabs);
    connect(m_news.get(), &CoreChangeNotifier::changed, this, &NewsScreen::renderList);
    // Draws the loading rows now: a new NewsCubit already starts empty and loading, so its first
    // load changes no state until the answer. onGetNewsTab notifies at once and therefore comes
    // after the connections.
    renderList();
    m_tabs->onGetNewsTab();
}

NewsScreen::~NewsScreen()
{
    // Child widgets would be deleted only after the members, so the refresher goes first, while
    // the controller it was given still exists.
    delete m_refresher;
    m_tabs->dispose();
    m_news->dispose();
}

void NewsScreen::push(MarketPlaceBloc &bloc)
{
    auto &navigation = locator().get<NavigationServiceType>();
    auto news = std::make_unique<NewsCubit>(marketNews());
    auto *screen = new NewsScreen(bloc, std::move(news), [&navigation] { navigation.pop(); });
    launch(nullptr, navigation.pushPage(screen));
}

// The index refers to titles, which has the order of the labels: 2 is cafef.
void NewsScreen::onTabTapped(int index)
{
    const QList<NewsCategory> &titles = m_tabs->state().titles;
    if (m_news->state().isLoading || index < 0 || index >= titles.size()) {
        renderTabs(); // a tap during a load is dropped: the selection stays
        return;
    }
    m_tabs->changeTab(titles[index]);
}

void NewsScreen::renderTabs()
{
    const NewsTabState &state = m_tabs->state();
    QStringList labels;
    for (const NewsCategory category : state.titles)
        labels.append(NewsTabCubit::getTab(category));
    if (labels != m_tabBar->tabs())
        m_tabBar->setTabs(labels);
    // Setting the index may raise currentChanged, which would come back through onTabTapped and
    // reload the list, or call this method again during a load.
    const QSignalBlocker quiet(m_tabBar);
    m_tabBar->setCurrentIndex(int(state.titles.indexOf(state.currentCate)));
}

void NewsScreen::renderList()
{
    auto *content = new QWidget();
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const NewsState &state = m_news->state();
    // Checked first, because the state still carries the old articles during a load.
    if (state.isLoading) {
        column->addWidget(makeNewsLoadingList(content));
    } else {
        column->setContentsMargins(0, int(SizeConfig::verticalPadding()), 0, 0);
        for (qsizetype i = 0; i < state.articles.size(); ++i) {
            const NewsArticle &article = state.articles[i];
            const int position = int(i) + 1;
            // The handlers copy the article, since the cubit replaces its list on a later load.
            // The quotes are copied too, as they stand when the list is built.
            column->addWidget(new MarketPlaceNewsCardArticle(
                {.article = article,
                 .stocks = newsStocks(article, m_bloc),
                 .onTap =
                     [this, article, position] {
                         MarketTracking::trackPostClick(article.id, position);
                         m_bloc.navigator().toWebsite(article.source.toString(), article.title);
                     },
                 .onStockTap =
                     [this](const Stock &stock) {
                         m_bloc.navigator().toStockDetail(stock.symbol);
                     }},
                content));
        }
    }
    column->addStretch(1);
    m_list->setContent(content);
}

} // namespace tovra::market
