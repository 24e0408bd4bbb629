/*
 * Turns the search state into pages of result rows, one page per search type. Each tab listens to
 * the bloc, compares the part of the state it shows with what it drew last, and rebuilds its whole
 * content when that part differs. The page on top follows the bloc's search target, so a section
 * arrow sends an event to the bloc and does not switch pages itself. Loading further rows takes
 * the same way round: the refresher asks the controller, the tab sends an event, and the longer
 * list comes back as new state.
 */
#include "features/search_global/ui/search_result_view.h"

#include "core/i18n.h"
#include "features/community/feed/kit/cm_post_card_kit.h"
#include "features/community/feed/kit/cm_room_list_tile.h"
#include "features/community/feed/kit/cm_user_tile.h"
#include "features/search_global/ui/global_search_bloc.h"
#include "features/search_global/ui/search_keyword_views.h"
#include "features/search_global/ui/search_result_rows.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::search_global {

namespace {

const QColor kResultBand = QColor(palette::kBand);
const QColor kResultThinLine = QColor(palette::kThinLine);

QWidget *resultBand(QWidget *parent)
{
    auto *band = new QWidget(parent);
    band->setObjectName(QStringLiteral("searchResultDivider"));
    band->setFixedHeight(4);
    band->setStyleSheet(QStringLiteral("background: %1;").arg(kResultBand.name()));
    return band;
}

// The line sits in a holder because the inset has to come from layout margins; the holder itself
// spans the full width of the column.
QWidget *resultThinLine(int inset, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(inset, 0, inset, 0);
    auto *line = new QWidget(holder);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(kResultThinLine.name()));
    row->addWidget(line);
    return holder;
}

QWidget *resultGap(int height, QWidget *parent)
{
    auto *gap = new QWidget(parent);
    gap->setFixedHeight(height);
    return gap;
}

// Takes over the child: it is moved into the holder, which belongs to the parent. Callers can
// therefore create the row without a parent of its own.
QWidget *resultPadded(QWidget *child, int side, int vertical, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *box = new QVBoxLayout(holder);
    box->setContentsMargins(side, vertical, side, vertical);
    child->setParent(holder);
    box->addWidget(child);
    return holder;
}

QWidget *searchPostCard(const CmPost &post, QWidget *parent)
{
    return community::newCmPostCard(post, community::CmPostCardParent::search, parent);
}

QWidget *searchUserTile(const CmUser &user, QWidget *parent)
{
    return resultPadded(new community::CmUserTile(user), 16, 12, parent);
}

QWidget *resultLoading(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("searchResultLoading"));
    auto *box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 88, 0, 0);
    box->addWidget(new PlatformLoadingIndicator(20, std::nullopt, holder), 0, Qt::AlignHCenter);
    return holder;
}

// Shown for a finished search with no rows, both by the single-kind tabs and by the tab of all
// kinds.
QWidget *resultNone(QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("searchNoResult"));
    auto *box = new QVBoxLayout(holder);
    box->setContentsMargins(16, 72, 16, 0);
    box->setSpacing(8);
    auto *picture =
        new QSvgWidget(assetsDir() + QStringLiteral("/community/no_search_result.svg"), holder);
    picture->setFixedSize(44, 44);
    box->addWidget(picture, 0, Qt::AlignHCenter);
    for (const auto *key : {"search_no_result", "search_no_result_hint"}) {
        auto *label = new QLabel(i18n(QLatin1String(key)), holder);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setStyleSheet(theme.bodyMedium.styleSheet());
        box->addWidget(label);
    }
    return holder;
}

} // namespace

// The refresher is created before the first render(), which sets its pull-up switch. Pull-up
// starts disabled and is turned on when the drawn results say there is more; pull-down stays off.
SearchResultTab::SearchResultTab(GlobalSearchBloc &bloc, live_stock::LiveStockBloc &liveStocks,
                                 SearchType type, QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_liveStocks(liveStocks)
    , m_type(type)
    , m_scroll(new ScrollPage({}, this))
    , m_controller(new RefreshController(this))
{
    setObjectName(QStringLiteral("searchResultTab_") + searchTypeText(type));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_scroll);
    m_refresher = new SmartRefresher(m_scroll, *m_controller,
                                     {.enablePullDown = false, .enablePullUp = false});
    connect(m_controller, &RefreshController::loadRequested, this, [this] {
        // The answer may come after the tab has been closed, so the callback holds a guarded
        // pointer to the controller and neither the tab nor a bare pointer.
        const QPointer<RefreshController> controller(m_controller);
        m_bloc.add(LoadMoreSearchResultEvent{[controller] {
            if (controller)
                controller->loadComplete();
        }});
    });
    // This fires for changes to other tabs too; render() sorts those out. The direct call after it
    // draws the state that was there before the tab connected.
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, &SearchResultTab::render);
    render();
}

SearchResultTab::~SearchResultTab()
{
    // Deletes the page and its rows while the members still exist. Left to the QWidget destructor,
    // they would go after m_shown and the other members had been destroyed.
    delete m_scroll;
}

void SearchResultTab::scrollToTop()
{
    m_scroll->verticalScrollBar()->setValue(0);
}

// Compares just the part of the state this tab draws, so a change to the posts does not rebuild
// the users. Before the first draw nothing is stored and the answer is false, which makes the
// first render() build.
bool SearchResultTab::sameAsShown(const GlobalSearchState &state) const
{
    if (!m_shown)
        return false;
    switch (m_type) {
    case SearchType::all:
        return m_shown->all == state.all;
    case SearchType::company:
        return m_shown->company == state.company;
    case SearchType::post:
        return m_shown->post == state.post;
    case SearchType::user:
        return m_shown->user == state.user;
    case SearchType::room:
        return m_shown->room == state.room;
    case SearchType::news:
        return m_shown->news == state.news;
    case SearchType::edu:
        return m_shown->edu == state.edu;
    }
    return false;
}

void SearchResultTab::render()
{
    const GlobalSearchState &state = m_bloc.state();
    if (sameAsShown(state))
        return;
    // The whole state is copied, yet only this tab's part of it can be relied on: a change
    // elsewhere returns above and leaves the other parts of m_shown behind.
    m_shown = state;
    // Read before the content is replaced, since swapping the page's widget can move the scroll
    // bar.
    const int offset = m_scroll->verticalScrollBar()->value();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Besides adding the rows, fill() decides m_canLoadMore, so the pull-up switch below has to be
    // set after it.
    fill(*column, state);
    // Takes up the spare height, so that a few rows stay at the top instead of being spread over
    // the page.
    column->addStretch(1);
    // The old rows may be mid-click (a chip that started this search): the page drops them later.
    m_scroll->setContent(content);
    m_content = content;
    // Another page was appended: stay where the user was.
    m_scroll->verticalScrollBar()->setValue(offset);
    m_refresher->setEnablePullUp(m_canLoadMore);
}

// Adds a separator before each row but the first, so three rows get two separators and an empty
// list adds nothing. An empty separator function puts the rows directly under one another. Callers
// name Row explicitly because it can't be deduced from a lambda passed as a std::function. The
// definition sits in this source file, so the template can be used from here alone.
template<class Row>
void SearchResultTab::addRows(QVBoxLayout &column, const QList<Row> &rows,
                              const std::function<QWidget *(const Row &)> &make,
                              const std::function<QWidget *()> &separator)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0 && separator)
            column.addWidget(separator());
        column.addWidget(make(rows.at(i)));
    }
}

// Draws the tab for its type. The content's layout must already be installed on a widget, because
// the parent for all rows is taken from it.
void SearchResultTab::fill(QVBoxLayout &column, const GlobalSearchState &state)
{
    QWidget *parent = column.parentWidget();
    // The frame shared by the single-kind tabs. Loading wins over everything, so rows already held
    // are not drawn while the status says loading; then comes the empty notice, and last the rows
    // between a top gap and a gap of 32. m_canLoadMore starts as false and takes hasMore only in
    // the last case, so there is no pull-up under the indicator or the notice.
    const auto single = [&](SearchDataStatus status, bool empty, bool hasMore, int top,
                            const std::function<void()> &rows) {
        m_canLoadMore = false;
        if (status == SearchDataStatus::loading) {
            column.addWidget(resultLoading(parent));
            return;
        }
        if (empty) {
            column.addWidget(resultNone(parent));
            return;
        }
        column.addWidget(resultGap(top, parent));
        rows();
        column.addWidget(resultGap(32, parent));
        m_canLoadMore = hasMore;
    };
    const auto gap = [parent](int height) {
        // The returned function is called later by addRows(), so it keeps copies of the parent and
        // the height; a reference to the height would be dead by then.
        return [parent, height] { return resultGap(height, parent); };
    };
    const auto thin = [parent](int inset) {
        return [parent, inset] { return resultThinLine(inset, parent); };
    };
    const auto band = [parent] { return resultBand(parent); };

    switch (m_type) {
    case SearchType::all:
        // This tab has no further pages; more of one kind is reached through the arrow of its
        // section.
        m_canLoadMore = false;
        // The keywords and shortcuts stand above the results and are there during loading as well.
        // The keyword rows get the bloc itself, as this tab is redrawn for changes in state.all
        // and not for new suggestions.
        column.addWidget(
            new SearchKeywordRows(m_bloc, SearchKeywordRows::Shown::suggestionsOnly, parent));
        column.addWidget(new SearchFunctionView(parent));
        if (state.all.status == SearchDataStatus::loading)
            column.addWidget(resultLoading(parent));
        else
            fillAll(column, state.all.data);
        break;
    case SearchType::company:
        // The gap of 8 between tiles is a separate widget, as the tiles are padded at the sides
        // only.
        single(state.company.status, state.company.data.isEmpty(), state.company.hasMore, 16, [&] {
            addRows<market::CompanySimple>(
                column, state.company.data,
                [&](const market::CompanySimple &company) {
                    return resultPadded(new SearchStockResultTile(m_liveStocks, company), 16, 0,
                                        parent);
                },
                gap(8));
        });
        break;
    case SearchType::post:
        single(state.post.status, state.post.data.isEmpty(), state.post.hasMore, 8, [&] {
            addRows<CmPost>(
                column, state.post.data,
                [&](const CmPost &post) { return searchPostCard(post, parent); }, band);
        });
        break;
    case SearchType::user:
        single(state.user.status, state.user.data.isEmpty(), state.user.hasMore, 8, [&] {
            addRows<CmUser>(
                column, state.user.data,
                [&](const CmUser &user) { return searchUserTile(user, parent); }, thin(16));
        });
        break;
    case SearchType::room:
        single(state.room.status, state.room.data.isEmpty(), state.room.hasMore, 8, [&] {
            addRows<CmRoomBasics>(
                column, state.room.data,
                [&](const CmRoomBasics &room) {
                    // The tile goes in without padding, and its separator has no inset either, so
                    // both run the full width.
                    return new community::CmRoomListTile(room, parent);
                },
                thin(0));
        });
        break;
    case SearchType::news:
        single(state.news.status, state.news.data.isEmpty(), state.news.hasMore, 8, [&] {
            addRows<magazine::Article>(
                column, state.news.data,
                [&](const magazine::Article &article) {
                    // The side padding is 0 because the article card has margins of 16 itself;
                    // more here would push it out of line with the separator, which is inset by
                    // 16.
                    return resultPadded(new SearchArticleCard(m_liveStocks, article), 0, 12,
                                        parent);
                },
                thin(16));
        });
        break;
    case SearchType::edu:
        single(state.edu.status, state.edu.data.isEmpty(), state.edu.hasMore, 16, [&] {
            addRows<EduItem>(
                column, state.edu.data,
                [&](const EduItem &item) {
                    return resultPadded(new SearchResultEduItem(item), 16, 0, parent);
                },
                gap(16));
        });
        break;
    }
}

// Puts the kinds under one another, each with a header and its rows. A kind without hits is
// skipped together with its header, and if none has any the notice takes the place of the list.
void SearchResultTab::fillAll(QVBoxLayout &column, const SearchResultAll &all)
{
    QWidget *parent = column.parentWidget();
    if (all.isEmpty()) {
        column.addWidget(resultNone(parent));
        return;
    }
    const ThemeData &theme = ThemeModel::current();
    bool first = true;
    // Starts a section. The band goes above each header but the first one drawn, whichever kind
    // that is: with hits in posts and news alone, the order is posts header, posts, band, news
    // header, news. This is why the flag is cleared here and not tied to the stocks.
    const auto header = [&](const char *titleKey, SearchType target) {
        if (!first)
            column.addWidget(resultBand(parent));
        first = false;
        auto *line = new QWidget(parent);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(16, 16, 16, 0);
        auto *title = new QLabel(i18n(QLatin1String(titleKey)), line);
        title->setStyleSheet(theme.titleSmall.withWeight(700).styleSheet());
        row->addWidget(title, 1);
        auto *arrow = new QPushButton(QStringLiteral("›"), line);
        arrow->setObjectName(QStringLiteral("searchSectionArrow_") + searchTypeText(target));
        arrow->setFlat(true);
        arrow->setCursor(Qt::PointingHandCursor);
        arrow->setStyleSheet(theme.titleMedium.styleSheet());
        // The bloc changes its target, and the result view then brings up the matching tab.
        connect(arrow, &QPushButton::clicked, this,
                [this, target] { m_bloc.add(SetSearchTargetEvent{target}); });
        row->addWidget(arrow);
        column.addWidget(line);
    };
    const auto gap = [parent](int height) {
        return [parent, height] { return resultGap(height, parent); };
    };
    if (!all.companies.isEmpty()) {
        header("search_section_stocks", SearchType::company);
        column.addWidget(resultGap(16, parent));
        addRows<market::CompanySimple>(
            column, all.companies,
            [&](const market::CompanySimple &company) {
                return resultPadded(new SearchStockResultTile(m_liveStocks, company), 16, 0,
                                    parent);
            },
            gap(6));
        // Closes the section, since the tiles have no padding below and the next band would touch
        // the last one. The posts, rooms and news sections add no gap of their own.
        column.addWidget(resultGap(20, parent));
    }
    if (!all.posts.isEmpty()) {
        header("search_section_posts", SearchType::post);
        addRows<CmPost>(
            column, all.posts, [&](const CmPost &post) { return searchPostCard(post, parent); },
            [parent] { return resultBand(parent); });
    }
    if (!all.users.isEmpty()) {
        header("search_section_users", SearchType::user);
        addRows<CmUser>(
            column, all.users, [&](const CmUser &user) { return searchUserTile(user, parent); },
            [parent] { return resultThinLine(16, parent); });
        column.addWidget(resultGap(8, parent));
    }
    if (!all.rooms.isEmpty()) {
        header("search_section_rooms", SearchType::room);
        addRows<CmRoomBasics>(
            column, all.rooms,
            [&](const CmRoomBasics &room) { return new community::CmRoomListTile(room, parent); },
            [parent] { return resultThinLine(0, parent); });
    }
    if (!all.news.isEmpty()) {
        header("search_section_news", SearchType::news);
        addRows<magazine::Article>(
            column, all.news,
            [&](const magazine::Article &article) {
                return resultPadded(new SearchArticleCard(m_liveStocks, article), 0, 12, parent);
            },
            [parent] { return resultThinLine(16, parent); });
    }
    if (!all.educations.isEmpty()) {
        header("search_section_edu", SearchType::edu);
        column.addWidget(resultGap(16, parent));
        addRows<EduItem>(
            column, all.educations,
            [&](const EduItem &item) {
                return resultPadded(new SearchResultEduItem(item), 16, 0, parent);
            },
            gap(16));
        column.addWidget(resultGap(16, parent));
    }
    // Added whichever section came last. After lessons it joins their closing 16 to make 32, the
    // same end gap as in the single-kind tabs.
    column.addWidget(resultGap(16, parent));
}

// Creates all tabs at once, so each follows the bloc from the start and keeps its rows and scroll
// position while another is on top.
SearchResultView::SearchResultView(GlobalSearchBloc &bloc, live_stock::LiveStockBloc &liveStocks,
                                   QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("SearchResultView"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_pages);
    for (int i = 0; i < kSearchTypeCount; ++i) {
        // The loop number serves as type, array index and page index alike. getIndex() must give
        // the same number for a type, or tab() and the page switch would pick the wrong tab.
        m_tabs.at(i) = new SearchResultTab(bloc, liveStocks, SearchType(i), m_pages);
        m_pages->addWidget(m_tabs.at(i));
    }
    const auto follow = [this] { m_pages->setCurrentIndex(getIndex(m_bloc.state().searchTarget)); };
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, follow);
    // Selects the page for the target already set, for which no change signal may come.
    follow();
}

// Array and pages were filled in the same order, so the page index finds the tab. The constructor
// adds the pages, so there is a current one by the time this can be called.
SearchResultTab *SearchResultView::currentTab() const
{
    return m_tabs.at(m_pages->currentIndex());
}

} // namespace tovra::search_global
