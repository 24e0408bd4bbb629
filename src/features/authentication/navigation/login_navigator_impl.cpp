/*
 * Leads from signing in to the neighbouring pages. The sign-in screen and the main tabs are pushed
 * directly on the navigation service, while password reset and registration go through their own
 * navigators, looked up in the feature's container at each call. That container must therefore be
 * filled before those two methods are used.
 */
#include "features/authentication/navigation/login_navigator_impl.h"

#include "core/registry/container.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/authentication_routes.h"
#include "features/authentication/domain/sign_in_type.h"
#include "features/authentication/navigation/forgot_password_navigator.h"
#include "features/authentication/navigation/register_navigator.h"
#include "widgets/navigation/app_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::authentication {

void LoginNavigatorImpl::start(std::optional<QString>)
{
    launchRoute(nullptr, m_navigation.push(authentication::kLoginRoute));
}

void LoginNavigatorImpl::startAndRemoveUntil()
{
    launchRoute(nullptr, m_navigation.pushAndRemoveUntil(authentication::kLoginRoute));
}

void LoginNavigatorImpl::toMainTabBar()
{
    launchRoute(nullptr, m_navigation.pushAndRemoveUntil(kMainTabBarRoute));
}

void LoginNavigatorImpl::toForgotPassword()
{
    authenticationInjector().get<ForgotPasswordNavigator>().start();
}

void LoginNavigatorImpl::toRegister()
{
    // Set before the registration navigator starts, so that anything it opens already finds the
    // marker at signup.
    lastSignInType = SignInType::signup;
    authenticationInjector().get<RegisterNavigator>().start();
}

} // namespace tovra::authentication
