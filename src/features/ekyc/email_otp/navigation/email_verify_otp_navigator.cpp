/*
 * Opens the e-mail code sheet and gathers what it needs. A start call collects use cases and
 * navigation callbacks into Deps, builds a notifier and a sheet around them, and launches the task
 * that shows it. The outcome travels through the onSuccess callback, not through the sheet's own
 * result.
 */
#include "features/ekyc/email_otp/navigation/email_verify_otp_navigator.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/email_otp/domain/email_otp_use_cases.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_bottom_sheet.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QPointer>

namespace tovra::ekyc {

namespace {

// The QPointer reads as null if the sheet is destroyed before this runs, and then nothing is
// shown.
QCoro::Task<> emailOtpShowSheet(NavigationServiceType *navigation, QPointer<QWidget> sheet)
{
    if (!sheet)
        co_return;
    // Closing without a verified code calls nothing.
    [[maybe_unused]] const std::any result = co_await navigation->modalBottomPage(sheet.data());
}

// Loading the record also keeps it for the identity feature's other readers.
QCoro::Task<EmailOtpIdentity> loadEmailOtpIdentity()
{
    // Kept in a local so that the use case lives in the coroutine frame while its task is awaited.
    // As a temporary in the next statement it would be gone before the co_await.
    const auto useCase = ekycInjector().create<EkycGetUserBackendUseCase>();
    auto loading = useCase->call();
    const account::UserBackend record = co_await std::move(loading);
    co_return EmailOtpIdentity{record.email, record.emailVerified};
}

} // namespace

std::optional<EmailOtpIdentity> currentEmailOtpIdentity()
{
    const auto record = ekycInjector().create<EkycCurrentUserBackendUseCase>()->call();
    if (!record)
        return std::nullopt;
    return EmailOtpIdentity{record->email, record->emailVerified};
}

EmailVerifyOtpChangeNotifier::Deps
emailOtpSheetDeps(NavigationServiceType &navigation,
                  std::function<std::optional<EmailOtpIdentity>()> identity)
{
    // The callbacks below copy this pointer, so the navigation service has to outlive the notifier
    // that holds them.
    NavigationServiceType *service = &navigation;
    EmailVerifyOtpChangeNotifier::Deps deps;
    deps.sendEmailOtp =
        std::shared_ptr<SendEmailOtpUseCase>(ekycInjector().create<SendEmailOtpUseCase>());
    deps.verifyEmailOtp =
        std::shared_ptr<VerifyEmailOtpUseCase>(ekycInjector().create<VerifyEmailOtpUseCase>());
    // May be an empty function, which is the default in the header. It reads a record already
    // held, while loadIdentity goes and fetches one.
    deps.currentIdentity = std::move(identity);
    deps.loadIdentity = &loadEmailOtpIdentity;
    deps.showException = [service](std::exception_ptr error) {
        service->showExceptionDialog(error);
    };
    deps.pop = [service] { service->pop(); };
    deps.showSnackBar = [service](QString message) {
        service->showSnackBar(message, QColor(palette::kSuccess), std::chrono::seconds(2));
    };
    return deps;
}

EmailVerifyOtpBottomSheet *buildEmailVerifyOtpSheet(EmailVerifyOtpChangeNotifier::Deps deps,
                                                    EmailVerifyOtpChangeNotifier::Inputs inputs)
{
    // The notifier starts without a parent and the sheet's constructor adopts it. The sheet itself
    // has no parent yet, so the caller has to place it.
    return new EmailVerifyOtpBottomSheet(
        new EmailVerifyOtpChangeNotifier(std::move(deps), std::move(inputs)));
}

EmailVerifyOtpNavigatorImpl::EmailVerifyOtpNavigatorImpl(
    NavigationServiceType &navigation, std::function<std::optional<EmailOtpIdentity>()> identity)
    : m_navigation(navigation), m_identity(std::move(identity))
{}

void EmailVerifyOtpNavigatorImpl::start(std::function<void(QString token)> onSuccess,
                                        std::optional<QString> email,
                                        std::optional<QString> uniqueKey)
{
    EmailVerifyOtpChangeNotifier::Inputs inputs;
    inputs.onSuccess = std::move(onSuccess);
    inputs.email = std::move(email);
    inputs.uniqueKey = std::move(uniqueKey);
    // The identity function is copied rather than moved, because the navigator can be started
    // again.
    auto *sheet =
        buildEmailVerifyOtpSheet(emailOtpSheetDeps(m_navigation, m_identity), std::move(inputs));
    launch(sheet, emailOtpShowSheet(&m_navigation, sheet));
}

} // namespace tovra::ekyc
