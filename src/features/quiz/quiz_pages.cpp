#include "features/quiz/quiz_pages.h"

#include "core/registry/container.h"
#include "features/quiz/quiz_injector.h"
#include "features/quiz/quiz_routes.h"
#include "features/quiz/ui/quiz_screen.h"
#include "features/quiz/ui/quiz_view_model.h"
#include "widgets/navigation/navigation_service_type.h"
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

} // namespace tovra::quiz
