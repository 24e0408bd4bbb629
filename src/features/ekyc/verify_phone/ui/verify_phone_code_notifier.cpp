/*
 * Sends the SMS code, checks what the user typed, links the number to the account and then saves
 * it in the identity record. Construction starts the countdown and the first send; a successful
 * send stores the verification id that submitting needs. Linking and saving run in one coroutine
 * that remembers a finished link, so a failed save can be repeated alone. Callbacks and the
 * coroutine may outlive this object and therefore check a guard before using it.
 */
#include "features/ekyc/verify_phone/ui/verify_phone_code_notifier.h"

#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "core/tracking_service.h"
#include "features/account/data/user_backend.h"
#include "features/account/domain/walk_through_tracking.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/verify_phone/navigation/verify_phone_navigator.h"
#include "platform/identity/identity_exception.h"
#include "platform/phone/phone_verification.h"
#include "shared/text/validator.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QPointer>

namespace tovra::ekyc {

using namespace std::chrono_literals;

VerifyPhoneCodeNotifier::VerifyPhoneCodeNotifier(Deps deps, QString phoneNumber, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps)), m_phoneNumber(std::move(phoneNumber))
{
    m_countdown.restart(kCountdownSeconds);
    // The first send has no follow-up action: a failure shows its dialog and nothing else.
    sendSmsCode({});
    m_focusTimer = clock().singleShot(100ms, [this] { Q_EMIT focusRequested(); });
}

VerifyPhoneCodeNotifier::~VerifyPhoneCodeNotifier()
{
    dispose();
}

void VerifyPhoneCodeNotifier::setCode(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    // Only the length counts here: five characters keep the button disabled, the sixth enables it.
    // The content is checked in onSubmit().
    setDisabledButton(m_code.size() < 6);
    // An emptied code leaves the error standing, so clearing the input after a rejected code does
    // not wipe the reason off the page.
    if (!m_code.isEmpty() && m_errorText) {
        m_errorText.reset();
        notifyListeners();
    }
}

std::optional<QString> VerifyPhoneCodeNotifier::textTimer() const
{
    if (!m_countdown.running())
        return std::nullopt;
    return m_countdown.text();
}

bool VerifyPhoneCodeNotifier::isDisabledButton() const
{
    // An expired countdown disables the button even when a full code has been entered.
    if (m_countdown.secondsLeft() < 1)
        return true;
    return m_disabledButton;
}

void VerifyPhoneCodeNotifier::setDisabledButton(bool disabled)
{
    if (m_disabledButton == disabled)
        return;
    m_disabledButton = disabled;
    notifyListeners();
}

void VerifyPhoneCodeNotifier::sendSmsCode(std::function<void(bool sent)> onDone)
{
    const QPointer<VerifyPhoneCodeNotifier> self(this);
    // Each send reports once, through whichever callback (or failure) comes first.
    auto reported = std::make_shared<bool>(false);
    auto codeSent = [self, onDone, reported](const QString &verificationId,
                                             std::optional<int> resendToken) {
        if (!self || self->isDisposed() || *reported)
            return;
        *reported = true;
        // linkCredential() combines this id with the typed code, and the token is passed along
        // with the next send.
        self->m_verificationId = verificationId;
        self->m_resendToken = resendToken;
        account::WalkThroughTracking::trackSendOtpSuccess();
        if (onDone)
            onDone(true);
    };
    auto failed = [self, onDone, reported](std::exception_ptr error) {
        if (!self || self->isDisposed() || *reported)
            return;
        *reported = true;
        self->onSendFailed(error, onDone);
    };
    // `failed` is given both to the phone service and to the task itself, so an error is reported
    // whichever way it arrives. The credential callback is deliberately empty: the number is
    // linked only through a submitted code.
    runFuture(
        m_deps.phone.linkPhoneNumber(
            codeSent, [](const PhoneAuthCredential &) {}, failed, m_phoneNumber, m_resendToken),
        {}, failed);
}

void VerifyPhoneCodeNotifier::onSendFailed(std::exception_ptr error,
                                           const std::function<void(bool)> &onDone)
{
    debugLog(QStringLiteral("verify phone: sending the SMS code failed: ") + exceptionText(error));
    m_deps.navigation.showExceptionDialog(error);
    account::WalkThroughTracking::trackSendOtpFailed();
    // On a resend this callback releases the sending flag, so it has to run on failure too.
    if (onDone)
        onDone(false);
}

void VerifyPhoneCodeNotifier::onSubmit(std::function<void()> completion)
{
    // A second submit while a link or save is still running is ignored.
    if (m_linking)
        return;
    // The order decides the message: after the countdown has ended even a well-formed code reports
    // expiry. A missing verification id comes last and means that no send has succeeded so far.
    if (!m_countdown.running() || m_countdown.secondsLeft() < 1)
        m_errorText = i18n("otp_expired");
    else if (!Validator::isValidPinCode(m_code))
        m_errorText = i18n("otp_invalid");
    else if (!m_verificationId)
        m_errorText = i18n("error_connect_to_server");
    else {
        Q_EMIT unfocusRequested();
        launch(this, linkCredential(std::move(completion)));
        return;
    }
    notifyListeners();
}

QCoro::Task<> VerifyPhoneCodeNotifier::linkCredential(std::function<void()> completion)
{
    const QPointer<VerifyPhoneCodeNotifier> self(this);
    // Copied into the coroutine frame, so the loading indicator can be hidden even if this object
    // is gone after a wait.
    NavigationServiceType &navigation = m_deps.navigation;
    m_linking = true;
    navigation.showLoading();

    std::exception_ptr linkError;
    // When an earlier attempt linked the number but failed to save it, submitting again skips
    // straight to the save.
    if (!m_linked) {
        try {
            co_await m_deps.phone.linkWithCredential(
                m_deps.phone.createPhoneAuthCredential(m_code, *m_verificationId));
        } catch (...) {
            linkError = std::current_exception();
        }
        if (!self || self->isDisposed()) {
            navigation.hideLoading();
            co_return;
        }
        if (linkError) {
            // The indicator is not hidden here because onLinkFailed() does that.
            m_linking = false;
            onLinkFailed(linkError);
            co_return;
        }
        m_linked = true;
    }

    // Only a verified number is written to the identity record.
    std::exception_ptr saveError;
    try {
        // The number is the only field filled in on this record.
        account::UserBackend record;
        record.phone = m_phoneNumber;
        co_await m_deps.updateUserBackend->call(record);
    } catch (...) {
        saveError = std::current_exception();
    }
    // Placed before the guard check so that it runs whether or not the page still exists.
    navigation.hideLoading();
    if (!self || self->isDisposed())
        co_return;
    m_linking = false;
    if (saveError) {
        debugLog(QStringLiteral("verify phone: saving the number failed: ") +
                 exceptionText(saveError));
        navigation.showExceptionDialog(saveError);
        co_return;
    }
    m_countdown.stop();
    // Fetched before the pop. What follows uses only the frame's own `navigation` and
    // `completion`, not members.
    VerifyPhoneNavigator &navigator = m_deps.navigator;
    // Popping disposes this holder; nothing below may touch it.
    navigator.pop();
    navigation.showSnackBar(i18n("verify_phone_success"), QColor(palette::kSuccess), 1s);
    if (completion)
        completion();
}

void VerifyPhoneCodeNotifier::onLinkFailed(std::exception_ptr error)
{
    debugLog(QStringLiteral("verify phone: linking the number failed: ") + exceptionText(error));
    m_deps.navigation.hideLoading();
    Q_EMIT focusRequested();
    // The rejected code is wiped shortly afterwards, while the error text set below stays.
    clearCodeSoon();
    std::optional<QString> mapped;
    try {
        // Rethrowing is the way to find out the type behind the exception pointer. Known codes
        // become a text under the input; "session-expired", for example, shows the same text as a
        // finished countdown. Anything else leaves `mapped` empty and goes to the dialog.
        std::rethrow_exception(error);
    } catch (const IdentityException &identity) {
        if (identity.code() == QLatin1String("invalid-verification-code"))
            mapped = i18n("otp_invalid");
        else if (identity.code() == QLatin1String("session-expired"))
            mapped = i18n("otp_expired");
        else if (identity.code() == QLatin1String("credential-already-in-use"))
            mapped = i18n("firebase_auth_credential_already_in_use");
    } catch (...) {
        mapped.reset();
    }
    if (mapped) {
        m_errorText = mapped;
        notifyListeners();
    } else {
        m_deps.navigation.showExceptionDialog(error);
    }
}

void VerifyPhoneCodeNotifier::clearCodeSoon()
{
    m_clearTimer = clock().singleShot(50ms, [this] {
        // Set directly rather than through setCode(), so listeners get one notification for both
        // changes.
        m_code.clear();
        m_disabledButton = true;
        notifyListeners();
    });
}

void VerifyPhoneCodeNotifier::resendSms()
{
    if (m_sending)
        return;
    // Stays set until the send reports back, which blocks repeated taps in the meantime.
    m_sending = true;
    m_code.clear();
    m_disabledButton = true;
    m_errorText.reset();
    notifyListeners();
    const QPointer<VerifyPhoneCodeNotifier> self(this);
    sendSmsCode([self](bool sent) {
        if (!self)
            return;
        if (sent)
            self->m_deps.navigation.showSnackBar(i18n("resend_otp_success"),
                                                 QColor(palette::kSuccess));
        else
            self->m_deps.navigation.showSnackBar(i18n("resend_otp_failed"), QColor(palette::kLoss));
        Q_EMIT self->focusRequested();
        // The countdown starts over after either outcome, and only then may another resend begin.
        self->m_countdown.restart(kCountdownSeconds);
        self->m_sending = false;
        self->notifyListeners();
    });
}

void VerifyPhoneCodeNotifier::dispose()
{
    // The timers go first, so none of them fires into a disposed object.
    m_countdown.stop();
    m_focusTimer.cancel();
    m_clearTimer.cancel();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::ekyc
