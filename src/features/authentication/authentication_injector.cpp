/*
 * Fills the feature's own container with its navigators, backend service and user repository, and
 * clears the sign-in marker on reset. The factories look up what they need only when they run,
 * partly in the application's locator and partly in this container. The order of the registrations
 * is therefore free, but the application's navigation and authentication services must be
 * available by the first lookup that needs them.
 */
#include "features/authentication/authentication_injector.h"

#include "core/registry/container.h"
#include "features/authentication/data/authentication_api_service.h"
#include "features/authentication/data/authentication_user_repository.h"
#include "features/authentication/domain/sign_in_type.h"
#include "features/authentication/navigation/forgot_password_navigator_impl.h"
#include "features/authentication/navigation/login_navigator_impl.h"
#include "features/authentication/navigation/onboarding_navigator_impl.h"
#include "features/authentication/navigation/register_navigator_impl.h"
#include "features/authentication/navigation/register_referral_navigator_impl.h"
#include "features/authentication/navigation/register_verify_email_navigator_impl.h"
#include "platform/services/authentication_service.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::authentication {

namespace {

// Navigator is the interface used for lookups and Impl the class built for it; Impl must derive
// from Navigator and be constructible from a NavigationServiceType reference.
template<class Navigator, class Impl> void authRegisterNavigator(Container &feature)
{
    feature.registerLazySingleton<Navigator>(
        [] { return std::make_unique<Impl>(locator().get<NavigationServiceType>()); });
}

} // namespace

Container &authenticationInjector()
{
    // Built on the first call and shared by all later ones, so the injector and the repository
    // factory work on the same registrations.
    static Container container;
    return container;
}

QCoro::Task<> AuthenticationInjector::initDI()
{
    Container &feature = container();
    authRegisterNavigator<ForgotPasswordNavigator, ForgotPasswordNavigatorImpl>(feature);
    authRegisterNavigator<LoginNavigator, LoginNavigatorImpl>(feature);
    authRegisterNavigator<RegisterNavigator, RegisterNavigatorImpl>(feature);
    authRegisterNavigator<RegisterVerifyEmailNavigator, RegisterVerifyEmailNavigatorImpl>(feature);
    authRegisterNavigator<OnboardingNavigator, OnboardingNavigatorImpl>(feature);
    authRegisterNavigator<RegisterReferralNavigator, RegisterReferralNavigatorImpl>(feature);
    feature.registerLazySingleton<AuthenticationApiService>(
        [] { return std::make_unique<AuthenticationApiServiceImpl>(); });
    // A new repository per lookup, over the one service and the application's identity client.
    feature.registerFactory<AuthenticationUserRepository>([] {
        return std::make_unique<AuthenticationUserRepositoryImpl>(
            authenticationInjector().get<AuthenticationApiService>(),
            locator().get<AuthenticationService>().client());
    });
    co_await feature.allReady();
}

// Leaves the registrations and any singletons already built in place; only the marker is cleared.
QCoro::Task<> AuthenticationInjector::resetDI()
{
    // A sign-up of the user who logged out must not greet the next one as new.
    lastSignInType.reset();
    // Nothing is awaited here; this statement is what makes the function a coroutine that can
    // return a Task.
    co_return;
}

} // namespace tovra::authentication
