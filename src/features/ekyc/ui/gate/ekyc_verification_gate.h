#pragma once

#include "features/account/domain/verification_gate.h"

#include <functional>

namespace tovra::ekyc {

/// The identity feature's verification gate, over the global navigation service.
class EkycVerificationGate final : public account::VerificationGate
{
public:
    /// `openOnboarding` opens the verification checklist; it runs only when a sheet's button is
    /// pressed.
    explicit EkycVerificationGate(std::function<void()> openOnboarding);

    [[nodiscard]] bool
    checkEkycCondition(const account::UserInfoV2 &userInfo,
                       const std::optional<QString> &customMessage = std::nullopt) const override;

private:
    std::function<void()> m_openOnboarding;
};

} // namespace tovra::ekyc
