/*
 * Declares the invite navigation as an interface and its implementation over a navigation service.
 * Callers can depend on the interface alone, and each operation returns void, so they learn
 * nothing about how the push ended.
 */
#pragma once

#include <any>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// The invite-a-friend screens. Each operation pushes its route with the given argument; the
/// referral feature defines what the argument holds.
class InviteMeNavigator
{
public:
    // Virtual, so an implementation can be deleted through a pointer to the interface.
    virtual ~InviteMeNavigator() = default;

    virtual void startV2(std::any argument = {}) = 0;
    virtual void toFilter(std::any argument = {}) = 0;
    virtual void toDetailCampaign(std::any argument = {}) = 0;
    virtual void toTermOfCondition(std::any argument = {}) = 0;
    virtual void toReward(std::any argument = {}) = 0;
    virtual void toMyInvitations(std::any argument = {}) = 0;
    virtual void toQrPreview(std::any argument = {}) = 0;
    virtual void toEditReferralCode(std::any argument = {}) = 0;
};

class InviteMeNavigatorImpl final : public InviteMeNavigator
{
public:
    explicit InviteMeNavigatorImpl(NavigationServiceType &navigation);

    // Default arguments follow the static type of the call, not the override, so these must stay
    // equal to the interface's.
    void startV2(std::any argument = {}) override;
    void toFilter(std::any argument = {}) override;
    void toDetailCampaign(std::any argument = {}) override;
    void toTermOfCondition(std::any argument = {}) override;
    void toReward(std::any argument = {}) override;
    void toMyInvitations(std::any argument = {}) override;
    void toQrPreview(std::any argument = {}) override;
    void toEditReferralCode(std::any argument = {}) override;

private:
    void pushRoute(const char *name, std::any argument);

    // Not owned; it must outlive this object.
    NavigationServiceType &m_navigation;
};

} // namespace tovra::ekyc
