#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::watch_list {

struct WatchListStoreHooks;

/// The own container of this feature.
[[nodiscard]] Container &watchListInjector();

/// Installs where the store finds the document database and the signed-in user.
void configureWatchList(WatchListStoreHooks hooks);

/// Lazy singletons of the store, repository and use cases. No reset work: every operation
/// reads the signed-in user anew, so nothing per user is kept.
class WatchListInject final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return watchListInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::watch_list
