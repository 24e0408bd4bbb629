/*
 * Shows the contest orders as a column of cards, rebuilt from the cubit's state. The constructor
 * connects the state signal before it launches the load, so no change made by that load is missed,
 * and then renders the present state. render() replaces the whole content widget each time, while
 * canLoadMore() reads the same state for the screen's paging.
 */
#include "features/mox/ui/contestant/mox_contestant_history_tab.h"

#include "core/launch.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/mox_ui_hooks.h"
#include "features/mox/ui/state/mox_order_history_cubit.h"
#include "widgets/states/platform_loading_indicator.h"

#include <QVBoxLayout>

namespace tovra::mox {

MoxContestantHistoryTab::MoxContestantHistoryTab(MoxOrderHistoryCubit &cubit, QWidget *parent)
    : QWidget(parent), m_cubit(cubit), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("MoxContestantHistoryTab"));
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(&m_cubit, &MoxOrderHistoryCubit::stateChanged, this, [this] { render(); });
    m_cubit.subscribeNotiCenter();
    launch(&m_cubit, m_cubit.getData());
    render();
}

MoxContestantHistoryTab::~MoxContestantHistoryTab()
{
    // Pairs with the subscription in the constructor; the cubit is held by reference and must
    // still exist here.
    m_cubit.unsubscribeNotiCenter();
}

bool MoxContestantHistoryTab::canLoadMore() const
{
    // Only the success state carries hasMore, so the other states answer no.
    const auto *success = std::get_if<MoxOrderHistorySuccess>(&m_cubit.state());
    return success && success->hasMore;
}

void MoxContestantHistoryTab::render()
{
    if (m_content)
        retireMoxWidget(m_content);
    m_content = nullptr;
    m_count = 0;
    const MoxOrderHistoryState &state = m_cubit.state();
    if (std::holds_alternative<MoxOrderHistoryLoading>(state)) {
        m_content = new PlatformLoadingIndicator(20, QColor(Qt::white), this);
        m_column->addWidget(m_content, 0, Qt::AlignHCenter | Qt::AlignTop);
        return;
    }
    const auto *success = std::get_if<MoxOrderHistorySuccess>(&state);
    // A state that is neither loading nor success leaves the tab blank with a count of 0.
    if (!success)
        return;
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const MoxUiHooks &hooks = moxUiHooks();
    for (const buysell::Order &order : success->orders) {
        if (!hooks.cards.orderCard)
            break;
        // The tap callback keeps a copy of the id, since the order itself belongs to the cubit's
        // state and may be replaced before the tap.
        column->addWidget(hooks.cards.orderCard(
            order,
            [id = order.id] {
                if (moxUiHooks().navigation.openOrderDetail)
                    moxUiHooks().navigation.openOrderDetail(id);
            },
            m_content));
    }
    m_count = int(success->orders.size());
    m_column->addWidget(m_content);
}

} // namespace tovra::mox
