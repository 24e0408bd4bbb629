/*
 * Holds the feature's own container and fills it with factories for the service, the navigator and
 * the notifier. The notifier's factory draws the other two from that same container, while the
 * navigation service comes from locator(). initDI() has to run before anything is created from the
 * container.
 */
#include "features/feedback_center/feedback_center_injector.h"

#include "core/registry/container.h"
#include "features/feedback_center/data/feedback_service.h"
#include "features/feedback_center/navigation/feedback_center_navigator.h"
#include "features/feedback_center/ui/feedback_notifier.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::feedback_center {

Container &feedbackInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> FeedbackCenterInjector::initDI()
{
    Container &c = container();
    // A signed-in user is needed: the service takes the user's id when it is made.
    c.registerFactory<FeedbackService>([] {
        // Read when a service is made, not at registration, so the hooks may be configured after
        // initDI().
        const FeedbackCenterHooks &hooks = feedbackCenterHooks();
        return std::make_unique<FeedbackService>(hooks.documents(), hooks.userId());
    });
    c.registerFactory<FeedbackCenterNavigator>([]() -> std::unique_ptr<FeedbackCenterNavigator> {
        return std::make_unique<FeedBackCenterNavigatorImpl>(
            locator().get<NavigationServiceType>());
    });
    // The captured reference stays valid after this coroutine ends, because it names the
    // function-local static container.
    c.registerFactory<FeedbackNotifier>([&c] {
        return std::make_unique<FeedbackNotifier>(c.create<FeedbackService>(),
                                                  c.create<FeedbackCenterNavigator>());
    });
    co_await c.allReady();
}

} // namespace tovra::feedback_center
