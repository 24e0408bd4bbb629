#include "features/mox/ui/state/mox_providers.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "core/registry/load_in_flight.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/mox_injector.h"
#include "features/mox/ui/state/mox_leaderboard_bloc.h"
#include "features/mox/ui/state/mox_order_history_cubit.h"
#include "features/mox/ui/state/mox_portfolio_notifier.h"

#include <memory>

namespace tovra::mox {

namespace {

template<class T> T &kept()
{
    // Built on first use and shared by every screen of the run; the registry's reset drops it, so
    // the next run builds one over its own clients. The holder itself is never destroyed.
    static auto *const holder = new std::unique_ptr<T>();
    if (!*holder) {
        *holder = moxInjector().create<T>();
        moxInjector().onReset([] {
            deleteWhenNoLoadInFlight(DroppedInstance(
                holder->release(), [](void *instance) { delete static_cast<T *>(instance); }));
        });
    }
    return **holder;
}

} // namespace

MoxPortfolioNotifier &MoxProviders::moxPortfolioNotifier()
{
    return kept<MoxPortfolioNotifier>();
}

MoxLeaderboardBloc &MoxProviders::moxLeaderboardBloc()
{
    return kept<MoxLeaderboardBloc>();
}

MoxOrderHistoryCubit &MoxProviders::moxOrderHistoryCubit()
{
    return kept<MoxOrderHistoryCubit>();
}

void MoxProviders::init()
{
    launch(nullptr, moxConfig().fetchConfig());
    if (moxUser().hasRegistered())
        moxPortfolioNotifier().init();
}

void MoxProviders::dispose()
{
    if (moxUser().hasRegistered())
        moxPortfolioNotifier().dispose();
    moxLeaderboardBloc().dispose();
    moxOrderHistoryCubit().dispose();
}

} // namespace tovra::mox
