#pragma once

#include "features/account/data/cm_profile.h"

#include <QCoroTask>

#include <optional>

namespace tovra::community {

/// The community profiles. Until the community feature provides its backend, the signed-in
/// user has no profile.
class CmProfileRepository
{
public:
    virtual ~CmProfileRepository() = default;

    /// The signed-in user's profile, or none (also on any failure; it never fails).
    [[nodiscard]] virtual QCoro::Task<std::optional<account::CmProfile>> getMyProfile()
    {
        co_return std::nullopt;
    }
};

} // namespace tovra::community
