#pragma once

#include "core/launch.h"
#include "features/authentication/navigation/login_navigator.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::authentication {

class LoginNavigatorImpl final : public LoginNavigator
{
public:
    explicit LoginNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation) {}

    void start(std::optional<QString> = {}) override
    {
        open(m_navigation.push(QLatin1String(routes::kLogin)));
    }
    void startAndRemoveUntil() override
    {
        open(m_navigation.pushAndRemoveUntil(QLatin1String(routes::kLogin)));
    }
    void toMainTabBar() override
    {
        open(m_navigation.pushAndRemoveUntil(QLatin1String(routes::kMainTabBar)));
    }

private:
    static QCoro::Task<> awaitRoute(QCoro::Task<std::any> route) { co_await std::move(route); }
    static void open(QCoro::Task<std::any> route) { launch(nullptr, awaitRoute(std::move(route))); }

    NavigationServiceType &m_navigation;
};

} // namespace tovra::authentication
