/*
 * Runs the e-mail verification step: it requests a one-time code, counts down its validity, sends
 * the typed code for checking and moves on to the document step. The first request starts by
 * itself just after construction; its answer supplies the token for verifyOtp() and the expiry for
 * the timer. After an accepted code the user's data is reloaded before navigation, and that reload
 * can be retried alone. A relay address takes another path, through a change of e-mail that ends
 * in signing in again. The timers capture this, so dispose() must cancel them.
 */
#include "features/authentication/ui/register_verify_email/register_verify_email_change_notifier.h"

#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/tracking_service.h"
#include "features/authentication/data/authentication_user_repository.h"
#include "features/authentication/navigation/register_verify_email_navigator.h"
#include "features/authentication/ui/register/register_settings.h"
#include "platform/api/api_exception.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"
#include "widgets/theme/palette.h"

#include <QDateTime>
#include <QPointer>

namespace tovra::authentication {

RegisterVerifyEmailChangeNotifier::RegisterVerifyEmailChangeNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps))
{
    // The zero delay puts the request off until the constructor has returned, so the creator can
    // connect to the signals first. The handle is kept so that dispose() can cancel a request that
    // has not started.
    m_startRequest = clock().singleShot(std::chrono::milliseconds(0), [this] { requestOtp(); });
}

RegisterVerifyEmailChangeNotifier::~RegisterVerifyEmailChangeNotifier()
{
    dispose();
}

QString RegisterVerifyEmailChangeNotifier::shownEmail() const
{
    // Until an answer arrives the identity's address is shown; from then on, the address the
    // server reports.
    return m_answer ? m_answer->email : m_deps.identityEmail;
}

// Listeners are told only if the button state flips or an error disappears, so a keystroke that
// does neither is silent. An empty code leaves the error in place, which lets onFailedVerify()
// clear the field and still show its message until the next character is typed.
void RegisterVerifyEmailChangeNotifier::setCode(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    const bool disabled = m_code.size() < kCodeLength;
    if (disabled != m_disabledButton)
        setDisabledButton(disabled);
    if (!m_code.isEmpty() && m_errorText) {
        m_errorText.reset();
        notifyListeners();
    }
}

void RegisterVerifyEmailChangeNotifier::setDisabledButton(bool disabled)
{
    m_disabledButton = disabled;
    notifyListeners();
}

// An expired code disables the button however many characters were typed.
bool RegisterVerifyEmailChangeNotifier::isDisabledButton() const
{
    return wholeSecondsLeft() == 0 || m_disabledButton;
}

std::optional<QString> RegisterVerifyEmailChangeNotifier::textTimer() const
{
    // Empty once a started timer has stopped. m_hasTimer tells that state from a timer that has
    // not started yet, for which a time is still returned.
    if (m_hasTimer && !m_timer.isActive())
        return std::nullopt;
    // For example, 65 seconds gives "1:05" and 3725 gives "62:05".
    const int seconds = wholeSecondsLeft();
    // Whole minutes: an hour and more left must not wrap around.
    return QString::number(seconds / 60) + u':' +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void RegisterVerifyEmailChangeNotifier::requestOtp()
{
    const QString email = m_deps.identityEmail;
    // No code is sent to a relay address; the user is told so and then asked for another address.
    // The domain is matched anywhere in the address, regardless of case.
    if (email.contains(RegisterSettings::applePrivateRelayDomain(), Qt::CaseInsensitive)) {
        QPointer<RegisterVerifyEmailChangeNotifier> self(this);
        m_deps.navigation->showMessageDialog(i18n(QStringLiteral("verify_email_private_relay")),
                                             std::nullopt, [self] {
                                                 if (self)
                                                     self->showChangeEmailBottomSheet();
                                             });
        return;
    }
    runFuture<std::optional<account::RequestOTPResponse>>(
        runWithLoadingValue(*m_deps.navigation, m_deps.sendEmailOtp),
        [this](std::optional<account::RequestOTPResponse> answer) {
            // Without an answer there is no token or expiry, so the state stays as it was and no
            // countdown starts.
            if (!answer)
                return;
            m_answer = answer;
            setTimeLeftDuration(answer->otpExpiredAt);
            startTimer();
            notifyListeners();
        });
}

// An expiry already past is clamped: 30 seconds ago gives -30000 ms and is stored as 0.
void RegisterVerifyEmailChangeNotifier::setTimeLeftDuration(const QDateTime &expiry)
{
    // The expiry is on the server's clock; the device's may be hours off.
    m_timeLeftMs = std::max<qint64>(0, datetime_helper::getVNTimeNow().msecsTo(expiry));
}

void RegisterVerifyEmailChangeNotifier::startTimer()
{
    // Stops an earlier countdown first, so a resend does not leave two timers lowering the same
    // value.
    m_timer.cancel();
    m_hasTimer = true;
    m_timer = clock().periodic(std::chrono::seconds(1), [this] {
        // The count goes by ticks and does not read the clock again: a reading of 2 seconds stores
        // 1000 ms, a reading of 1 stores 0, and a reading of 0 cancels the timer. Zero is
        // therefore shown for one tick before textTimer() turns empty.
        const int seconds = wholeSecondsLeft();
        if (seconds < 1)
            m_timer.cancel();
        else
            m_timeLeftMs = qint64(seconds - 1) * 1000;
        notifyListeners();
    });
}

// A second call while one is under way is ignored, so both outcomes below must reset m_resending.
// The fields are cleared directly and not through setCode(), which gives a single notification.
// The previous answer stays until the new one replaces it.
void RegisterVerifyEmailChangeNotifier::resendOtp()
{
    if (m_resending)
        return;
    m_resending = true;
    m_code.clear();
    m_errorText.reset();
    m_disabledButton = true;
    notifyListeners();
    runFuture<account::RequestOTPResponse>(
        m_deps.sendEmailOtp(),
        [this](account::RequestOTPResponse answer) {
            m_answer = answer;
            m_deps.navigation->showSnackBar(i18n(QStringLiteral("verify_email_resend_success")),
                                            QColor(palette::kSuccess), std::chrono::seconds(2));
            setTimeLeftDuration(answer.otpExpiredAt);
            Q_EMIT focusRequested();
            startTimer();
            // Reset before notifying, so listeners already see the resend as finished.
            m_resending = false;
            notifyListeners();
        },
        [this](std::exception_ptr error) {
            // The old answer and its countdown are left running, so an earlier code can still be
            // entered.
            m_resending = false;
            m_deps.navigation->showExceptionDialog(error);
            notifyListeners();
        });
}

void RegisterVerifyEmailChangeNotifier::onConfirm()
{
    // An expired code is not sent, even if this is called while the button is disabled.
    if (wholeSecondsLeft() != 0)
        verifyOtp(m_code);
}

void RegisterVerifyEmailChangeNotifier::verifyOtp(const QString &code)
{
    Q_EMIT unfocusRequested();
    m_deps.navigation->showLoading();
    // Records that the overlay is up, so onComplete() hides it once and not again on a retry.
    m_loadingShown = true;
    // The token belongs to the latest answer; without one, an empty token is sent.
    const QString token = m_answer ? m_answer->token : QString();
    runFuture<QString>(
        m_deps.repository->verifyRegisterOtp(token, code),
        [this](QString result) { onComplete(std::move(result)); },
        [this](std::exception_ptr error) { onFailedVerify(error); });
}

// Runs after the server has accepted the code. If the reload fails, "Try again" calls this method
// again with the same result, so the code is not verified a second time. The overlay is taken down
// before the dialog opens, and the retry runs without it.
void RegisterVerifyEmailChangeNotifier::onComplete(QString result)
{
    runFuture(
        completeTask(),
        [this] {
            if (m_loadingShown) {
                m_loadingShown = false;
                m_deps.navigation->hideLoading();
            }
            m_deps.navigator->toTakeDocument();
        },
        [this, result](std::exception_ptr error) {
            debugLog(QStringLiteral("verify e-mail, reload: ") + exceptionText(error));
            if (m_loadingShown) {
                m_loadingShown = false;
                m_deps.navigation->hideLoading();
            }
            QPointer<RegisterVerifyEmailChangeNotifier> self(this);
            m_deps.navigation->showExceptionDialog(
                error, std::nullopt, i18n(QStringLiteral("Try again")), [self, result] {
                    if (self)
                        self->onComplete(result);
                });
        });
}

QCoro::Task<> RegisterVerifyEmailChangeNotifier::completeTask()
{
    // The local copy lives in the coroutine frame, so the callable stays valid until the load ends
    // even if this object is destroyed meanwhile.
    auto load = m_deps.loadUserBackend;
    co_await load();
}

void RegisterVerifyEmailChangeNotifier::onFailedVerify(std::exception_ptr error)
{
    debugLog(QStringLiteral("verify e-mail: ") + exceptionText(error));
    m_loadingShown = false;
    m_deps.navigation->hideLoading();
    Q_EMIT focusRequested();
    // The field is emptied after 50 ms, once the focus request has gone out, and the handle lets
    // dispose() cancel it. setCode() comes before the error is set and, being given an empty code,
    // does not reset it.
    m_clearCode = clock().singleShot(std::chrono::milliseconds(50), [this, error] {
        setCode(QString());
        std::optional<QString> message;
        try {
            std::rethrow_exception(error);
        } catch (const ApiException &apiError) {
            // An ApiException with an empty message is treated like any other error and goes to
            // the dialog instead of the field.
            if (!apiError.message().isEmpty())
                message = apiError.message();
        } catch (...) {
        }
        if (message) {
            m_errorText = message;
            notifyListeners();
        } else {
            m_deps.navigation->showExceptionDialog(error);
        }
    });
}

void RegisterVerifyEmailChangeNotifier::showChangeEmailBottomSheet()
{
    // The sheet may call back after this object is gone, so the callback holds a QPointer.
    QPointer<RegisterVerifyEmailChangeNotifier> self(this);
    m_deps.openChangeEmailSheet([self](QString email) {
        if (self)
            self->requestChangeEmail(std::move(email));
    });
}

void RegisterVerifyEmailChangeNotifier::requestChangeEmail(QString email)
{
    // The callable and the address are captured by value, so the running request does not depend
    // on this object's members.
    runFuture<bool>(runWithLoading(*m_deps.navigation,
                                   [change = m_deps.changeEmail, email] { return change(email); }),
                    [this](bool changed) {
                        // On false the sheet stays open and the user can try another address.
                        if (!changed)
                            return;
                        // Closes the sheet before the dialog opens; the other way round, pop()
                        // would act on the dialog.
                        m_deps.navigation->pop();
                        // Copied out so that the dialog's callback does not touch this object,
                        // though the navigator itself must outlive the dialog.
                        RegisterVerifyEmailNavigator *navigator = m_deps.navigator;
                        m_deps.navigation->showMessageDialog(
                            i18n(QStringLiteral("verify_email_change_success")), std::nullopt,
                            [navigator] { navigator->toReSignIn(); });
                    });
}

// Cancels the timers before the base class is disposed, so none of their callbacks can notify
// afterwards. The destructor calls it too, so a repeated call must do no harm.
void RegisterVerifyEmailChangeNotifier::dispose()
{
    m_timer.cancel();
    m_startRequest.cancel();
    m_clearCode.cancel();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::authentication
