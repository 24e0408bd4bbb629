#include "features/daily_challenge/daily_challenge_injector.h"

#include "core/registry/container.h"

namespace tovra::daily_challenge {

Container &dailyChallengeInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> DailyChallengeInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::daily_challenge
