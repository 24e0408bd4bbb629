/*
 * Holds the selected tab and signals real changes only; the origin counts too, so the same tab
 * with another `fromTab` is signalled.
 */
#include "features/notification_in_app/ui/tab_cubit.h"

namespace tovra::notification_in_app {

TabCubit::TabCubit(bool openCommunityTab, QObject *parent)
    : QObject(parent)
    , m_state{openCommunityTab ? NotificationTab::community : NotificationTab::all, false}
{}

void TabCubit::switchTo(NotificationTab tab, bool fromTab)
{
    const TabState next{tab, fromTab};
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged();
}

} // namespace tovra::notification_in_app
