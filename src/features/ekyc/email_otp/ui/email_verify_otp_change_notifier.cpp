/*
 * Runs one e-mail code session: construction sends a code, a successful send starts the count-down
 * and lets typed input steer the confirm button, and a confirmed code goes to the use case or,
 * when embedded, out through a signal. Success stops the count-down, pops the sheet and calls the
 * caller back later; failure goes through resetAfterFailure(). m_requesting and m_loading keep a
 * resend from overlapping a send or a verification. The async callbacks change the fields first
 * and then notify the listeners.
 */
#include "features/ekyc/email_otp/ui/email_verify_otp_change_notifier.h"

#include "core/i18n.h"
#include "features/ekyc/email_otp/domain/email_otp_use_cases.h"
#include "platform/api/api_exception.h"

#include <QPointer>

namespace tovra::ekyc {

using namespace std::chrono_literals;

EmailVerifyOtpChangeNotifier::EmailVerifyOtpChangeNotifier(Deps deps, Inputs inputs,
                                                           QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps)), m_inputs(std::move(inputs))
{
    // The send starts during construction, so sendEmailOtp must already be set in the
    // dependencies.
    request();
}

EmailVerifyOtpChangeNotifier::~EmailVerifyOtpChangeNotifier()
{
    // Runs even if the owner has already called dispose(), so that method has to bear a second
    // call.
    dispose();
}

// The transaction title needs all three: no input e-mail, a non-empty unique key and no identity
// known to be unverified. With a key and no e-mail, the title is the transaction one until an
// identity with emailVerified false arrives, then the e-mail one.
QString EmailVerifyOtpChangeNotifier::title() const
{
    const bool emailUnverified = m_identity && !m_identity->emailVerified;
    const bool noUniqueKey = !m_inputs.uniqueKey || m_inputs.uniqueKey->isEmpty();
    if (m_inputs.email || emailUnverified || noUniqueKey)
        return i18n(QStringLiteral("email_otp_title_email"));
    return i18n(QStringLiteral("email_otp_title_transaction"));
}

QString EmailVerifyOtpChangeNotifier::shownEmail() const
{
    if (m_inputs.email)
        return *m_inputs.email;
    return m_identity ? m_identity->email : QString();
}

// Without an input e-mail the use case gets nullopt, and a given embeddedAction is not passed on
// either.
std::optional<account::RequestOtpParams> EmailVerifyOtpChangeNotifier::requestParams() const
{
    if (!m_inputs.email)
        return std::nullopt;
    return account::RequestOtpParams{
        *m_inputs.email, m_inputs.embeddedAction.value_or(QStringLiteral("update-info"))};
}

void EmailVerifyOtpChangeNotifier::request()
{
    // Set before the call starts, so resendOtp() is ignored until one of the two callbacks clears
    // it.
    m_requesting = true;
    runFuture<account::RequestOTPResponse>(
        m_deps.sendEmailOtp->call(requestParams()),
        [this](account::RequestOTPResponse) { onRequestSent(false); },
        [this](std::exception_ptr error) {
            // A failed first send leaves the count-down unstarted, so confirming stays disabled
            // until a resend succeeds.
            m_requesting = false;
            if (m_deps.showException)
                m_deps.showException(error);
            notifyListeners();
        });
}

void EmailVerifyOtpChangeNotifier::onRequestSent(bool resend)
{
    m_requesting = false;
    // The identity at hand is tried first; only when there is none does the slower load run, and
    // the sheet goes on without waiting for it.
    if (!resend && m_deps.currentIdentity)
        m_identity = m_deps.currentIdentity();
    if (!resend && !m_identity && m_deps.loadIdentity)
        runFuture<EmailOtpIdentity>(
            m_deps.loadIdentity(),
            [this](EmailOtpIdentity identity) {
                m_identity = std::move(identity);
                notifyListeners();
            },
            [](std::exception_ptr) {}); // the code can be typed all the same
    // Any sent code can be confirmed, whichever request delivered it.
    attachCodeListener();
    // Each delivered code gets the full time again: a resend with 35 s left goes back to 120.
    m_countdown.restart(kCountdownSeconds);
    if (resend) {
        Q_EMIT focusRequested();
        if (m_deps.showSnackBar)
            m_deps.showSnackBar(i18n("resend_otp_success"));
    } else {
        // Kept in a member so that dispose() can cancel it before the callback would use a dead
        // `this`.
        m_focusTimer = clock().singleShot(100ms, [this] { Q_EMIT focusRequested(); });
    }
    notifyListeners();
}

// Text typed before the first code is sent is stored but not judged. This catches up with it: six
// characters already typed enable the button at once, four leave it disabled. Later sends find
// m_listening set and return.
void EmailVerifyOtpChangeNotifier::attachCodeListener()
{
    if (m_listening)
        return;
    m_listening = true;
    setDisabledButton(m_code.size() < 6);
}

void EmailVerifyOtpChangeNotifier::setCode(const QString &code)
{
    // Returning on an unchanged code keeps a repeated update with the same six digits from handing
    // them to the embedding page twice.
    if (code == m_code)
        return;
    m_code = code;
    if (!m_listening)
        return;
    setDisabledButton(m_code.size() < 6);
    // Emptying the boxes keeps the error readable; the first new character removes it.
    if (!m_code.isEmpty() && m_errorText) {
        m_errorText.reset();
        notifyListeners();
    }
    // The enrolment's page takes the code as soon as the sixth digit is typed.
    if (isEmbedded() && m_code.size() == 6)
        onCompleteTextField();
}

std::optional<QString> EmailVerifyOtpChangeNotifier::textTimer() const
{
    if (!m_countdown.running())
        return std::nullopt;
    return m_countdown.text();
}

// The count-down outranks the flag: with six digits typed and m_disabledButton false, the button
// is still disabled once less than a whole second is left.
bool EmailVerifyOtpChangeNotifier::isDisabledButton() const
{
    if (wholeSecondsLeft() < 1 || !m_countdown.running())
        return true;
    return m_disabledButton;
}

void EmailVerifyOtpChangeNotifier::setDisabledButton(bool disabled)
{
    if (m_disabledButton == disabled)
        return;
    m_disabledButton = disabled;
    notifyListeners();
}

void EmailVerifyOtpChangeNotifier::onCompleteTextField()
{
    if (m_loading || isDisabledButton())
        return;
    verifyOtp(m_code);
}

void EmailVerifyOtpChangeNotifier::verifyOtp(const QString &code)
{
    m_loading = true;
    notifyListeners();
    if (isEmbedded()) {
        // m_loading stays true from here until the page calls rejectCode(), which blocks both
        // another confirm and a resend meanwhile.
        Q_EMIT embeddedCodeEntered(code);
        return;
    }
    account::VerifyEmailOtpDto dto;
    dto.otp = code;
    dto.uniqueKey = m_inputs.uniqueKey.value_or(QString());
    dto.email = m_inputs.email;
    if (m_inputs.email)
        dto.action = QStringLiteral("update-info");
    runFuture<QString>(
        m_deps.verifyEmailOtp->call(std::move(dto)),
        [this](QString token) { onSuccessVerify(token); },
        [this](std::exception_ptr error) { onFailedVerify(error); });
}

void EmailVerifyOtpChangeNotifier::onSuccessVerify(const QString &token)
{
    m_loading = false;
    m_countdown.stop();
    // The sheet (and this holder with it) goes away on pop; the callback must not need it.
    auto callback = m_inputs.onSuccess;
    // Popping may delete this object, so nothing below may touch a member; the callback and token
    // used there are a local copy and the lambda's own capture.
    if (m_deps.pop)
        m_deps.pop();
    if (callback) {
        // The handle is captured by its own callback, so it lives on without this object.
        // holder.reset() breaks that cycle after the run, and `keep` holds the handle until the
        // lambda returns.
        auto holder = std::make_shared<TimerHandle>();
        *holder = clock().singleShot(300ms, [holder, callback, token]() mutable {
            auto keep = holder;
            callback(token);
            holder.reset();
        });
    }
}

void EmailVerifyOtpChangeNotifier::onFailedVerify(std::exception_ptr error)
{
    try {
        // Rethrowing is the way to find the type behind an exception_ptr: an ApiException supplies
        // the text under the boxes, and anything else leaves none.
        std::rethrow_exception(error);
    } catch (const ApiException &apiError) {
        m_errorText = apiError.message();
    } catch (...) {
        m_errorText.reset();
    }
    // An error is reported in one place only: inline when it has a message, otherwise through
    // showException.
    if (!m_errorText || m_errorText->isEmpty()) {
        m_errorText.reset();
        if (m_deps.showException)
            m_deps.showException(error);
    }
    resetAfterFailure();
}

void EmailVerifyOtpChangeNotifier::rejectCode(const std::optional<QString> &error)
{
    // A null or empty error clears the old message, so the page can reset the boxes without
    // showing a text.
    m_errorText = error && !error->isEmpty() ? error : std::nullopt;
    resetAfterFailure();
}

void EmailVerifyOtpChangeNotifier::resetAfterFailure()
{
    m_loading = false;
    Q_EMIT focusRequested();
    // The fields are set directly, not through setCode() and setDisabledButton(), so a single
    // notification publishes the whole reset.
    m_code.clear();
    if (m_listening)
        m_disabledButton = true;
    notifyListeners();
}

void EmailVerifyOtpChangeNotifier::resendOtp()
{
    if (m_loading || m_requesting)
        return;
    // The old code and error go before the send, but the count-down runs on and restarts only if
    // the new code is sent.
    m_code.clear();
    m_errorText.reset();
    if (m_listening)
        m_disabledButton = true;
    m_requesting = true;
    notifyListeners();
    runFuture<account::RequestOTPResponse>(
        m_deps.sendEmailOtp->call(requestParams()),
        [this](account::RequestOTPResponse) { onRequestSent(true); },
        [this](std::exception_ptr error) {
            // No code went out: the running count-down (or its end) stays as it was.
            m_requesting = false;
            if (m_deps.showException)
                m_deps.showException(error);
            notifyListeners();
        });
}

void EmailVerifyOtpChangeNotifier::dispose()
{
    // Both timers call back into this object, so they stop before the base class is disposed.
    m_countdown.stop();
    m_focusTimer.cancel();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::ekyc
