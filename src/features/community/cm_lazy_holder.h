#pragma once

#include "core/registry/container.h"
#include "features/community/community_injector.h"

#include <memory>

namespace tovra::community {

/// The holder in `slot`, created from the community registry at its first read.
template<class T> T &cmLazyHolder(std::unique_ptr<T> &slot)
{
    if (!slot)
        slot = communityInjector().create<T>();
    return *slot;
}

} // namespace tovra::community
