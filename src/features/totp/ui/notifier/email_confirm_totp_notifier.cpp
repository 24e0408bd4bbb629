/*
 * Runs one enrolment as a loop: an e-mail code is entered, exchanged for a secret, the secret goes
 * into the service, and a code generated there is checked with the backend. Failures before the
 * secret is stored lead back to another code entry. After that the loop ends either in complete(),
 * which leads home and on to the success page, or in failFirstCheck(), which undoes the enrolment.
 */
#include "features/totp/ui/notifier/email_confirm_totp_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/domain/email_otp_requester.h"
#include "features/totp/domain/totp_use_cases.h"
#include "features/totp/ui/totp_tracking.h"
#include "platform/api/api_exception.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

#include <nlohmann/json.hpp>

namespace tovra::totp {

EmailConfirmTotpNotifier::EmailConfirmTotpNotifier(Dependencies dependencies,
                                                   EmailConfirmTotpArguments arguments,
                                                   QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(dependencies)), m_arguments(std::move(arguments))
{}

QCoro::Task<bool> EmailConfirmTotpNotifier::enrol()
{
    QPointer<EmailConfirmTotpNotifier> self(this);
    NavigationServiceType &navigation = m_deps.navigator->navigationService();
    std::optional<QString> inlineError;
    while (true) {
        const auto code = co_await m_deps.emailOtp->enteredCode(
            m_arguments.email, QStringLiteral("register-totp-pin"), inlineError);
        // The notifier may be destroyed while the coroutine is suspended, so self is tested before
        // members are touched again.
        if (!self || !code)
            co_return false;
        // The message belongs to one attempt; otherwise a later failure of another kind would
        // reopen the entry with the old "otp_invalid" text.
        inlineError.reset();
        std::optional<QString> secret;
        std::exception_ptr error;
        bool backendError = false;
        try {
            secret = co_await m_deps.registerDevice->call(*code, m_arguments.pinHash);
        } catch (const ApiException &) {
            backendError = true;
        } catch (...) {
            // The handlers only record the failure, so that the self test below runs before
            // anything is shown.
            error = std::current_exception();
        }
        if (!self)
            co_return false;
        if (backendError) {
            inlineError = i18n(QStringLiteral("otp_invalid"));
            continue;
        }
        if (error) {
            navigation.showExceptionDialog(error);
            continue;
        }
        if (!secret || secret->isEmpty()) {
            navigation.showExceptionDialog(i18n(QStringLiteral("totp_system_error")));
            continue;
        }
        // genCode() takes no argument, so the secret has to be in the service before the first
        // code can be made.
        m_deps.service->totpSetupSuccess(*secret);

        bool accepted = false;
        try {
            const nlohmann::ordered_json answer =
                co_await m_deps.verify->call(m_deps.service->genCode(), true);
            // Only a JSON true counts. The type is tested first because get<bool>() throws on
            // other types.
            accepted = answer.is_boolean() && answer.get<bool>();
        } catch (...) {
            error = std::current_exception();
        }
        if (!self)
            co_return false;
        if (accepted) {
            complete();
            co_return true;
        }
        failFirstCheck(error);
        co_return false;
    }
}

// A null error means that the check was answered but not accepted, so a general message is shown.
void EmailConfirmTotpNotifier::failFirstCheck(std::exception_ptr error)
{
    m_deps.service->totpBlock();
    // Without secret and PIN the device is no longer enrolled, also during a PIN change.
    m_deps.service->setStatus(SmartOtpStatus::register_);
    NavigationServiceType &navigation = m_deps.navigator->navigationService();
    if (error)
        navigation.showExceptionDialog(error);
    else
        navigation.showExceptionDialog(i18n(QStringLiteral("totp_system_error")));
}

void EmailConfirmTotpNotifier::complete()
{
    TotpTracking::trackTotpSettingSuccess();
    m_deps.service->saveChangePinCode();
    m_deps.service->setStatus(SmartOtpStatus::completed);
    // Home comes first, so that the success page ends up on top of it.
    m_deps.navigator->toBackHome();
    if (m_deps.successPage)
        launch(nullptr, m_deps.navigator->navigationService().pushNamedPage(
                            m_deps.successPage(m_arguments.isChangePassword),
                            QStringLiteral("totp_success")));
}

} // namespace tovra::totp
