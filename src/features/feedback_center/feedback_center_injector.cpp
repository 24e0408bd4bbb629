#include "features/feedback_center/feedback_center_injector.h"

#include "core/registry/container.h"

namespace tovra::feedback_center {

Container &feedbackInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> FeedbackCenterInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::feedback_center
