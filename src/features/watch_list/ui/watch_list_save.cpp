#include "features/watch_list/ui/watch_list_save.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "widgets/navigation/navigation_service_type.h"

#include <exception>

namespace tovra::watch_list {

QCoro::Task<bool> saveWatchList(UpdateWatchListUseCase &update, NavigationServiceType &navigation,
                                WatchList list)
{
    navigation.showLoading();
    std::exception_ptr error;
    try {
        co_await update(std::move(list));
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        navigation.hideLoading();
        navigation.showExceptionDialog(error);
        co_return false;
    }
    NotificationCenter::post(QStringLiteral("didUpdateWatchList"));
    navigation.hideLoading();
    navigation.pop();
    navigation.showSnackBar(i18n(QStringLiteral("watch_list_saved")));
    co_return true;
}

} // namespace tovra::watch_list
