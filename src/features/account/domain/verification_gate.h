#pragma once

#include <QString>

#include <optional>

namespace tovra::account {

struct UserInfoV2;

/// The verification gate of money, savings, contest and community actions. The identity feature
/// implements it; start-up registers it in the global registry.
class VerificationGate
{
public:
    virtual ~VerificationGate() = default;

    /// True only for a verified user. Otherwise it shows at once why in a message sheet, whose
    /// button opens the verification checklist when the user can do something about it.
    /// `customMessage` replaces the default text of the incomplete case when not empty.
    [[nodiscard]] virtual bool
    checkEkycCondition(const UserInfoV2 &userInfo,
                       const std::optional<QString> &customMessage = std::nullopt) const = 0;
};

} // namespace tovra::account
