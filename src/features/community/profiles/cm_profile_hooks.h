#pragma once

#include "features/community_portfolio/domain/cm_balance_period.h"
#include "features/community_portfolio/domain/cm_portfolio_chart_item.h"

#include <QList>

#include <functional>

class QWidget;

namespace tovra::community {

struct CmProfile;

/// What the profile screen places from other features; filled at start-up.
struct CommunityProfileHooks
{
    /// The balance chart of one period; `onPoint` gets the touched value, `onRelease` runs
    /// when the touch ends.
    std::function<QWidget *(const community_portfolio::CmBalancePeriod &period,
                            std::function<void(double value)> onPoint,
                            std::function<void()> onRelease, QWidget *parent)>
        balanceChart;
    std::function<QWidget *(const QList<community_portfolio::CmPortfolioChartItem> &items,
                            QWidget *parent)>
        portfolioChart;
    /// The contest tab of another user's profile, or none when the contest does not show it.
    std::function<QWidget *(const CmProfile &profile, QWidget *parent)> contestTab;
};

void configureCommunityProfiles(CommunityProfileHooks hooks);
[[nodiscard]] const CommunityProfileHooks &communityProfileHooks();

} // namespace tovra::community
