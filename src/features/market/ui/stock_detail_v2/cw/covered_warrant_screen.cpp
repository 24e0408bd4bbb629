/*
 * Lays out a warrant's page from a title bar, a scrolling body with three tabs and a trade bar,
 * and redraws it from one state object. The constructor builds the widgets once; after that a
 * change signal of the notifier, or a scroll that has settled, ends in render(), which copies the
 * state into them. User actions go the other way, through m_actions, the notifier or the hooks,
 * and an empty hook is skipped or replaced by a placeholder. The chart is made by a factory handed
 * to the overview tab, so m_chart may be null while render() runs.
 */
#include "features/market/ui/stock_detail_v2/cw/covered_warrant_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/stock_detail_v2/cw/covered_warrant_indexs.h"
#include "features/market/ui/stock_detail_v2/cw/cw_chart.h"
#include "features/market/ui/stock_detail_v2/help/indicator_meaning_table.h"
#include "features/market/ui/stock_detail_v2/help/stock_help_actions.h"
#include "features/market/ui/stock_detail_v2/overview/stock_overview_tab.h"
#include "features/market/ui/stock_detail_v2/statistics/stock_statistics_info.h"
#include "features/market/ui/stock_detail_v2/statistics/stock_statistics_tab.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "features/market/ui/stock_detail_v2/stock_loading_content.h"
#include "features/market/ui/stock_detail_v2/stock_tracking.h"
#include "features/market/ui/stock_tab_pages.h"
#include "platform/device/url_app_helper.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/info_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/nested_scroll_view.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/hero.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/theme/apply_style_sheet.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::market {

namespace {

const QColor kCwBuyColor(palette::kUp);
const QColor kCwSellColor(palette::kLoss);
/// The share of the screen's height the page scrolls before the title collapses.
constexpr double kCollapsedFraction = 0.18;

QPushButton *cwTradeButton(const QString &title, const QColor &fill, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    // At least the design's height scaled to the window; a taller label makes it taller.
    button->setMinimumHeight(qRound(SizeConfig::calculateVertical(44)));
    // Ignoring the width hint lets the layout's equal stretch decide, so Buy and Sell get the same
    // width however long their captions are.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    button->setCursor(Qt::PointingHandCursor);
    // Kept on the button because render() rebuilds the whole style sheet at each pass and reads
    // the fill back from here.
    button->setProperty("fill", fill);
    return button;
}

// Writes the four channels as whole numbers from 0 to 255: an opaque colour of 10, 20, 30 becomes
// rgba(10,20,30,255).
QString cwColorCss(const QColor &color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace

// The order of the members matters. m_actions is built from *m_notifier, and destruction runs in
// reverse: the actions go first, then the notifier, then the services it reads through.
CoveredWarrantScreen::CoveredWarrantScreen(std::shared_ptr<const void> services,
                                           std::unique_ptr<StockChangeNotifier> notifier,
                                           NavigationServiceType &navigation, Hooks hooks,
                                           QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_notifier(std::move(notifier))
    , m_actions(std::make_unique<StockHelpActions>(*m_notifier, navigation))
    , m_hooks(std::move(hooks))
{
    // A debug check for the figures and the chart, which dereference the terms later without
    // testing them.
    Q_ASSERT(m_notifier->cwDetail);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *titleBox = new QWidget;
    auto *title = new QVBoxLayout(titleBox);
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(0);
    auto *symbolRow = new QHBoxLayout;
    symbolRow->setSpacing(6);
    m_symbol = new QLabel(m_notifier->symbol, titleBox);
    m_exchange = new QLabel(titleBox);
    m_question = new QToolButton(titleBox);
    m_question->setObjectName(QStringLiteral("cwDescription"));
    m_question->setIcon(QIcon(assetsDir() + QStringLiteral("/marketplace/images/question.svg")));
    m_question->setAutoRaise(true);
    m_question->setCursor(Qt::PointingHandCursor);
    connect(m_question, &QToolButton::clicked, this, [this] { m_actions->showCWDescription(); });
    symbolRow->addWidget(m_symbol);
    symbolRow->addWidget(m_exchange);
    symbolRow->addWidget(m_question);
    symbolRow->addStretch();
    title->addLayout(symbolRow);
    m_name = new QLabel(titleBox);
    m_name->setWordWrap(true);
    title->addWidget(m_name);
    m_header = new TovraAppBar({.onBack =
                                    [this] {
                                        if (m_hooks.onBack)
                                            m_hooks.onBack();
                                    },
                                .titleWidget = titleBox},
                               this);
    m_star = new QPushButton;
    m_star->setFlat(true);
    m_star->setCursor(Qt::PointingHandCursor);
    // Removal goes straight to the notifier, while adding goes through the hook. Neither branch
    // touches the star's text; it follows isFollowing at the next render().
    connect(m_star, &QPushButton::clicked, this, [this] {
        if (m_notifier->isFollowing)
            m_notifier->removeFromWatchList();
        else if (m_hooks.addToWatchList)
            m_hooks.addToWatchList(m_notifier->symbol);
    });
    m_header->addAction(m_star);
    auto *menu = new QPushButton(QStringLiteral("⋮"));
    menu->setFlat(true);
    menu->setCursor(Qt::PointingHandCursor);
    connect(menu, &QPushButton::clicked, this, [this] { m_notifier->setMenuShowing(true); });
    m_header->addAction(menu);
    layout->addWidget(m_header);

    m_loading = stockLoadingContent(this);
    layout->addWidget(m_loading, 1);

    m_body = new NestedScrollView(this);
    auto *header = new StockStatisticsInfo(*m_notifier, m_body);
    // The header gets at least 45% of the screen's height. On a screen 800 high that is 360, so a
    // hint of 300 is raised to 360 and a hint of 420 is kept.
    m_body->addHeader(
        header, NestedScrollView::HeaderMode::scrolling,
        std::max(header->sizeHint().height(), int(SizeConfig::screenHeight() * 0.45)));
    m_tabs = new TovraTabBar({i18n(QStringLiteral("Introduce")), i18n(QStringLiteral("Stats")),
                              i18n(QStringLiteral("community"))},
                             false, m_body);
    const auto explain = [this](const QString &key) {
        m_actions->showStockIndicatorDialog(indicatorMeaningDescription(key));
    };
    // The pages must stand in the same order as the tab captions. buildOverview() is called here,
    // once the notifier and the actions its callbacks use exist.
    m_body->setTabPages(
        m_tabs,
        {stockTabPage(buildOverview()), stockTabPage(new StockStatisticsTab(*m_notifier, explain)),
         stockTabPage(m_hooks.communityTab ? m_hooks.communityTab(m_notifier->symbol, nullptr)
                                           : stockCommunityPlaceholder(nullptr))});
    // Index 2 is the community tab, third in the lists above; adding or moving a tab means
    // changing this number too.
    connect(m_tabs, &TovraTabBar::currentChanged, this, [this](int index) {
        if (index == 2 && m_hooks.onCommunityTab)
            m_hooks.onCommunityTab(m_notifier->symbol);
    });
    layout->addWidget(m_body, 1);
    // Only the last of a burst of scroll events decides the title.
    m_scrollDebounce = new QTimer(this);
    m_scrollDebounce->setSingleShot(true);
    m_scrollDebounce->setInterval(kTitleDebounceMs);
    // With a screen 800 high the title collapses beyond an offset of 144. The flag is worked out
    // here alone, so a render() caused by a state change keeps the last settled title.
    connect(m_scrollDebounce, &QTimer::timeout, this, [this] {
        m_collapsed = m_body->outerOffset() > SizeConfig::screenHeight() * kCollapsedFraction;
        render();
    });
    // Calling start() on a running timer begins its interval again, so the timeout comes only
    // after 100 ms without scrolling. The empty qOverload picks the start() that takes no
    // interval.
    connect(m_body, &NestedScrollView::offsetChanged, m_scrollDebounce,
            qOverload<>(&QTimer::start));
    // The row that opened the page flies to what it shows, waiting or loaded.
    setHeroTag(*m_loading, m_notifier->symbol);
    setHeroTag(*m_body, m_notifier->symbol);

    // The bar is as high as what it holds, its measures scaled to the window.
    m_tradeBar = new QWidget(this);
    m_tradeBar->setObjectName(QStringLiteral("cwTradeBar"));
    // Fixed keeps the bar at the height its layout asks for, so the body above takes the remaining
    // space.
    m_tradeBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *trade = new QHBoxLayout(m_tradeBar);
    const int side = qRound(SizeConfig::calculateHorizontal(16));
    trade->setContentsMargins(side, qRound(SizeConfig::calculateVertical(12)), side,
                              qRound(SizeConfig::calculateVertical(16)));
    trade->setSpacing(qRound(SizeConfig::calculateHorizontal(12)));
    // The spinner holds the buttons' place, so the page does not jump when they come.
    m_tradeBar->setMinimumHeight(trade->contentsMargins().top() +
                                 trade->contentsMargins().bottom() +
                                 qRound(SizeConfig::calculateVertical(44)));
    m_tradeSpinner = new ActivityIndicator(false, m_tradeBar);
    trade->addWidget(m_tradeSpinner, 0, Qt::AlignCenter);
    m_buy = cwTradeButton(i18n(QStringLiteral("Buy")), kCwBuyColor, m_tradeBar);
    m_sell = cwTradeButton(i18n(QStringLiteral("Sell")), kCwSellColor, m_tradeBar);
    // With equal stretch the two buttons share the row. A hidden widget takes no room in a layout,
    // so Buy fills the full width when Sell is not shown.
    trade->addWidget(m_buy, 1);
    trade->addWidget(m_sell, 1);
    connect(m_buy, &QPushButton::clicked, this, [this] { buyClick(); });
    connect(m_sell, &QPushButton::clicked, this, [this] { sellClick(); });
    layout->addWidget(m_tradeBar);

    // Connected last and followed by a first pass, because render() uses nearly every widget made
    // above without a null check.
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

// Cuts the signal before the members go, so a change raised during teardown cannot reach render().
// The child widgets are deleted later still, by the QWidget base, when the notifier is already
// gone; their destructors must not use it.
CoveredWarrantScreen::~CoveredWarrantScreen()
{
    disconnect(m_notifier.get(), nullptr, this, nullptr);
}

// Defined here because the header only declares ActivityIndicator, and the conversion to QWidget
// needs the full class.
QWidget *CoveredWarrantScreen::tradeSpinner() const
{
    return m_tradeSpinner;
}

bool CoveredWarrantScreen::isLoadingShown() const
{
    // isHidden() tells whether the loader itself was hidden. isVisible() would also be false while
    // the window has not been shown yet.
    return !m_loading->isHidden();
}

// The stock page's Introduce tab; the warrant's figures and chart take the key figures' place.
QWidget *CoveredWarrantScreen::buildOverview()
{
    // The callbacks capture this and run later, on user actions or when the tab asks for its
    // figures, so they rely on the screen outliving the tab's use of them.
    StockOverviewActions actions{
        .showIndicators = [this] { m_actions->showStockIndicatorBottomSheet(); },
        .showCWIndicators = [this] { m_actions->showCWIndicators(); },
        .coveredWarrantFigures = [this](QWidget *parent) -> QWidget * {
            auto *figures = new QWidget(parent);
            figures->setObjectName(QStringLiteral("coveredWarrantFigures"));
            auto *column = new QVBoxLayout(figures);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(12);
            column->addWidget(
                new CoveredWarrantIndexs(*m_notifier, *m_notifier->cwDetail, figures));
            // Starts at zero prices; the next render() hands over the real ones. m_chart is a
            // QPointer, so it turns null by itself if the tab deletes the chart.
            m_chart = new CWChart(*m_notifier->cwDetail, 0, 0, figures);
            column->addWidget(m_chart);
            return figures;
        },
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
    auto *tab = new StockOverviewTab(*m_notifier, std::move(actions));
    tab->setObjectName(QStringLiteral("overview"));
    return tab;
}

// Copies the whole state into the widgets and keeps nothing of its own, so it can run at any time
// and in any number. Invalid colours from the state fall back to black text on white.
void CoveredWarrantScreen::render()
{
    const StockChangeNotifier &state = *m_notifier;
    QPalette page = palette();
    page.setColor(QPalette::Window,
                  state.backgroundColor().isValid() ? state.backgroundColor() : QColor(Qt::white));
    setPalette(page);
    const QColor text = state.color().isValid() ? state.color() : QColor(Qt::black);
    const TextStyle symbolStyle = ThemeModel::current().titleMedium.withWeight(700);
    applyStyleSheet(*m_symbol, symbolStyle.withColor(text).styleSheet());
    m_exchange->setText(state.stock ? state.stock->exchange.toUpper() : QString());
    applyStyleSheet(*m_exchange, ThemeModel::current().bodySmall.withColor(text).styleSheet());
    m_question->setVisible(!m_collapsed);
    // The collapsed title needs a stock for its price. Without one the company name stays, or an
    // empty text while the company detail is missing.
    if (m_collapsed && state.stock)
        m_name->setText(state.stock->priceStock() + QStringLiteral("  ") +
                        text_helper::compatDoubleText(state.stock->priceChangePercent, 2) +
                        QStringLiteral("%"));
    else
        m_name->setText(state.hasCompanyDetail() ? state.stockProfile().companyName : QString());
    applyStyleSheet(*m_name, ThemeModel::current().bodySmall.withColor(text).styleSheet());
    m_star->setText(state.isFollowing ? QStringLiteral("★") : QStringLiteral("☆"));
    applyStyleSheet(
        *m_star,
        QStringLiteral("QPushButton{border:none;font-size:22px;color:%1;}").arg(cwColorCss(text)));

    // The loader and the body share one place in the layout and are shown in turn, so exactly one
    // of them is unhidden.
    m_loading->setVisible(state.isLoading);
    m_body->setVisible(!state.isLoading);
    // The waiting page is the loader alone, as on the stock page.
    m_tradeBar->setVisible(!state.isLoading);
    // The chart may not have been created yet. A stock that has not arrived counts as price 0, for
    // which the chart hides its marker if it is the underlying.
    if (m_chart)
        m_chart->setPrices(state.underlyingStock ? state.underlyingStock->matchedPrice : 0,
                           state.stock ? state.stock->matchedPrice : 0);

    const bool ready = state.isTradeReady();
    m_tradeSpinner->setVisible(!ready);
    m_buy->setVisible(ready);
    // Sell needs more than readiness: the wallet must be there and hold this symbol. The tests
    // stop at the first failure, so a missing wallet is not asked.
    m_sell->setVisible(ready && state.wallet && state.wallet->hasStock(state.symbol));
    // The caption colour comes from the company profile and is white until that has arrived; both
    // buttons share it.
    const QColor label = state.hasCompanyDetail() ? state.stockProfile().getTradeButtonTitleColor()
                                                  : QColor(Qt::white);
    for (QPushButton *button : {m_buy, m_sell})
        applyStyleSheet(
            *button,
            QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                           "font-size:16px;font-weight:600;}")
                .arg(cwColorCss(button->property("fill").value<QColor>()), cwColorCss(label)));
}

// The click is tracked before trade() checks anything, so it is counted even when no trading
// screen opens.
void CoveredWarrantScreen::buyClick()
{
    StockTracking::trackBuyClick(m_notifier->symbol);
    trade(true);
}

void CoveredWarrantScreen::sellClick()
{
    StockTracking::trackSellClick(m_notifier->symbol);
    trade(false);
}

// Opens the trading screen with a snapshot of the present state, for both sides. It does nothing
// until the state is ready and the hook is set.
void CoveredWarrantScreen::trade(bool isBuy)
{
    const StockChangeNotifier &state = *m_notifier;
    if (!state.isTradeReady() || !m_hooks.openTrading)
        return;
    StockTradeRequest request;
    request.sell = !isBuy;
    // The request takes a copy, so later price changes do not reach it. There is no test here, so
    // isTradeReady() must imply that a stock is present.
    request.stock = *state.stock;
    // The detail is optional in the request: a trade can start before the company data has come.
    if (state.hasCompanyDetail())
        request.companyDetail = state.companyDetail();
    request.cwDetail = state.cwDetail;
    // No held position goes along: the Sell side opens on its holdings picker.
    m_hooks.openTrading(std::move(request));
}

} // namespace tovra::market
