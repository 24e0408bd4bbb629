#pragma once

#include "core/bases/core_injector.h"

namespace tovra::community {

/// The feed's state holders in the community registry: the three feeds, reactions, comments
/// and replies, the live talks, the signed-in community user and the watch-list overview.
class CmFeedInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override;
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::community
