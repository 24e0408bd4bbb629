#pragma once

#include "core/bases/core_injector.h"

namespace tovra::ekyc {

/// The referral's navigators in the identity registry, after the identity core's classes.
class ReferralInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override;
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::ekyc
