/*
 * Runs the create-list sheet as a coroutine: it shows the sheet, waits for it to close and turns
 * the closing value into a bool.
 */
#include "features/watch_list_v2/watch_list_v2_navigator.h"

#include "features/watch_list_v2/ui/create_watch_list_bottom_sheet.h"
#include "widgets/lists/toast.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

#include <any>

namespace tovra::watch_list_v2 {

namespace {

constexpr int kFailureToastMs = 3000;

}

QCoro::Task<bool> WatchListV2NavigatorImpl::toCreateWatchList(QString suggest, QStringList symbol)
{
    // Members are read before the first suspension only: callers may drop the navigator (a
    // factory product) once the task has started.
    NavigationServiceType &navigation = m_navigation;
    auto *sheet = new CreateWatchListBottomSheet(
        m_bloc, {.symbols = std::move(symbol),
                 .suggest = std::move(suggest),
                 .close = [&navigation](bool created) { navigation.pop(created); },
                 .showFailure = {}});
    const QPointer<CreateWatchListBottomSheet> guard(sheet);
    // Set after construction because the callback needs a guarded pointer to the finished sheet. A
    // failure reported once the sheet is gone shows no toast.
    sheet->setFailureToast([guard](const QString &message) {
        if (guard)
            Toast::show(guard->window(), message, kFailureToastMs);
    });
    auto shown = navigation.modalBottomPage(sheet);
    const std::any result = co_await std::move(shown);
    // The pointer form of any_cast gives null instead of throwing, so a sheet closed without a
    // bool counts as false.
    const bool *created = std::any_cast<bool>(&result);
    co_return created &&*created;
}

} // namespace tovra::watch_list_v2
