/*
 * Adds the capture's three navigators to the registry that `ekycInjector` returns, then waits for
 * that registry to be ready. Running `initDI` again keeps the navigators already registered.
 */
#include "features/ekyc/document_capture/ekyc_capture_injector.h"

#include "core/registry/container.h"
#include "features/ekyc/document_capture/navigation/document_capture_navigators.h"
#include "features/ekyc/ekyc_injector.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::ekyc {

namespace {

template<class Interface, class Impl> void captureNavigator(Container &container)
{
    // Once per run, as the identity core's own classes.
    if (container.isRegistered<Interface>())
        return;
    // The navigation service is looked up when the factory runs, not at registration, so it has to
    // be in the global locator by the time a navigator is first built.
    container.registerLazySingleton<Interface>(
        [] { return std::make_unique<Impl>(locator().get<NavigationServiceType>()); });
}

} // namespace

Container &EkycCaptureInjector::container()
{
    return ekycInjector();
}

QCoro::Task<> EkycCaptureInjector::initDI()
{
    Container &c = container();
    captureNavigator<TakeDocumentNavigator, TakeDocumentNavigatorImpl>(c);
    captureNavigator<DocumentInformationNavigator, DocumentInformationNavigatorImpl>(c);
    captureNavigator<DetectFaceNavigator, DetectFaceNavigatorImpl>(c);
    co_await c.allReady();
}

} // namespace tovra::ekyc
