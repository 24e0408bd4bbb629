/*
 * Opens the quiz either at its start, through the route table, or straight at a stored result.
 * Both ways draw on the quiz container, so `initDI` must have filled it before a page is built.
 */
#include "features/quiz/quiz_pages.h"

#include "core/registry/container.h"
#include "features/quiz/navigation/quiz_navigator.h"
#include "features/quiz/quiz_injector.h"
#include "features/quiz/quiz_routes.h"
#include "features/quiz/ui/quiz_screen.h"
#include "features/quiz/ui/quiz_view_model.h"
#include "features/quiz/ui/result/quiz_result_screen.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::quiz {

void registerQuizPages(RouteTable &table)
{
    table.registerPage(kQuizRoute, []() -> QWidget * {
        return new QuizScreen(quizInjector().create<QuizViewModel>(),
                              locator().get<NavigationServiceType>());
    });
}

void openStoredQuizResult(const watch_list::QuizResult &result)
{
    // The page outlives this call: it keeps the navigator it pushes its watch list with.
    std::shared_ptr<QuizNavigator> navigator = quizInjector().create<QuizNavigator>();
    // The `true` marks the watch list as already saved.
    auto *screen = new QuizResultScreen(result, true, *navigator);
    // The screen refers to the navigator, so it must take ownership before the local pointer goes.
    // Moving the pointer leaves the object where it is, and the reference stays valid.
    screen->keepNavigator(std::move(navigator));
    launchRoute(nullptr, locator().get<NavigationServiceType>().pushPage(screen));
}

} // namespace tovra::quiz
