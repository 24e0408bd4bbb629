#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::community {

/// The own container of this feature, shared by its libraries.
[[nodiscard]] Container &communityInjector();

/// The community's services, repositories, use cases and navigator; the feed, editor, rooms and
/// profiles register their state holders in the same container after it.
class CommunityInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return communityInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::community
