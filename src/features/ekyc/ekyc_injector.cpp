/*
 * Fills one container with the clients, repositories, use cases and navigators of identity
 * verification. Clients and navigators are lazy singletons, while repositories and use cases are
 * built on request and look their clients up at that moment. initDI has to run before these types
 * are resolved; resetDI later resets a single client and leaves the other registrations alone. The
 * application core comes in through a bridge that goes back to the container on each call.
 */
#include "features/ekyc/ekyc_injector.h"

#include "core/registry/container.h"
#include "features/account/data/ekyc_user_backend_api_service.h"
#include "features/ekyc/congratulation/navigation/congratulation_finish_ekyc_navigator.h"
#include "features/ekyc/data/ekyc_document_api_service.h"
#include "features/ekyc/data/ekyc_user_repository.h"
#include "features/ekyc/data/province_api_service.h"
#include "features/ekyc/domain/document_capture_use_cases.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/email_otp/data/email_otp_api_service.h"
#include "features/ekyc/email_otp/domain/email_otp_use_cases.h"
#include "features/ekyc/email_otp/navigation/email_verify_otp_navigator.h"
#include "features/ekyc/question/data/ekyc_firestore_data_source.h"
#include "features/ekyc/question/ekyc_question_injector.h"
#include "features/ekyc/usage_agreement/navigation/usage_agreement_navigator.h"
#include "features/ekyc/verify_phone/navigation/verify_phone_navigator.h"
#include "platform/repositories/user_backend_api.h"
#include "platform/services/authentication_service.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::ekyc {

namespace {

// Called from inside the registration callbacks, so the navigation service has to be in the
// application's locator when a navigator is first resolved, not yet when initDI registers it.
NavigationServiceType &ekycNavigation()
{
    return locator().get<NavigationServiceType>();
}

template<class Interface, class Impl> void ekycNavigator(Container &container)
{
    container.registerLazySingleton<Interface>(
        [] { return std::make_unique<Impl>(ekycNavigation()); });
}

/// A use case over a repository of its own.
template<class UseCase> void ekycRepositoryUseCase(Container &container)
{
    // The callback keeps a reference to the container, which must therefore outlive it. Two use
    // cases created this way get two repositories, yet both reach the same backend client, since
    // that one is a lazy singleton.
    container.registerFactory<UseCase>([&container] {
        return std::make_unique<UseCase>(
            std::shared_ptr<EkycUserRepository>(container.create<EkycUserRepository>()));
    });
}

// Null when no authentication service is registered. It is looked up as a repository is created,
// so a service registered later reaches the repositories created after it.
AuthenticationService *ekycAuthentication()
{
    return locator().isRegistered<AuthenticationService>() ? &locator().get<AuthenticationService>()
                                                           : nullptr;
}

template<class T> T *ekycOptional(Container &container)
{
    return container.isRegistered<T>() ? &container.get<T>() : nullptr;
}

void registerEkyc(Container &c)
{
    // Questionnaire, simulator, card game and campaign classes, with the document data source
    // the identity repository reads its answers through.
    registerEkycQuestionServices(c);
    // The e-mail code sheet's own client, behind its use cases.
    c.registerLazySingleton<EmailOtpApiService>(
        [] { return std::make_unique<EmailOtpApiServiceImpl>(); });

    // The sheet names the address the code goes to.
    c.registerLazySingleton<EmailVerifyOtpNavigator>([] {
        // The function itself is passed, not its result: a record loaded after this registration
        // is still found when the address is asked for.
        return std::make_unique<EmailVerifyOtpNavigatorImpl>(ekycNavigation(),
                                                             &currentEmailOtpIdentity);
    });
    ekycNavigator<UsageAgreementNavigator, UsageAgreementNavigatorImpl>(c);
    ekycNavigator<CongratulationFinishEkycNavigator, CongratulationFinishEkycNavigatorImpl>(c);
    ekycNavigator<VerifyPhoneNavigator, VerifyPhoneNavigatorImpl>(c);

    c.registerLazySingleton<EkycDocumentApiService>([] {
        return std::make_unique<EkycDocumentApiServiceImpl>(
            account::sharedEkycApiRequest(), Config::baseUrl(), QStringLiteral("ekyc/"));
    });
    c.registerLazySingleton<ProvinceApiService>([] {
        return std::make_unique<ProvinceApiServiceImpl>(account::sharedEkycApiRequest(),
                                                        Config::baseUrl(), QStringLiteral("ekyc/"));
    });
    // The second callback hands the client to its own onDispose; this is also the client that
    // resetDI resets.
    c.registerLazySingleton<account::EkycUserBackendApiService>(
        [] {
            return std::make_unique<account::EkycUserBackendApiServiceImpl>(
                account::sharedEkycApiRequest(), Config::baseUrl(), QStringLiteral("ekyc/"));
        },
        [](account::EkycUserBackendApiService &service) { service.onDispose(); });

    c.registerFactory<EkycLocationRepository>(
        [&c] { return std::make_unique<EkycLocationRepositoryImpl>(c.get<ProvinceApiService>()); });
    // Authentication and the document data source may be null here, while the identity and
    // document clients have to be registered.
    c.registerFactory<EkycUserRepository>([&c] {
        return std::make_unique<EkycUserRepositoryImpl>(
            c.get<account::EkycUserBackendApiService>(), ekycAuthentication(),
            &c.get<EkycDocumentApiService>(), ekycOptional<EkycFirestoreDataSource>(c));
    });

    ekycRepositoryUseCase<EkycCurrentUserBackendUseCase>(c);
    ekycRepositoryUseCase<EkycSignContractUseCase>(c);
    ekycRepositoryUseCase<EkycGetUserBackendUseCase>(c);
    ekycRepositoryUseCase<EkycGetStreamUserBackendUseCase>(c);
    ekycRepositoryUseCase<EkycSendEmailOtpUseCase>(c);
    // Takes the e-mail code client directly, without a repository, unlike EkycSendEmailOtpUseCase
    // above; the two are separate types with separate registrations.
    c.registerFactory<SendEmailOtpUseCase>(
        [&c] { return std::make_unique<SendEmailOtpUseCase>(&c.get<EmailOtpApiService>()); });
    ekycRepositoryUseCase<EkycVerifyEmailOtpUseCase>(c);
    c.registerFactory<VerifyEmailOtpUseCase>(
        [&c] { return std::make_unique<VerifyEmailOtpUseCase>(&c.get<EmailOtpApiService>()); });
    ekycRepositoryUseCase<EkycUpdateUserBackendUseCase>(c);
    ekycRepositoryUseCase<EkycUploadImageUseCase>(c);
    ekycRepositoryUseCase<EkycExtractFrontUseCase>(c);
    ekycRepositoryUseCase<EkycExtractBackUseCase>(c);
    ekycRepositoryUseCase<EkycConfirmCompleteUseCase>(c);
    ekycRepositoryUseCase<EkycDetectFaceUseCase>(c);
    ekycRepositoryUseCase<EkycGetAppConfigurationsUseCase>(c);
    ekycRepositoryUseCase<EkycChangeEmailUseCase>(c);
    ekycRepositoryUseCase<EkycDeactivateAccountUseCase>(c);
    ekycRepositoryUseCase<EkycDeleteAccountUseCase>(c);
    ekycRepositoryUseCase<GetUserInfoUseCase>(c);
}

class EkycUserBackendApiBridge final : public UserBackendApi
{
public:
    QCoro::Task<nlohmann::ordered_json> getUserInfo() override
    {
        // Passes on the client's own task without being a coroutine, so the client is looked up
        // during the call, not when the task is awaited.
        return ekycInjector().get<account::EkycUserBackendApiService>().getUserInfoMap();
    }
    QCoro::Task<QString> signInWithProvider(QString provider, QString providerToken,
                                            std::optional<QString> rawNonce) override
    {
        return ekycInjector().get<account::EkycUserBackendApiService>().signInWithProvider(
            std::move(provider), std::move(providerToken), std::move(rawNonce));
    }
};

} // namespace

Container &ekycInjector()
{
    // Built on the first call and kept until the program ends, which is what lets the factories
    // above hold a reference to it.
    static Container container;
    return container;
}

// The identity client's registration stands for the whole set in the check below. Registration
// runs through without a suspension, so a second call on the same thread finds it complete.
QCoro::Task<> EkycInjector::initDI()
{
    // Once per run; a repeated call (a test, a second start-up step) keeps the first set.
    if (!container().isRegistered<account::EkycUserBackendApiService>())
        registerEkyc(container());
    co_await container().allReady();
}

QCoro::Task<> EkycInjector::resetDI()
{
    container().resetLazySingleton<account::EkycUserBackendApiService>();
    // Without a co_return the body would be no coroutine and would have to build the task it
    // returns.
    co_return;
}

UserBackendApi &ekycUserBackendApi()
{
    // Keeps no state, so one static object serves the whole run and its reference stays valid
    // across resetDI.
    static EkycUserBackendApiBridge bridge;
    return bridge;
}

} // namespace tovra::ekyc
