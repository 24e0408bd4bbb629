/*
 * Adapts the free gate function to the account feature's interface, supplying the stored callback
 * and the navigation service from the locator, which is looked up only when a sheet may be needed.
 */
#include "features/ekyc/ui/gate/ekyc_verification_gate.h"

#include "core/registry/container.h"
#include "features/account/data/user_info_v2.h"
#include "features/ekyc/ui/gate/ekyc_helper.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::ekyc {

EkycVerificationGate::EkycVerificationGate(std::function<void()> openOnboarding)
    : m_openOnboarding(std::move(openOnboarding))
{}

bool EkycVerificationGate::checkEkycCondition(const account::UserInfoV2 &userInfo,
                                              const std::optional<QString> &customMessage) const
{
    // A verified user passes without the navigation service.
    if (userInfo.ekycStatus == EkycStatus::complete)
        return true;
    // The namespace is required because this method hides the free function of the same name. The
    // callback is passed as a copy, so the gate can be used again.
    return ekyc::checkEkycCondition(userInfo, locator().get<NavigationServiceType>(),
                                    m_openOnboarding, customMessage);
}

} // namespace tovra::ekyc
