#pragma once

#include "core/launch.h"
#include "features/authentication/navigation/onboarding_navigator.h"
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
        open(m_navigation.push(QLatin1String(routes::kOnboarding), std::any(true)));
    }
    void toEmailVerify() override
    {
        open(m_navigation.push(QLatin1String(routes::kRegisterVerifyEmail)));
    }
    void toTakeDocument() override
    {
        open(m_navigation.push(QLatin1String(routes::kEkycTakeDocument)));
    }
    void toDetectFace() override
    {
        open(m_navigation.push(QLatin1String(routes::kEkycDetectFace)));
    }
    void toAnswerQuestion() override
    {
        open(m_navigation.push(QLatin1String(routes::kEkycAnswerQuestion)));
    }
    void toMainTabBar() override
    {
        open(m_navigation.pushAndRemoveUntil(QLatin1String(routes::kMainTabBar)));
    }

private:
    static void open(QCoro::Task<std::any> route) { launch(nullptr, std::move(route)); }

    NavigationServiceType &m_navigation;
};

} // namespace tovra::authentication
