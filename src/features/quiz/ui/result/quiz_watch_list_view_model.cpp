/*
 * Stores a watch list under the loading overlay, then closes the pages and announces the change.
 * Every outcome passes through one point that removes the overlay, after which failure and success
 * part ways.
 */
#include "features/quiz/ui/result/quiz_watch_list_view_model.h"

#include "core/notification_center.h"
#include "features/quiz/navigation/quiz_navigator.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QVariantMap>

namespace tovra::quiz {

QuizWatchListViewModel::QuizWatchListViewModel(UpdateWatchList updateWatchList,
                                               std::unique_ptr<QuizNavigator> navigator,
                                               QObject *parent)
    : CoreChangeNotifier(parent)
    , m_updateWatchList(std::move(updateWatchList))
    , m_navigator(std::move(navigator))
{}

QuizWatchListViewModel::~QuizWatchListViewModel() = default;

QCoro::Task<> QuizWatchListViewModel::saveWatchList(watch_list::WatchList watchList)
{
    // Copied before the wait, so the rest of the coroutine needs no member even if this object is
    // destroyed meanwhile.
    const std::shared_ptr<QuizNavigator> navigator = m_navigator;
    const UpdateWatchList update = m_updateWatchList;
    NavigationServiceType &navigation = navigator->navigation();
    navigation.showLoading();
    std::exception_ptr failure;
    try {
        // Thrown inside the try block, so a missing function is reported in the same way as a
        // failed save.
        if (!update)
            throw std::logic_error("quiz: the watch lists are not configured");
        // Passes a copy where the function takes its argument by value; the id is still needed for
        // the notification.
        auto saving = update(watchList);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on success and failure alike, and before the dialog, so the overlay never stays
    // behind.
    navigation.hideLoading();
    if (failure) {
        navigation.showExceptionDialog(failure);
        TrackingService::shared().recordError(failure);
        co_return;
    }
    navigation.popToRoot();
    // Posted only after a successful save. The id comes from the coroutine's own parameter, which
    // outlasts the closed pages.
    NotificationCenter::post(QStringLiteral("didUpdateWatchList"),
                             QVariantMap{{QStringLiteral("target_id"), watchList.id}});
}

} // namespace tovra::quiz
