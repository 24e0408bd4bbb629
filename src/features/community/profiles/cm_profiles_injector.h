#pragma once

#include "core/bases/core_injector.h"

namespace tovra::community {

/// Profiles, follow, joining and the profile editor in the community registry.
class CmProfilesInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override;
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::community
