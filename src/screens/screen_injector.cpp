#include "screens/screen_injector.h"

#include "core/registry/container.h"

namespace tovra::screens {

Container &screenInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> ScreenInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::screens
