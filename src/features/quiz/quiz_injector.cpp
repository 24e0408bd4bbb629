/*
 * Fills the quiz's own container with factories and keeps the hooks set by its neighbours. Lookups
 * chain downwards: the quiz view model asks for a navigator and two use cases, each use case for a
 * new repository, and each repository for a new service. The two use cases therefore share no
 * repository.
 */
#include "features/quiz/quiz_injector.h"

#include "core/registry/container.h"
#include "features/account/data/user_backend.h"
#include "features/quiz/data/repositories/quiz_repository_impl.h"
#include "features/quiz/data/source/quiz_api_service.h"
#include "features/quiz/domain/usecase/quiz_use_cases.h"
#include "features/quiz/navigation/quiz_navigator.h"
#include "features/quiz/ui/quiz_view_model.h"
#include "features/quiz/ui/result/quiz_watch_list_view_model.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::quiz {

namespace {

// A function-local static is made on first use, so it is ready whatever the order in which other
// statics start.
QuizHooks &hooks()
{
    static QuizHooks configured;
    return configured;
}

// The created object arrives with a single owner and becomes shared here, because the use cases
// copy the pointer for the length of a request.
std::shared_ptr<QuizRepository> newRepository()
{
    return quizInjector().create<QuizRepository>();
}

} // namespace

Container &quizInjector()
{
    static Container container;
    return container;
}

void configureQuiz(QuizHooks configured)
{
    // Replaces all the hooks together; one left out of the new set becomes empty.
    hooks() = std::move(configured);
}

const QuizHooks &quizHooks()
{
    return hooks();
}

QCoro::Task<> QuizInjector::initDI()
{
    Container &c = container();
    // One type stands for the whole group: once it is registered, a second run skips the block.
    // New factories belong inside it.
    if (!c.isRegistered<QuizApiService>()) {
        c.registerFactory<QuizApiService>([] { return std::make_unique<QuizApiServiceImpl>(); });
        c.registerFactory<QuizRepository>([] {
            return std::make_unique<QuizRepositoryImpl>(quizInjector().create<QuizApiService>());
        });
        c.registerFactory<GetQuizQuestionUseCase>(
            [] { return std::make_unique<GetQuizQuestionUseCase>(newRepository()); });
        c.registerFactory<PostQuizAnswerUseCase>(
            [] { return std::make_unique<PostQuizAnswerUseCase>(newRepository()); });
        // The navigation service comes from `locator()`, not from the quiz container, and must be
        // there before the first navigator is made.
        c.registerFactory<QuizNavigator>([] {
            return std::make_unique<QuizNavigatorImpl>(locator().get<NavigationServiceType>());
        });
        // The hooks are read when a view model is made, not at registration, so `configureQuiz`
        // may run after this step.
        c.registerFactory<QuizViewModel>([] {
            return std::make_unique<QuizViewModel>(quizInjector().create<QuizNavigator>(),
                                                   quizInjector().create<GetQuizQuestionUseCase>(),
                                                   quizInjector().create<PostQuizAnswerUseCase>(),
                                                   hooks().currentUserBackend);
        });
        c.registerFactory<QuizWatchListViewModel>([] {
            return std::make_unique<QuizWatchListViewModel>(hooks().updateWatchList,
                                                            quizInjector().create<QuizNavigator>());
        });
    }
    co_await c.allReady();
}

} // namespace tovra::quiz
