/*
 * Draws the market tab as a stack of pages: a skeleton, the scrolling body and, after a failure,
 * an error page. The screen owns the bloc, connects to its state changes and then adds the first
 * load from a timer. From there render picks the page for the current state and passes the state
 * on to the sections, which read what concerns them from the bloc. Pulling down asks the bloc for
 * a reload through the refresh controller they share.
 */
#include "features/market/ui/market_place/market_place_screen.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/market/domain/market_tracking.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/stock_kit/market_stocks/stock_search_field.h"
#include "features/market/ui/market_index/live_market_index_view.h"
#include "features/market/ui/market_industry/market_place_industries.h"
#include "features/market/ui/market_news/market_place_news_card_article.h"
#include "features/market/ui/market_news/news_screen.h"
#include "features/market/ui/market_news/news_stocks.h"
#include "features/market/ui/market_place/market_horizontal_session.h"
#include "features/market/ui/market_place/market_place_bloc.h"
#include "features/market/ui/market_place/market_place_skeletons.h"
#include "features/market/ui/market_place/market_see_all.h"
#include "features/market/ui/market_place/market_top_stocks.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::market {

namespace {

QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    // The side margins are part of the label, so layouts that hold a title must not add a left
    // margin of their own.
    auto *title = new QLabel(text, parent);
    title->setFont(ThemeModel::current().titleLarge.withWeight(700).font());
    const int side = int(SizeConfig::horizontalPadding());
    title->setContentsMargins(side, 0, side, 0);
    return title;
}

} // namespace

MarketPlaceScreen::MarketPlaceScreen(QWidget *parent)
    : QWidget(parent)
    , m_bloc(std::make_unique<MarketPlaceBloc>(marketInjector().get<MarketPlaceNavigator>(),
                                               marketInjector().create<MarketPlaceUseCases>()))
{
    setObjectName(QStringLiteral("MarketPlaceScreen"));
    fillBackground(*this, ThemeModel::current().scaffoldBackgroundColor);
    m_pages = new QStackedLayout(this);
    m_loading = buildLoading();
    m_pages->addWidget(m_loading);
    // buildBody hands the bloc and its refresh controller to the sections, so the bloc has to
    // exist by now; the initializer list creates it.
    m_pages->addWidget(buildBody());

    connect(m_bloc.get(), &CoreBlocBase::stateChanged, this, &MarketPlaceScreen::render);
    // The first load waits for the first frame.
    QTimer::singleShot(0, this, [this] { m_bloc->add(place::LoadEvent{}); });
    // The bloc starts in LoadState, so this first call shows the skeleton.
    render();
}

MarketPlaceScreen::~MarketPlaceScreen()
{
    // The refresher works with a controller owned by the bloc. Child widgets are otherwise deleted
    // after the members, when that controller would already be gone, so it has to go first.
    delete m_refresher;
    // Drops waiting events before the widgets they would redraw are torn down.
    m_bloc->close();
}

QAbstractScrollArea *MarketPlaceScreen::scrollArea() const
{
    return m_body;
}

// Stands in for the body while the state is LoadState. It repeats the rough order of the real
// sections, with fixed placeholders that need nothing from the bloc.
QWidget *MarketPlaceScreen::buildLoading()
{
    auto *page = new QWidget(this);
    page->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, int(SizeConfig::verticalPadding()), 0, 0);
    column->setSpacing(int(SizeConfig::verticalPadding()));
    column->addWidget(new StockSearchFieldSkeleton(page));
    column->addWidget(makeLiveMarketIndexSkeleton(page));
    column->addWidget(makeMarketPlaceSectorSkeleton(page));
    column->addWidget(sectionTitle(i18n("news"), page));
    column->addWidget(makeMarketPlaceNewsSkeleton(page));
    column->addStretch(1);
    return page;
}

QWidget *MarketPlaceScreen::buildBody()
{
    const int side = int(SizeConfig::horizontalPadding());
    const int gap = int(SizeConfig::verticalPadding());
    m_body = new ScrollPage({.margins = QMargins(0, gap, 0, gap), .spacing = gap}, this);
    m_body->setObjectName(QStringLiteral("marketPlaceList"));
    QWidget *content = m_body->content();
    QVBoxLayout *column = m_body->column();

    auto *searchLine = new QHBoxLayout();
    searchLine->setContentsMargins(side, 0, side, 0);
    // The field is read-only here: a tap opens the search instead of typing in place.
    auto *search = new StockSearchField(
        {.onTap = [] { openStockSearch(QStringLiteral("marketplace-screen")); }, .readOnly = true},
        content);
    search->setObjectName(QStringLiteral("marketSearchField"));
    searchLine->addWidget(search);
    column->addLayout(searchLine);

    m_indexStrip = new LiveMarketIndexView(
        {.onSwipe = [] { MarketTracking::trackMarketIndexSwipe(); },
         .padding = QMargins(side, 2, side, 4),
         .onTap =
             [this](const MarketIndex &index) {
                 // The detail route gets the code in lower case, so "INDEX" becomes "index".
                 m_bloc->navigator().toIndexDetail(index.index.toLower());
             }},
        marketInjector().create<MarketLiveMarketIndexUseCase>()->call(), content);
    column->addWidget(m_indexStrip);

    column->addWidget(sectionTitle(i18n("popular_industries"), content));
    m_industries = new MarketPlaceIndustries(
        [this](const Industry &industry) {
            // An entry without a change rate is opened as a group, with its icbCode serving as the
            // group code; one with a rate such as "1.2" goes to the industry page.
            if (industry.changeRate.isEmpty())
                m_bloc->navigator().toGroupDetail(industry.icbCode);
            else
                m_bloc->navigator().toIndustryDetail(industry.icbCode);
        },
        content);
    column->addWidget(m_industries);

    m_topStocks = new MarketTopStocks(*m_bloc, content);
    column->addWidget(m_topStocks);
    m_warrants =
        new MarketHorizontalSession(*m_bloc, HorizontalSessionType::covered_warrants, content);
    column->addWidget(m_warrants);
    m_etfs = new MarketHorizontalSession(*m_bloc, HorizontalSessionType::etf, content);
    column->addWidget(m_etfs);

    auto *newsHeader = new QHBoxLayout();
    // The left margin is 0 because the title brings its own; only the see-all link needs the right
    // one.
    newsHeader->setContentsMargins(0, 0, side, 0);
    newsHeader->addWidget(sectionTitle(i18n("Recent news"), content), 1);
    // The news screen is given this same bloc, as it is by the button below the cards, so both
    // work with one set of news and quotes.
    auto *newsAll = new TapArea([this] { NewsScreen::push(*m_bloc); }, content);
    newsAll->setObjectName(QStringLiteral("marketNewsAll"));
    auto *allLine = new QHBoxLayout(newsAll);
    allLine->setContentsMargins(0, 0, 0, 0);
    addMarketSeeAll(*allLine, newsAll);
    newsHeader->addWidget(newsAll);
    column->addLayout(newsHeader);
    // The cards get a layout of their own, so renderNews can append new ones without moving the
    // button that follows them.
    m_newsColumn = new QVBoxLayout();
    m_newsColumn->setSpacing(0);
    column->addLayout(m_newsColumn);
    auto *more = new RoundedTovraButton({.title = i18n("market_see_more"),
                                         .onPressed = [this] { NewsScreen::push(*m_bloc); },
                                         .fillColor = QColor(palette::kPaleBlue),
                                         .textColor = ThemeModel::current().primaryColor},
                                        content);
    more->setObjectName(QStringLiteral("marketNewsMore"));
    auto *moreRow = new QHBoxLayout();
    moreRow->setContentsMargins(side, 0, side, 0);
    moreRow->addWidget(more);
    column->addLayout(moreRow);
    column->addStretch(1);

    m_refresher = new SmartRefresher(m_body, m_bloc->refreshController(),
                                     {.enablePullDown = true, .enablePullUp = false});
    // A pull becomes a ReloadEvent. The indicator ends when the bloc's loadNews calls
    // refreshCompleted, not when the other sections have answered.
    connect(&m_bloc->refreshController(), &RefreshController::refreshRequested, this, [this] {
        MarketTracking::trackMarketView();
        m_bloc->refreshData();
    });
    return m_body;
}

// Runs on each state change. LoadState and ErrorState take over the whole stack; any other state
// brings the body back, including after an error.
void MarketPlaceScreen::render()
{
    const place::State &state = m_bloc->state();
    if (std::holds_alternative<place::LoadState>(state)) {
        m_pages->setCurrentWidget(m_loading);
        return;
    }
    if (std::holds_alternative<place::ErrorState>(state)) {
        showError();
        return;
    }
    m_pages->setCurrentWidget(m_body);
    // The tiles are set only by their own state. The sections below are called for any state,
    // since they also use it to refresh quotes.
    if (const auto *industries = std::get_if<place::LoadIndustriesState>(&state))
        m_industries->setIndustries(industries->industries);
    m_topStocks->onState();
    m_warrants->onState();
    m_etfs->onState();
    renderNews();
}

void MarketPlaceScreen::renderNews()
{
    // The cards take the newest quotes at every state; the list itself changes on news only.
    QList<NewsArticle> articles;
    // For any state but news, the articles are collected from the cards on screen, so rebuilding
    // them changes the quotes and not the list. Before the first news there are no cards and the
    // list stays empty.
    if (const auto *news = std::get_if<place::LoadNewsState>(&m_bloc->state()))
        articles = news->articles;
    else if (!m_newsCards.isEmpty())
        for (QWidget *card : std::as_const(m_newsCards))
            articles.append(static_cast<MarketPlaceNewsCardArticle *>(card)->article());
    // Comes after the articles have been copied out of the old cards, which are gone from here on.
    qDeleteAll(m_newsCards);
    m_newsCards.clear();
    for (qsizetype i = 0; i < articles.size(); ++i) {
        // A copy for the tap handler, which runs long after this loop and its list have ended.
        const NewsArticle article = articles[i];
        // Tracking counts from 1, so the first card reports position 1.
        const int position = int(i) + 1;
        auto *card = new MarketPlaceNewsCardArticle(
            {.article = article,
             .stocks = newsStocks(article, *m_bloc),
             .onTap =
                 [this, article, position] {
                     MarketTracking::trackPostClick(article.id, position);
                     m_bloc->navigator().toWebsite(article.source.toString(), article.title);
                 },
             .onStockTap =
                 [this](const Stock &stock) { m_bloc->navigator().toStockDetail(stock.symbol); }},
            m_body->content());
        m_newsColumn->addWidget(card);
        m_newsCards.append(card);
    }
}

// Call only while the bloc is in ErrorState: std::get throws for any other state, and render
// checks this first.
void MarketPlaceScreen::showError()
{
    if (m_error) {
        m_pages->removeWidget(m_error);
        // Deletion is put off to the event loop, so the old page survives if its own retry
        // callback is still running.
        m_error->deleteLater();
    }
    // Retry adds a full LoadEvent, not a reload. That emits no LoadState, so this page stays up
    // until the first result or a new error arrives.
    m_error = new ErrorRetryNormal([this] { m_bloc->add(place::LoadEvent{}); },
                                   std::get<place::ErrorState>(m_bloc->state()).error, this);
    m_pages->addWidget(m_error);
    m_pages->setCurrentWidget(m_error);
}

} // namespace tovra::market
