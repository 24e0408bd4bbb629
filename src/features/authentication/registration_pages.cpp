/*
 * Builds the register, verification and referral pages together with the services their state
 * holders work with. Each page factory calls a make...Deps() function, which collects navigators,
 * repositories and request functions from the authentication injector, the identity injector and
 * the global locator. The lookups happen when a page opens, so the registrations must be complete
 * by then. The request functions are small coroutines that create a use case or repository per
 * call and keep it alive until its answer is there.
 */
#include "features/authentication/registration_pages.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/account/domain/signed_in_user.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/authentication_routes.h"
#include "features/authentication/data/authentication_user_repository.h"
#include "features/authentication/navigation/register_navigator.h"
#include "features/authentication/navigation/register_referral_navigator.h"
#include "features/authentication/navigation/register_verify_email_navigator.h"
#include "features/authentication/ui/register/register_change_notifier.h"
#include "features/authentication/ui/register/register_screen.h"
#include "features/authentication/ui/register_referral/register_referral_change_notifier.h"
#include "features/authentication/ui/register_referral/register_referral_screen.h"
#include "features/authentication/ui/register_verify_email/register_change_email.h"
#include "features/authentication/ui/register_verify_email/register_verify_email_change_notifier.h"
#include "features/authentication/ui/register_verify_email/register_verify_email_screen.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "platform/cache/cache_service.h"
#include "platform/repositories/user_repository.h"
#include "platform/services/authentication_service.h"
#include "platform/social/social_sign_in.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

#include <QDateTime>

namespace tovra::authentication {

namespace {

template<class T> std::shared_ptr<T> registrationEkyc()
{
    // Unlike the onboarding pages' helper there is no check for a registration, so callers may ask
    // only for use cases the identity injector knows.
    return std::shared_ptr<T>(ekyc::ekycInjector().create<T>());
}

std::shared_ptr<AuthenticationUserRepository> registrationRepository()
{
    return std::shared_ptr<AuthenticationUserRepository>(
        authenticationInjector().create<AuthenticationUserRepository>());
}

SocialSignInFactory &registrationSocialFactory()
{
    // Asked anew on each call, so a factory registered later still takes over from the fallback.
    if (locator().isRegistered<SocialSignInFactory>())
        return locator().get<SocialSignInFactory>();
    // A function-local static is built at the first use and then shared, which lets this function
    // return a reference in both cases.
    static SocialSignInFactoryImpl fallback;
    return fallback;
}

QCoro::Task<QString> registrationProviderToken(QString provider)
{
    // The sign-in object is held in the coroutine's frame and so outlives the wait for the
    // provider's answer.
    std::unique_ptr<SocialSignIn> signIn = registrationSocialFactory().create(provider);
    const SocialSignInResult result = co_await signIn->signIn();
    co_return result.token;
}

} // namespace

QCoro::Task<> registrationLoadUserBackend()
{
    // The local pointer keeps the use case alive across the await; creating it inside a plain
    // function that returned call() would free it too early.
    auto useCase = registrationEkyc<ekyc::EkycGetUserBackendUseCase>();
    co_await useCase->call();
}

QCoro::Task<account::UserInfoV2> registrationUserInfo()
{
    auto useCase = registrationEkyc<ekyc::GetUserInfoUseCase>();
    account::UserInfoV2 info = co_await useCase->call();
    co_return info;
}

QCoro::Task<> registrationCreateUserDocument()
{
    // Comes from the global locator, not from the identity injector like the other requests here,
    // and is owned by this coroutine until the document call ends.
    std::unique_ptr<UserRepository> repository(locator().create<UserRepository>());
    co_await repository->createUserFirestore();
}

QCoro::Task<account::RequestOTPResponse> registrationSendEmailOtp()
{
    auto useCase = registrationEkyc<ekyc::EkycSendEmailOtpUseCase>();
    account::RequestOTPResponse answer = co_await useCase->call();
    co_return answer;
}

QCoro::Task<> registrationChangeEmail(QString email)
{
    auto useCase = registrationEkyc<ekyc::EkycChangeEmailUseCase>();
    // The address is the coroutine's own copy, so it can be moved on without touching the caller's
    // string.
    co_await useCase->call(std::move(email));
}

RegisterChangeNotifier::Deps makeRegisterDeps()
{
    RegisterChangeNotifier::Deps deps;
    deps.repository = registrationRepository();
    // Navigators and the navigation service are passed as plain pointers: the state holder uses
    // them but does not own them, while the repository is shared.
    deps.navigator = &authenticationInjector().get<RegisterNavigator>();
    deps.navigation = &locator().get<NavigationServiceType>();
    deps.providerToken = registrationProviderToken;
    deps.cacheProviderToken = [](QString token) {
        return CacheService::shared().cacheProviderToken(std::move(token));
    };
    deps.clearPreviousUserData = [] {
        // This clearing is only started, with no owner and no wait, so the callback may return
        // before it has ended; the guide mark is cleared by a direct call.
        launch(nullptr, CacheService::shared().clearBiometricData());
        CacheService::shared().clearShowedGuide();
    };
    deps.createUserFirestore = registrationCreateUserDocument;
    deps.loadUserBackend = registrationLoadUserBackend;
    deps.getUserInfo = registrationUserInfo;
    deps.publishUserInfo = [](const account::UserInfoV2 &info) {
        // Publishes the fresh user info with the second part left empty, as this path has no value
        // for it.
        account::signedInUser().publish({info, std::nullopt});
    };
    return deps;
}

RegisterVerifyEmailChangeNotifier::Deps makeRegisterVerifyEmailDeps()
{
    RegisterVerifyEmailChangeNotifier::Deps deps;
    deps.repository = registrationRepository();
    deps.loadUserBackend = registrationLoadUserBackend;
    deps.sendEmailOtp = registrationSendEmailOtp;
    deps.changeEmail = registrationChangeEmail;
    deps.navigator = &authenticationInjector().get<RegisterVerifyEmailNavigator>();
    // Kept in a local so that the sheet callback below captures the pointer itself and does not
    // depend on deps, which is returned to the caller.
    NavigationServiceType *navigation = &locator().get<NavigationServiceType>();
    deps.navigation = navigation;
    // Read once while the page is being built; without a signed-in user the field keeps its
    // default.
    if (const auto user = locator().get<AuthenticationService>().currentUser())
        deps.identityEmail = user->email;
    deps.openChangeEmailSheet = [navigation](std::function<void(QString)> onConfirm) {
        // The confirm callback is moved into the sheet, so it goes with that sheet and not with
        // the state holder's services.
        launchRoute(nullptr,
                    navigation->modalBottomPage(new RegisterChangeEmail(std::move(onConfirm))));
    };
    return deps;
}

RegisterReferralChangeNotifier::Deps makeRegisterReferralDeps()
{
    // Designated initialisers must follow the order in which Deps declares its members, so a
    // reordering there has to be repeated here.
    return {.navigator = &authenticationInjector().get<RegisterReferralNavigator>(),
            .repository = registrationRepository(),
            .navigation = &locator().get<NavigationServiceType>()};
}

void registerRegistrationPages(RouteTable &table)
{
    table.registerPage(kRegisterRoute, [](const std::optional<QString> &argument) -> QWidget * {
        // Opening the route without an argument gives an empty code, the same as
        // RegisterNavigator::start() sends.
        const QString code = argument.value_or(QString());
        return new RegisterScreen(new RegisterChangeNotifier(makeRegisterDeps(), code));
    });
    // This factory takes no argument, matching the push in
    // RegisterVerifyEmailNavigatorImpl::start(), which sends none.
    table.registerPage(kRegisterVerifyEmailRoute, []() -> QWidget * {
        return new RegisterVerifyEmailScreen(
            new RegisterVerifyEmailChangeNotifier(makeRegisterVerifyEmailDeps()));
    });
    table.registerPage(
        kRegisterReferralRoute, [](const std::optional<QString> &argument) -> QWidget * {
            // The code comes from RegisterNavigator::toReferral() by way of the referral
            // navigator, where a missing one has already become empty.
            const QString code = argument.value_or(QString());
            return new RegisterReferralScreen(
                new RegisterReferralChangeNotifier(makeRegisterReferralDeps(), code));
        });
}

} // namespace tovra::authentication
