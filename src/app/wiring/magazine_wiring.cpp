/*
 * Gives the magazine its outside services as one set of hooks and then registers its pages. Some
 * hooks read data, such as the user or the number of watch lists; others lead to onboarding,
 * deposits or the market. The set passes through required() during wiring, so an empty hook is
 * noted at once and needs no deferred builder.
 */
#include "app/app_change_notifier.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/navigation/onboarding_navigator.h"
#include "features/deposit_withdraw/deposit_withdraw_routes.h"
#include "features/magazine/magazine_hooks.h"
#include "features/magazine/magazine_pages.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list/watch_list_injector.h"
#include "features/watch_list_v2/navigation/watch_list_v2_navigator.h"
#include "features/watch_list_v2/watch_list_v2_injector.h"
#include "platform/audio/audio_player.h"
#include "platform/services/firebase_storage_service.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra::wiring {

namespace {

QCoro::Task<int> watchListCount()
{
    auto &getWatchList = watch_list::watchListInjector().get<watch_list::GetWatchListUseCase>();
    auto reading = getWatchList();
    // Counts the lists, not the symbols in them: three lists give 3, none gives 0. A failed read
    // is not caught here and reaches whoever awaits the count.
    const QList<watch_list::WatchList> lists = co_await std::move(reading);
    co_return int(lists.size());
}

// The path is taken by value so that the coroutine owns it, whatever happens to the caller's
// string while the task is suspended.
QCoro::Task<QString> downloadUrl(QString path)
{
    auto &storage = locator().get<FirebaseStorageService>();
    auto addressing = storage.getDownloadURL(std::move(path));
    const QString url = co_await std::move(addressing);
    co_return url;
}

} // namespace

void wireMagazine(RouteTable &table, AppChangeNotifier &appState)
{
    magazine::configureMagazine(required<magazine::MagazineHooks>(
        "magazine::MagazineHooks",
        {
            .userId = &signedInUserId,
            .userInfo = [&appState]() -> std::optional<account::UserInfoV2> {
                if (!appState.hasUserInfo())
                    return std::nullopt;
                // Returns a copy, so the magazine's user stays as it was read even if the
                // notifier's changes later.
                return appState.userInfo();
            },
            .watchListCount = &watchListCount,
            .openOnboarding =
                [] {
                    authentication::authenticationInjector()
                        .get<authentication::OnboardingNavigator>()
                        .start(true);
                },
            .showAllWatchLists =
                [] {
                    watch_list_v2::watchListV2Injector()
                        .create<watch_list_v2::WatchListV2Navigator>()
                        ->showAll();
                },
            .openDeposit =
                [] { launch(nullptr, navigation().push(deposit_withdraw::kDwDepositInputRoute)); },
            .openMarket =
                [] { market::marketInjector().get<market::MarketPlaceNavigator>().start(); },
            .downloadUrl = &downloadUrl,
            .createAudioPlayer = &createSystemAudioPlayer,
        }));
    // Comes after the hooks are configured, so a page opened through the table finds them in
    // place.
    magazine::registerMagazinePages(table);
}

} // namespace tovra::wiring
