/*
 * Gives callers one interface for the pages reached from the invite screens, with an
 * implementation over a navigation service it borrows. Arguments come by value so that they can be
 * moved into the push.
 */
#pragma once

#include "features/ekyc/campaign/navigation/referral_route_args.h"
#include "features/ekyc/data/referral_stats.h"

#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// The invite-a-friend screens; each operation pushes its route with its argument.
class InviteMeNavigator
{
public:
    virtual ~InviteMeNavigator() = default;

    virtual void startV2() = 0;
    virtual void toFilter(MonthFilterArgs args) = 0;
    virtual void toDetailCampaign(DetailCampaignArgs args) = 0;
    virtual void toTermOfCondition() = 0;
    /// The awards on the given tab (none: the first).
    virtual void toReward(std::optional<int> tab) = 0;
    // The achievement may be absent; the invitations page opens the same either way.
    virtual void toMyInvitations(std::optional<MyAchievement> achievement) = 0;
    virtual void toQrPreview(QrPreviewArgs args) = 0;
    // Its `onSuccess` travels with the route, as the call itself returns nothing.
    virtual void toEditReferralCode(EditReferralCodeArgs args) = 0;
};

class InviteMeNavigatorImpl final : public InviteMeNavigator
{
public:
    explicit InviteMeNavigatorImpl(NavigationServiceType &navigation);

    void startV2() override;
    void toFilter(MonthFilterArgs args) override;
    void toDetailCampaign(DetailCampaignArgs args) override;
    void toTermOfCondition() override;
    void toReward(std::optional<int> tab) override;
    void toMyInvitations(std::optional<MyAchievement> achievement) override;
    void toQrPreview(QrPreviewArgs args) override;
    void toEditReferralCode(EditReferralCodeArgs args) override;

private:
    // A reference without ownership; the service must outlive the navigator.
    NavigationServiceType &m_navigation;
};

} // namespace tovra::ekyc
