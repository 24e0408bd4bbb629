#include "features/ekyc/document_capture/navigation/document_capture_navigators.h"

#include "core/launch.h"
#include "features/ekyc/document_capture/ui/choose_type_nation.h"
#include "features/ekyc/document_capture/ui/guide_take_document.h"
#include "features/ekyc/document_capture/ui/take_document_v2_screen.h"
#include "features/ekyc/question/navigation/answer_question_navigator.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::ekyc {

void DocumentCaptureRouteNavigator::open(std::optional<std::any> argument)
{
    launch(nullptr, m_navigation.push(m_route, argument.value_or(std::any())));
}

void DocumentCaptureRouteNavigator::openAboveOnboarding()
{
    launchRoute(nullptr,
                m_navigation.pushAndRemoveUntil(m_route, {}, QLatin1String(routes::kOnboarding)));
}

void DocumentCaptureRouteNavigator::popToOnboarding()
{
    m_navigation.popToPath(QLatin1String(routes::kOnboarding));
}

TakeDocumentNavigatorImpl::TakeDocumentNavigatorImpl(NavigationServiceType &navigation)
    : DocumentCaptureRouteNavigator(navigation, QLatin1String(routes::kEkycTakeDocument))
{}

void TakeDocumentNavigatorImpl::start(std::optional<std::any> argument)
{
    const bool *flag = argument ? std::any_cast<bool>(&*argument) : nullptr;
    if (flag && !*flag) {
        TakeDocumentV2Screen::create(navigation());
        return;
    }
    open(std::any(flag ? *flag : false));
}

void TakeDocumentNavigatorImpl::startAndReplace()
{
    launchRoute(nullptr,
                navigation().pushReplacement(QLatin1String(routes::kEkycTakeDocument), false));
}

QCoro::Task<std::optional<account::DocumentType>>
TakeDocumentNavigatorImpl::openChooseTypeNation(account::DocumentType selected)
{
    auto choosing = navigation().modalBottomPage(new ChooseTypeNation(selected, &navigation()));
    const std::any chosen = co_await std::move(choosing);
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
    launchRoute(nullptr, navigation().push(QLatin1String(routes::kEkycDocumentInformation),
                                           std::any(std::move(document))));
}

DocumentInformationNavigatorImpl::DocumentInformationNavigatorImpl(
    NavigationServiceType &navigation)
    : DocumentCaptureRouteNavigator(navigation, QLatin1String(routes::kEkycDocumentInformation))
{}

void DocumentInformationNavigatorImpl::toDetectFace()
{
    DetectFaceNavigatorImpl(navigation()).startWithPreviousIsOnboarding();
}

DetectFaceNavigatorImpl::DetectFaceNavigatorImpl(NavigationServiceType &navigation)
    : DocumentCaptureRouteNavigator(navigation, QLatin1String(routes::kEkycDetectFace))
{}

void DetectFaceNavigatorImpl::toAnswersQuestion()
{
    AnswerQuestionNavigatorImpl(navigation()).startWithPreviousIsOnboarding();
}

} // namespace tovra::ekyc
