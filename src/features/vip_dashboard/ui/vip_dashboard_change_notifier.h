#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"

#include <chrono>
#include <vector>

namespace tovra::vip_dashboard {

class VipDashboardNavigator;

/// State of the VIP dashboard: only whether it shows the loading indicator, which it does for
/// four seconds after each profile update. One per screen.
class VipDashboardChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kReloadDelay{4};

    explicit VipDashboardChangeNotifier(VipDashboardNavigator &navigator,
                                        QObject *parent = nullptr);
    ~VipDashboardChangeNotifier() override;

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] VipDashboardNavigator &navigator() const { return m_navigator; }

    void dispose() override;

private:
    void loadData();
    void subcribeToUpdateVipEvent();
    void onUpdateProfile();

    VipDashboardNavigator &m_navigator;
    bool m_isLoading = true;
    /// One wait per message; each ends in a load.
    std::vector<TimerHandle> m_reloads;
};

} // namespace tovra::vip_dashboard
