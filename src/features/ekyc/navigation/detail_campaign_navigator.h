#pragma once

#include <any>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// Opens a campaign's detail.
class DetailCampaignNavigator
{
public:
    virtual ~DetailCampaignNavigator() = default;
    /// Pushes "/detail_campaign" with the referral feature's argument.
    virtual void start(std::any argument = {}) = 0;
};

class DetailCampaignNavigatorImpl final : public DetailCampaignNavigator
{
public:
    explicit DetailCampaignNavigatorImpl(NavigationServiceType &navigation);
    void start(std::any argument = {}) override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::ekyc
