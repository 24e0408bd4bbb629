/*
 * Turns the questionnaire's navigation steps into calls on the shared navigation service. Opening
 * the page or the hint starts a task that is handed to launchRoute, so these methods return
 * without waiting for the route to close.
 */
#include "features/ekyc/question/navigation/answer_question_navigator.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/ekyc_routes.h"
#include "features/ekyc/question/ui/hint_identify_question.h"
#include "features/ekyc/usage_agreement/navigation/usage_agreement_navigator.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::ekyc {

// Keeps a reference, so the navigation service must outlive the navigator.
AnswerQuestionNavigatorImpl::AnswerQuestionNavigatorImpl(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

void AnswerQuestionNavigatorImpl::start()
{
    launchRoute(nullptr, m_navigation.push(ekyc::kEkycAnswerQuestionRoute));
}

void AnswerQuestionNavigatorImpl::startWithPreviousIsOnboarding()
{
    launchRoute(nullptr, m_navigation.pushAndRemoveUntil(ekyc::kEkycAnswerQuestionRoute,
                                                         QLatin1String(routes::kOnboarding)));
}

void AnswerQuestionNavigatorImpl::openHintIdentify(const QString &hint)
{
    // The sheet gets the same navigation service, through which it can act on its own route.
    launchRoute(nullptr,
                m_navigation.modalBottomPage(new HintIdentifyQuestion(hint, &m_navigation)));
}

void AnswerQuestionNavigatorImpl::toUsageAgreement()
{
    if (ekycInjector().isRegistered<UsageAgreementNavigator>()) {
        ekycInjector().get<UsageAgreementNavigator>().start();
        return;
    }
    // With nothing registered, a temporary navigator on the same service makes the call and is
    // destroyed once start returns.
    UsageAgreementNavigatorImpl(m_navigation).start();
}

void AnswerQuestionNavigatorImpl::backToOnboarding()
{
    m_navigation.popToPath(QLatin1String(routes::kOnboarding));
}

} // namespace tovra::ekyc
