/*
 * Splits opening a campaign's detail into an interface for callers and an implementation over the
 * navigation service.
 */
#pragma once

#include "features/ekyc/campaign/navigation/referral_route_args.h"

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// Opens a campaign's detail.
class DetailCampaignNavigator
{
public:
    virtual ~DetailCampaignNavigator() = default;
    /// Pushes "/detail_campaign" for the campaign.
    virtual void start(DetailCampaignArgs args) = 0;
};

class DetailCampaignNavigatorImpl final : public DetailCampaignNavigator
{
public:
    explicit DetailCampaignNavigatorImpl(NavigationServiceType &navigation);
    void start(DetailCampaignArgs args) override;

private:
    // Borrowed, not owned: the service must outlive this navigator.
    NavigationServiceType &m_navigation;
};

} // namespace tovra::ekyc
