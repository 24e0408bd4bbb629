#include "app/feature_wiring.h"

#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/device_helper.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/authentication/ui/login/login_app_hooks.h"
#include "features/authentication/ui/login/login_pages.h"
#include "features/authentication/ui/onboarding/onboarding_pages.h"
#include "features/authentication/ui/register/registration_pages.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_flag.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/email_otp/navigation/email_verify_otp_navigator.h"
#include "features/ekyc/email_otp/ui/email_otp_sheet_requester.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_bottom_sheet.h"
#include "features/ekyc/question/ekyc_question_registry.h"
#include "features/ekyc/question/ui/answer_question_state.h"
#include "features/ekyc/question/ui/ekyc_question_pages.h"
#include "features/ekyc/usage_agreement/ui/ekyc_step_pages.h"
#include "features/magazine/magazine_injector.h"
#include "features/market/market_injector.h"
#include "features/market/ui/market_pages.h"
#include "features/totp/totp_injector.h"
#include "features/totp/ui/totp_pages.h"
#include "platform/device/url_app_helper.h"
#include "platform/firestore/document_client.h"
#include "platform/platform_clients.h"
#include "platform/services/authentication_service.h"
#include "platform/services/firebase_in_app_message_service.h"
#include "screens/walkthrough/walkthrough_pages.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra {

namespace {

std::optional<ekyc::EmailOtpIdentity> wiringEmailIdentity()
{
    const auto record = ekyc::ekycInjector().create<ekyc::EkycCurrentUserBackendUseCase>()->call();
    if (!record)
        return std::nullopt;
    return ekyc::EmailOtpIdentity{record->email, record->emailVerified};
}

QCoro::Task<QString> wiringRecordEmail()
{
    const std::unique_ptr<ekyc::EkycGetUserBackendUseCase> useCase =
        ekyc::ekycInjector().create<ekyc::EkycGetUserBackendUseCase>();
    const account::UserBackend record = co_await useCase->call();
    co_return record.email;
}

void wiringTotp(AppChangeNotifier &appState)
{
    auto &navigation = locator().get<NavigationServiceType>();
    auto requester = std::make_shared<ekyc::EmailOtpSheetRequester>(
        [&navigation] { return ekyc::emailOtpSheetDeps(navigation, &wiringEmailIdentity); });
    totp::configureTotp(totp::TotpAppHooks{
        .secureStore = platformClients().secure,
        .environment =
            totp::TotpServiceEnvironment{
                .currentUserId = []() -> std::optional<QString> {
                    const auto user = locator().get<AuthenticationService>().currentUser();
                    return user ? std::optional<QString>(user->uid) : std::nullopt;
                },
                .deviceId = [] { return device_helper::deviceId(); },
                .isEkycComplete =
                    [&appState] {
                        return appState.hasUserInfo() &&
                               appState.userInfo().ekycStatus == account::EkycStatus::complete;
                    },
                .showError = {},
            },
        .email = &wiringRecordEmail,
        .emailOtp = requester,
        .emailSheet = [requester] { return requester->place(); },
        .termsUrl = Config::totpTermsUrl(),
        .afterTradeNow = {},
        .hasRoute =
            [](const QString &name) {
                const auto &service =
                    dynamic_cast<NavigationService &>(locator().get<NavigationServiceType>());
                for (int i = 0; i < service.routeCount(); ++i)
                    if (service.routeName(i) == name)
                        return true;
                return false;
            },
    });
}

} // namespace

void wireFeatures(RouteTable &table, AppChangeNotifier &appState)
{
    authentication::configureLogin(authentication::LoginAppHooks{
        .forceUpdateStream = [&appState] { return appState.forceUpdateStream(); },
        .savingProfileCreatedAt = {},
        .openFacebook =
            [] {
                launch(nullptr,
                       UrlAppHelper::openFacebook(UrlAppHelper::settings().facebookPageNameUrl));
            },
        .sendSupportEmail = [] { UrlAppHelper::sendEmail(); },
        .callHotline = {},
    });
    ekyc::setEkycDocumentClient(
        []() -> firestore::DocumentClient & { return *platformClients().documents; });
    wiringTotp(appState);
    market::configureMarket(
        {.documents = []() -> firestore::DocumentClient & { return *platformClients().documents; },
         .selectMarketTab = {}});
    magazine::setMagazineDocumentClient(
        []() -> firestore::DocumentClient & { return *platformClients().documents; });
    (void)FirebaseInAppMessageService::share();

    screens::registerWalkthroughPages(table);
    authentication::registerLoginPages(table);
    authentication::registerRegistrationPages(table);
    authentication::registerOnboardingPages(table);
    ekyc::registerEkycStepPages(table);
    ekyc::registerEkycQuestionPages(table);
    totp::registerTotpPages(table);
    market::registerMarketPages(table);
}

void clearUserSessionState()
{
    ekyc::clearAnswerQuestionState();
    ekyc::clearIsFromCongratulationFinish();
}

} // namespace tovra
