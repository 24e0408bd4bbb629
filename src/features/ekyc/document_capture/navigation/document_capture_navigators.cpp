#include "features/ekyc/document_capture/navigation/document_capture_navigators.h"

#include "core/launch.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::ekyc {

void DocumentCaptureRouteNavigator::open(std::optional<std::any> argument)
{
    launch(nullptr, m_navigation.push(m_route, argument.value_or(std::any())));
}

TakeDocumentNavigatorImpl::TakeDocumentNavigatorImpl(NavigationServiceType &navigation)
    : DocumentCaptureRouteNavigator(navigation, QLatin1String(routes::kEkycTakeDocument))
{}

DocumentInformationNavigatorImpl::DocumentInformationNavigatorImpl(
    NavigationServiceType &navigation)
    : DocumentCaptureRouteNavigator(navigation, QLatin1String(routes::kEkycDocumentInformation))
{}

DetectFaceNavigatorImpl::DetectFaceNavigatorImpl(NavigationServiceType &navigation)
    : DocumentCaptureRouteNavigator(navigation, QLatin1String(routes::kEkycDetectFace))
{}

} // namespace tovra::ekyc
