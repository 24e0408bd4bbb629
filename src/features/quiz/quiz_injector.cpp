#include "features/quiz/quiz_injector.h"

#include "core/registry/container.h"

namespace tovra::quiz {

Container &quizInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> QuizInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::quiz
