/*
 * Builds the global search page: a bar with the search field and result tabs above a stack that
 * holds one view at a time. User input becomes events added to the bloc. The widgets redraw from
 * its state on stateChanged, and the bloc asks for field text or loss of focus through signals.
 * The stack starts with the initial view and swaps it for the results once the state reports a
 * first submission, with no way back. The screen owns the bloc, so teardown has to follow a fixed
 * order.
 */
#include "features/search_global/ui/global_search_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/stock_kit/navigation/stock_list_navigator.h"
#include "features/market/stock_kit/stock_list/stock_list_change_notifier.h"
#include "features/market/stock_kit/stock_list/stock_list_use_cases.h"
#include "features/search_global/data/global_search_service.h"
#include "features/search_global/data/search_history_service.h"
#include "features/search_global/ui/global_search_bloc.h"
#include "features/search_global/ui/initial_search_view.h"
#include "features/search_global/ui/search_result_view.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::search_global {

namespace {

const QString kScreenSearchRoute = QStringLiteral("/global_search_screen");
const QColor kScreenFieldFill = QColor(palette::kFieldFill);

// Each call returns a new notifier that the caller owns. icbCode and sector stay unset, so no
// industry or sector is asked for.
std::unique_ptr<market::StockListChangeNotifier> searchWholeMarket()
{
    Container &market = market::marketInjector();
    return std::make_unique<market::StockListChangeNotifier>(market::StockListChangeNotifier::Args{
        .livePrices = market.create<market::MarketLiveStocksUseCase>()->call(),
        .navigator = market.get<market::StockListNavigator>(),
        .onSearched = {},
        .useCases = market.create<market::StockListUseCases>(),
        .icbCode = std::nullopt,
        .sector = std::nullopt,
    });
}

// The order must match SearchType, because a tab's position is cast to and from that enum:
// position 1 is "search_tab_stocks" and SearchType::company, position 6 is "search_tab_edu" and
// SearchType::edu.
QStringList searchTabTitles()
{
    QStringList titles;
    for (const auto *key :
         {"search_tab_all", "search_tab_stocks", "search_tab_posts", "search_tab_users",
          "search_tab_rooms", "search_tab_news", "search_tab_edu"})
        titles.append(i18n(QLatin1String(key)));
    return titles;
}

} // namespace

// The bloc is kept by reference, so it must be alive whenever one of the signals connected here
// fires. onBack may be empty.
GlobalSearchAppBar::GlobalSearchAppBar(GlobalSearchBloc &bloc, std::function<void()> onBack,
                                       QWidget *parent)
    : QWidget(parent), m_bloc(bloc)
{
    setObjectName(QStringLiteral("GlobalSearchAppBar"));
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("globalSearchFieldBox"));
    box->setFixedHeight(40);
    box->setStyleSheet(
        QStringLiteral("#globalSearchFieldBox { background: %1; border-radius: 20px; }")
            .arg(kScreenFieldFill.name()));
    auto *inner = new QHBoxLayout(box);
    inner->setContentsMargins(12, 0, 8, 0);
    inner->setSpacing(8);
    auto *icon = new QToolButton(box);
    icon->setIcon(QIcon(assetsDir() + QStringLiteral("/community/ic_search.svg")));
    icon->setIconSize(QSize(16, 16));
    icon->setAutoRaise(true);
    // The icon is only a picture: mouse events pass through it, so it never reacts like a button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(icon);
    m_field = new QLineEdit(box);
    m_field->setObjectName(QStringLiteral("globalSearchField"));
    m_field->setFrame(false);
    m_field->setPlaceholderText(i18n(QStringLiteral("search_placeholder")));
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; ") +
                           theme.bodyLarge.styleSheet() + QStringLiteral(" }"));
    inner->addWidget(m_field, 1);
    m_clear = new QToolButton(box);
    m_clear->setObjectName(QStringLiteral("globalSearchClear"));
    m_clear->setIcon(QIcon(assetsDir() + QStringLiteral("/images/deposit/close_button.svg")));
    m_clear->setIconSize(QSize(18, 18));
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    inner->addWidget(m_clear);
    column->addWidget(new TovraAppBar({.onBack =
                                           [onBack = std::move(onBack)] {
                                               if (onBack)
                                                   onBack();
                                           },
                                       .titleWidget = box,
                                       .centerTitle = false},
                                      this));

    m_tabs = new TovraTabBar(searchTabTitles(), true, this);
    m_tabs->setObjectName(QStringLiteral("globalSearchTabs"));
    column->addWidget(m_tabs);

    // textEdited fires for the user's edits but not for setText, so text the bloc puts into the
    // field does not come back as a typing event.
    connect(m_field, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_bloc.add(UpdateSearchKeywordEvent{text}); });
    // A blank field submits an empty string, not a missing keyword, so the event's fallback to the
    // state's keyword is not used here.
    connect(m_field, &QLineEdit::returnPressed, this,
            [this] { m_bloc.add(SubmitSearchByKeywordEvent{m_field->text().trimmed()}); });
    connect(m_clear, &QToolButton::clicked, this,
            [this] { m_bloc.add(ClearSearchKeywordEvent{}); });
    connect(&m_bloc, &GlobalSearchBloc::fieldTextRequested, this,
            [this](const QString &text) { m_field->setText(text); });
    connect(&m_bloc, &GlobalSearchBloc::unfocusRequested, this, [this] { m_field->clearFocus(); });
    // An index that maps to the target already in the state counts as a second tap on the open tab
    // and asks for a scroll to the top. A different one goes to the bloc, and the state's target
    // changes there, not here.
    connect(m_tabs, &TovraTabBar::currentChanged, this, [this](int index) {
        const SearchType target = searchTypeAt(index);
        if (target == m_bloc.state().searchTarget)
            Q_EMIT scrollToTopRequested();
        else
            m_bloc.add(SetSearchTargetEvent{target});
    });
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, &GlobalSearchAppBar::render);
    // The signals report later changes only, so the text and state the bloc already has, such as
    // those from an opening keyword, are copied once by hand.
    m_field->setText(m_bloc.fieldText());
    render();
}

// Runs once at construction and again after each state change, so it sets widgets from the state
// alone and may be repeated freely.
void GlobalSearchAppBar::render()
{
    const GlobalSearchState &state = m_bloc.state();
    // The clear button follows the holder's keyword, not the field's text.
    m_clear->setVisible(!state.keyword.isEmpty());
    // The tabs stay hidden until a first search was submitted.
    m_tabs->setVisible(state.didSubmitSearchOnce);
    // Moves the bar when the target changed elsewhere: for SearchType::post the index is 2, and a
    // bar already at 2 is left alone.
    if (m_tabs->currentIndex() != getIndex(state.searchTarget))
        m_tabs->setCurrentIndex(getIndex(state.searchTarget));
}

// args is copied, not moved, into the other constructor: args.keyword is read in the same argument
// list, and the evaluation order there is unspecified, so a move could empty the keyword first.
GlobalSearchScreen::GlobalSearchScreen(live_stock::LiveStockBloc &liveStocks, Args args,
                                       QWidget *parent)
    : GlobalSearchScreen(
          liveStocks, args,
          std::make_unique<GlobalSearchBloc>(std::make_unique<SearchHistoryService>(), args.keyword,
                                             std::make_unique<GlobalSearchServiceImpl>()),
          searchWholeMarket(), parent)
{}

GlobalSearchScreen::GlobalSearchScreen(live_stock::LiveStockBloc &liveStocks, Args args,
                                       std::unique_ptr<GlobalSearchBloc> bloc,
                                       std::unique_ptr<market::StockListChangeNotifier> stocks,
                                       QWidget *parent)
    : QWidget(parent), m_liveStocks(liveStocks), m_args(std::move(args)), m_bloc(std::move(bloc))
{
    setObjectName(QStringLiteral("GlobalSearchScreen"));
    // A plain child widget does not paint its palette's window colour unless this is set, so the
    // white below depends on it.
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new GlobalSearchAppBar(*m_bloc, m_args.onBack, this);
    column->addWidget(m_appBar);
    m_body = new QStackedWidget(this);
    column->addWidget(m_body, 1);
    // The initial view takes over the stock list holder, which therefore goes away with that view
    // after the first search.
    m_initial = new InitialSearchView(*m_bloc, std::move(stocks), m_body);
    m_body->addWidget(m_initial);
    connect(m_bloc.get(), &CoreBlocBase::stateChanged, this, &GlobalSearchScreen::render);
    // Covers a bloc whose state already has a submission: the results then replace the initial
    // view at once.
    render();
}

// Members are destroyed before QWidget deletes its children, so the body is deleted by hand while
// the bloc its views refer to still exists. The bloc is closed after that, and its memory is freed
// last, with the members.
GlobalSearchScreen::~GlobalSearchScreen()
{
    delete m_body;
    m_bloc->close();
}

void GlobalSearchScreen::push(live_stock::LiveStockBloc &liveStocks, const QString &from,
                              std::optional<QString> keyword)
{
    TrackingService &tracking = TrackingService::shared();
    tracking.trackScreen(kScreenSearchRoute);
    tracking.trackFirebaseEvent(kScreenSearchRoute, QVariantMap{{QStringLiteral("from"), from}});
    auto &navigation = locator().get<NavigationServiceType>();
    // The back action holds the navigation service by reference, so the service must outlive the
    // page.
    auto *page = new GlobalSearchScreen(
        liveStocks, {.keyword = std::move(keyword), .onBack = [&navigation] { navigation.pop(); }});
    launch(nullptr, navigation.pushNamedPage(page, kScreenSearchRoute));
}

// Does its work once. Before the first submission there is nothing to show, and afterwards
// m_results is set, so later state changes return here and the result view is kept.
void GlobalSearchScreen::render()
{
    if (!m_bloc->state().didSubmitSearchOnce || m_results)
        return;
    // The first search: the results stay for the rest of the screen's life.
    m_results = new SearchResultView(*m_bloc, m_liveStocks, m_body);
    m_body->addWidget(m_results);
    m_body->setCurrentWidget(m_results);
    // With m_results as the context object, the connection ends when the result view is destroyed.
    connect(m_appBar, &GlobalSearchAppBar::scrollToTopRequested, m_results,
            [this] { m_results->currentTab()->scrollToTop(); });
    // The results are already current, so the stack is never empty. deleteLater is used because
    // this may run inside a click on one of the initial view's own chips. From here on
    // initialView() returns null.
    m_body->removeWidget(m_initial);
    m_initial->deleteLater();
    m_initial = nullptr;
}

// Gets the presses that no child accepted, so a click on an empty area takes the focus from the
// field.
void GlobalSearchScreen::mousePressEvent(QMouseEvent *event)
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

// The field takes the focus each time the page is shown before the first search. Once results
// exist, showing the page again leaves the focus where it is.
void GlobalSearchScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_bloc->state().didSubmitSearchOnce)
        m_appBar->field()->setFocus();
}

} // namespace tovra::search_global
