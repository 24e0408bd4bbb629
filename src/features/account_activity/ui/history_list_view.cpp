/*
 * Shows a paged history as one scrolling column and connects the pull gestures to the state that
 * loads it. Control runs in a circle: a gesture makes the controller signal, the state loads and
 * announces a change, and the view rebuilds its whole content from the state. Nothing is patched
 * in place, so the state alone decides what is on screen.
 */
#include "features/account_activity/ui/history_list_view.h"

#include "features/account_activity/ui/paged_history_notifier.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/states/empty_state_list_view.h"
#include "widgets/states/error_retry_normal.h"

#include <QVBoxLayout>

namespace tovra::account_activity {

namespace {

constexpr int kSkeletons = 6;
constexpr int kGap = 8;

} // namespace

HistoryListView::HistoryListView(PagedHistoryState *state, Args args, QWidget *parent)
    : QWidget(parent), m_state(state), m_args(std::move(args))
{
    m_state->setParent(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new ScrollPage({}, this);
    layout->addWidget(m_list);
    RefreshController &controller = m_state->refreshController();
    m_refresher = new SmartRefresher(m_list, controller, {.enablePullDown = false});
    connect(&controller, &RefreshController::refreshRequested, this,
            [this] { m_state->reloadData(); });
    connect(&controller, &RefreshController::loadRequested, this,
            [this] { m_state->loadMoreData(); });
    connect(m_state, &CoreChangeNotifier::changed, this, &HistoryListView::render);
    // Draws the state as it is now, since changes announced before the connection above were not
    // seen.
    render();
}

HistoryListView::~HistoryListView()
{
    // The order matters. Signals are cut first so that nothing announced during teardown redraws a
    // dying view; the refresher goes next, while the controller it refers to still lives in the
    // state; the state is disposed last.
    disconnect(m_state, nullptr, this, nullptr);
    delete m_refresher;
    m_state->dispose();
}

void HistoryListView::render()
{
    const int side = int(SizeConfig::horizontalPadding());
    const int vertical = int(SizeConfig::verticalPadding());
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(side, vertical, side, vertical);
    column->setSpacing(kGap);
    // True for an empty history as well, so the empty text can still be pulled down to refresh,
    // while the placeholders and the error block cannot.
    const bool listShown = !m_state->isLoading() && !m_state->hasError();
    if (m_state->isLoading()) {
        for (int i = 0; i < kSkeletons; ++i)
            column->addWidget(m_args.skeleton(content));
    } else if (m_state->hasError()) {
        column->addWidget(
            new ErrorRetryNormal([this] { m_state->loadData(); }, m_state->error(), content));
    } else if (m_state->count() == 0) {
        column->addWidget(new EmptyStateListView({.message = m_args.emptyText}, content));
    } else {
        m_args.rows(column, content);
    }
    column->addStretch(1);
    m_list->setContent(content);
    m_refresher->setEnablePullDown(listShown);
    // Pull-up needs a shown list, a page that allows it and more rows on the server; it is worked
    // out again on each change, so it goes off once the last page is in.
    m_refresher->setEnablePullUp(listShown && m_args.pullUp && m_state->canLoadMore());
}

} // namespace tovra::account_activity
