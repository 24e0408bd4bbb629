/*
 * Switches a loading flag on at each profile-update message and off again when a delayed reload
 * runs. Construction clears the flag and then subscribes; dispose() unsubscribes and drops the
 * waits. Listeners read the flag after each notification.
 */
#include "features/vip_dashboard/ui/vip_dashboard_change_notifier.h"

#include "core/notification_center.h"

#include <algorithm>

namespace tovra::vip_dashboard {

namespace {

const QString kDidUpdateProfile = QStringLiteral("didUpdateProfile");

} // namespace

VipDashboardChangeNotifier::VipDashboardChangeNotifier(VipDashboardNavigator &navigator,
                                                       QObject *parent)
    : CoreChangeNotifier(parent), m_navigator(navigator)
{
    loadData();
    subcribeToUpdateVipEvent();
}

VipDashboardChangeNotifier::~VipDashboardChangeNotifier()
{
    dispose();
}

void VipDashboardChangeNotifier::loadData()
{
    m_isLoading = false;
    notifyListeners();
}

void VipDashboardChangeNotifier::subcribeToUpdateVipEvent()
{
    NotificationCenter::subscribe(kDidUpdateProfile, this,
                                  [this](const QVariant &) { onUpdateProfile(); });
}

void VipDashboardChangeNotifier::onUpdateProfile()
{
    m_isLoading = true;
    notifyListeners();
    // Finished waits are dropped here so the list does not grow with every message. Messages at 0
    // s and 3 s give loads at 4 s and 7 s.
    std::erase_if(m_reloads, [](const TimerHandle &timer) { return !timer.isActive(); });
    m_reloads.push_back(clock().singleShot(kReloadDelay, [this] { loadData(); }));
}

void VipDashboardChangeNotifier::dispose()
{
    // The screen disposes this object before its destructor does so again; the second call must do
    // nothing.
    if (isDisposed())
        return;
    NotificationCenter::unsubscribe(kDidUpdateProfile, this);
    m_reloads.clear();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::vip_dashboard
