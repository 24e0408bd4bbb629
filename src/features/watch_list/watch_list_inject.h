#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::watch_list {

/// The own container of this feature.
[[nodiscard]] Container &watchListInjector();

class WatchListInject final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return watchListInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::watch_list
