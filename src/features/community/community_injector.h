#pragma once

#include "core/bases/core_injector.h"
#include "core/registry/container.h"

#include <memory>

namespace tovra::community {

/// The own container of this feature, shared by its libraries.
[[nodiscard]] Container &communityInjector();

/// The holder in `slot`, created from the community registry at its first read.
template<class T> T &cmLazyHolder(std::unique_ptr<T> &slot)
{
    if (!slot)
        slot = communityInjector().create<T>();
    return *slot;
}

/// The community's services, repositories, use cases and navigator; the feed, editor, rooms and
/// profiles register their state holders in the same container after it.
class CommunityInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return communityInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::community
