#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::watch_list_v2 {

/// The own container of this feature.
[[nodiscard]] Container &watchListV2Injector();

class WatchListV2Injector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return watchListV2Injector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::watch_list_v2
