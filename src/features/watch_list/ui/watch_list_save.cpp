/*
 * Runs the update under a loading overlay and leaves the screen only after a successful save.
 */
#include "features/watch_list/ui/watch_list_save.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"

namespace tovra::watch_list {

// `navigation` is used again after the suspension, so it must outlive the returned task.
QCoro::Task<bool> saveWatchList(UpdateWatchListUseCase &update, NavigationServiceType &navigation,
                                WatchList list)
{
    auto saving =
        runWithLoading(navigation, [&update, list = std::move(list)] { return update(list); });
    // A false result ends here, before listeners are told or the screen is popped.
    const bool saved = co_await std::move(saving);
    if (!saved)
        co_return false;
    NotificationCenter::post(QStringLiteral("didUpdateWatchList"));
    navigation.pop();
    navigation.showSnackBar(i18n(QStringLiteral("watch_list_saved")));
    co_return true;
}

} // namespace tovra::watch_list
