/*
 * Turns the moves between capture steps into calls on one navigation service: pushes,
 * replacements, bottom sheets and pops back to onboarding. The navigators hold just a reference to
 * that service, so one step can build the next step's navigator as a temporary and call it. Of
 * these moves, only the kind chooser is awaited and hands a result back to its caller.
 */
#include "features/ekyc/document_capture/navigation/document_capture_navigators.h"

#include "core/launch.h"
#include "features/ekyc/document_capture/ekyc_capture_routes.h"
#include "features/ekyc/document_capture/ui/choose_type_nation.h"
#include "features/ekyc/document_capture/ui/guide_take_document.h"
#include "features/ekyc/document_capture/ui/take_document_v2_screen.h"
#include "features/ekyc/question/navigation/answer_question_navigator.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::ekyc {

void DocumentCaptureRouteNavigator::popToOnboarding()
{
    m_navigation.popToPath(QLatin1String(routes::kOnboarding));
}

TakeDocumentNavigatorImpl::TakeDocumentNavigatorImpl(NavigationServiceType &navigation)
    : DocumentCaptureRouteNavigator(navigation)
{}

void TakeDocumentNavigatorImpl::start(std::optional<bool> argument)
{
    if (argument && !*argument) {
        TakeDocumentV2Screen::create(navigation());
        return;
    }
    // Reached with true or with no argument; the latter travels as false, the same value
    // startAndReplace() sends.
    launch(nullptr, navigation().push(kEkycTakeDocumentRoute, argument.value_or(false)));
}

void TakeDocumentNavigatorImpl::startAndReplace()
{
    launchRoute(nullptr, navigation().pushReplacement(ekyc::kEkycTakeDocumentRoute, false));
}

QCoro::Task<std::optional<account::DocumentType>>
TakeDocumentNavigatorImpl::openChooseTypeNation(account::DocumentType selected)
{
    // The sheet receives the service so that it can pop itself with the choice.
    auto choosing = navigation().modalBottomPage(new ChooseTypeNation(selected, &navigation()));
    const std::any chosen = co_await std::move(choosing);
    // The pointer form of any_cast gives null instead of throwing when the result is empty or of
    // another type, and that becomes nullopt.
    if (const auto *kind = std::any_cast<account::DocumentType>(&chosen))
        co_return *kind;
    co_return std::nullopt;
}

void TakeDocumentNavigatorImpl::openGuide()
{
    launch(nullptr, navigation().modalBottomPage(new GuideTakeDocument(&navigation())));
}

void TakeDocumentNavigatorImpl::toDocumentInformation(DocumentExtractV2 document)
{
    launchRoute(nullptr, navigation().push(kEkycDocumentInformationRoute, std::move(document)));
}

DocumentInformationNavigatorImpl::DocumentInformationNavigatorImpl(
    NavigationServiceType &navigation)
    : DocumentCaptureRouteNavigator(navigation)
{}

void DocumentInformationNavigatorImpl::start(std::optional<DocumentExtractV2> argument)
{
    // The route needs a document, so a call without one pushes a default-built value.
    launch(nullptr, navigation().push(kEkycDocumentInformationRoute,
                                      argument.value_or(DocumentExtractV2())));
}

void DocumentInformationNavigatorImpl::toDetectFace()
{
    // The temporary may end with this statement, because the called method is no coroutine and
    // uses only the service reference.
    DetectFaceNavigatorImpl(navigation()).startWithPreviousIsOnboarding();
}

DetectFaceNavigatorImpl::DetectFaceNavigatorImpl(NavigationServiceType &navigation)
    : DocumentCaptureRouteNavigator(navigation)
{}

void DetectFaceNavigatorImpl::start(std::optional<std::monostate>)
{
    launch(nullptr, navigation().push(kEkycDetectFaceRoute));
}

void DetectFaceNavigatorImpl::startWithPreviousIsOnboarding()
{
    launchRoute(nullptr, navigation().pushAndRemoveUntil(kEkycDetectFaceRoute,
                                                         QLatin1String(routes::kOnboarding)));
}

void DetectFaceNavigatorImpl::toAnswersQuestion()
{
    AnswerQuestionNavigatorImpl(navigation()).startWithPreviousIsOnboarding();
}

} // namespace tovra::ekyc
