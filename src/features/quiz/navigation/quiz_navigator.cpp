/*
 * Opens the quiz's pages: the start page by its route key, the result and watch list pages as
 * widgets built here. Each push is launched and not awaited, so the caller gets no result back.
 */
#include "features/quiz/navigation/quiz_navigator.h"

#include "features/quiz/quiz_routes.h"
#include "features/quiz/ui/result/quiz_result_screen.h"
#include "features/quiz/ui/result/quiz_watch_list_screen.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::quiz {

QuizNavigatorImpl::QuizNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation)
{}

void QuizNavigatorImpl::start()
{
    launchRoute(nullptr, m_navigation.push(quiz::kQuizRoute));
}

// The screen receives this navigator by reference, so the navigator must be kept alive as long as
// the screen is.
void QuizNavigatorImpl::toQuizResult(const QuizResult &result, bool isWatchListSaved)
{
    launchRoute(nullptr,
                m_navigation.pushPage(new QuizResultScreen(result, isWatchListSaved, *this)));
}

void QuizNavigatorImpl::toQuizWatchList(const watch_list::WatchList &watchList,
                                        bool isWatchListSaved)
{
    launchRoute(nullptr,
                m_navigation.pushPage(new QuizWatchListScreen(watchList, isWatchListSaved, *this)));
}

} // namespace tovra::quiz
