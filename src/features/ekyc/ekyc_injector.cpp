#include "features/ekyc/ekyc_injector.h"

#include "core/registry/container.h"
#include "features/ekyc/email_otp/data/email_otp_api_service.h"
#include "features/ekyc/email_otp/domain/email_otp_use_cases.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_navigator.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::ekyc {

namespace {

void registerEmailOtp(Container &container)
{
    if (container.isRegistered<EmailOtpApiService>())
        return;
    container.registerLazySingleton<EmailOtpApiService>([] { return std::make_unique<EmailOtpApiServiceImpl>(); });
    container.registerFactory<SendEmailOtpUseCase>([&container] {
        return std::make_unique<SendEmailOtpUseCase>(&container.get<EmailOtpApiService>());
    });
    container.registerFactory<VerifyEmailOtpUseCase>([&container] {
        return std::make_unique<VerifyEmailOtpUseCase>(&container.get<EmailOtpApiService>());
    });
    container.registerLazySingleton<EmailVerifyOtpNavigator>([] {
        return std::make_unique<EmailVerifyOtpNavigatorImpl>(locator().get<NavigationServiceType>());
    });
}

} // namespace

Container &ekycInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> EkycInjector::initDI()
{
    registerEmailOtp(container());
    co_await container().allReady();
}

} // namespace tovra::ekyc
