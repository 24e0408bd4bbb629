/*
 * Opens the identity-verification checklist and its steps, each by pushing a route key and
 * starting the resulting task through open(). The steps are stacked on top of the current page,
 * whereas toMainTabBar() clears the other routes, so going back does not return to the checklist.
 */
#pragma once

#include "core/launch.h"
#include "features/authentication/authentication_routes.h"
#include "features/authentication/navigation/onboarding_navigator.h"
#include "features/ekyc/document_capture/ekyc_capture_routes.h"
#include "features/ekyc/ekyc_routes.h"
#include "widgets/navigation/app_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::authentication {

class OnboardingNavigatorImpl final : public OnboardingNavigator
{
public:
    explicit OnboardingNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation)
    {}

    /// Every opener asks for the checklist on request, so the argument is always true.
    void start(std::optional<bool> = {}) override
    {
        // Even start(false) pushes true; the value must match the optional bool that the route key
        // declares.
        open(m_navigation.push(authentication::kOnboardingRoute, true));
    }
    void toEmailVerify() override
    {
        open(m_navigation.push(authentication::kRegisterVerifyEmailRoute));
    }
    void toTakeDocument() override { open(m_navigation.push(ekyc::kEkycTakeDocumentRoute)); }
    void toDetectFace() override { open(m_navigation.push(ekyc::kEkycDetectFaceRoute)); }
    void toAnswerQuestion() override { open(m_navigation.push(ekyc::kEkycAnswerQuestionRoute)); }
    void toMainTabBar() override { open(m_navigation.pushAndRemoveUntil(kMainTabBarRoute)); }

private:
    // QCoro tasks can only be moved, so the task is taken by value and passed on. The std::any
    // result lets every route share this helper, and the result is not returned to the caller.
    static void open(QCoro::Task<std::any> route) { launch(nullptr, std::move(route)); }

    NavigationServiceType &m_navigation;
};

} // namespace tovra::authentication
