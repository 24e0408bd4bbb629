/*
 * Holds the sign-up texts and drives sign-up by e-mail or provider through to the referral page.
 * Both paths obtain a custom token and meet in onComplete(), which runs complete(): log in, start
 * the document write in the background, load record and user information, publish, navigate.
 * m_loadingShown says whether the loading view is still up, so that it is not hidden twice. Since
 * the object can be destroyed while a coroutine waits, the coroutines test a QPointer after
 * waiting before they touch members.
 */
#include "features/authentication/ui/register/register_change_notifier.h"

#include "core/clock.h"
#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "core/tracking_service.h"
#include "features/account/data/user_info_v2.h"
#include "features/account/domain/walk_through_tracking.h"
#include "features/authentication/data/authentication_user_repository.h"
#include "features/authentication/domain/sign_in_type.h"
#include "features/authentication/navigation/register_navigator.h"
#include "shared/text/validator.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QCoreApplication>
#include <QPointer>

#include <coroutine>

namespace tovra::authentication {

using namespace std::chrono_literals;

namespace {

// The user document is written in the background; its retries outlive nothing but the holder.
struct RegisterDocumentRetry
{
    TimerHandle timer;
};

/// 500 ms on the application clock; resumes on a later turn, not inside the timer's callback.
struct RegisterDocumentPause
{
    std::shared_ptr<RegisterDocumentRetry> pause;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        // The queued call lets the timer's callback return first: resuming ends the pause object,
        // and with it the timer handle, which would otherwise be destroyed inside its own
        // callback.
        pause->timer = clock().singleShot(500ms, [handle] {
            QMetaObject::invokeMethod(
                qApp, [handle] { handle.resume(); }, Qt::QueuedConnection);
        });
    }
    void await_resume() const noexcept {}
};

} // namespace

// repository, navigator, navigation, providerToken, loadUserBackend and getUserInfo are used
// unchecked and must be set; the other functions may be left empty.
RegisterChangeNotifier::RegisterChangeNotifier(Deps deps, QString referralCode, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps)), m_referralCode(std::move(referralCode))
{}

RegisterChangeNotifier::~RegisterChangeNotifier()
{
    dispose();
}

void RegisterChangeNotifier::setEmailText(const QString &text)
{
    m_email = text;
    setNewValueIsDisableButton();
}

void RegisterChangeNotifier::setPasswordText(const QString &text)
{
    m_password = text;
    setNewValueIsDisableButton();
}

void RegisterChangeNotifier::setDisabledButton(bool disabled)
{
    m_disabledButton = disabled;
    notifyListeners();
}

void RegisterChangeNotifier::setNewValueIsDisableButton()
{
    // Tests for text, not for validity: "a" and "b" enable the button, while isAllFieldValid()
    // judges the format.
    setDisabledButton(m_email.isEmpty() || m_password.isEmpty());
}

bool RegisterChangeNotifier::isValidPassword(const QString &text)
{
    return Validator::isValidPasswordRegister(text);
}

bool RegisterChangeNotifier::isAllFieldValid() const
{
    return Validator::isValidEmail(m_email) && isValidPassword(m_password);
}

void RegisterChangeNotifier::registerAccount()
{
    m_deps.navigation->showLoading();
    m_loadingShown = true;
    // On success the loading view stays up, because complete() still has work to do and hides it
    // near its end.
    runFuture<QString>(
        m_deps.repository->register_(m_email, m_password),
        [this](QString customToken) { onComplete(std::move(customToken)); },
        [this](std::exception_ptr error) {
            debugLog(QStringLiteral("register: ") + exceptionText(error));
            m_loadingShown = false;
            m_deps.navigation->hideLoading();
            m_deps.navigation->showExceptionDialog(error);
        });
}

void RegisterChangeNotifier::signUpWithFacebook()
{
    signUpWithProvider(account::Providers::facebook, QStringLiteral("facebook"));
}

void RegisterChangeNotifier::signUpWithGoogle()
{
    signUpWithProvider(account::Providers::google, QStringLiteral("google"));
}

void RegisterChangeNotifier::signUpWithPhoneNumber()
{
    account::WalkThroughTracking::trackSignUpChannel(account::Providers::phone);
    m_deps.navigation->showMessageDialog(i18n(QStringLiteral("sign_up_unsupported")));
}

void RegisterChangeNotifier::signUpWithProvider(account::Providers provider, QString name)
{
    account::WalkThroughTracking::trackSignUpChannel(provider);
    m_deps.navigation->showLoading();
    m_loadingShown = true;
    runFuture(socialSignUp(std::move(name)), {}, [this](std::exception_ptr error) {
        debugLog(QStringLiteral("register with provider: ") + exceptionText(error));
        m_loadingShown = false;
        m_deps.navigation->hideLoading();
        m_deps.navigation->showExceptionDialog(error);
    });
}

// The name is taken by value so that it lives in the coroutine frame across the waits.
QCoro::Task<> RegisterChangeNotifier::socialSignUp(QString name)
{
    QPointer<RegisterChangeNotifier> self(this);
    auto repository = m_deps.repository;
    const QString token = co_await m_deps.providerToken(name);
    if (!self)
        co_return;
    // No token ends the sign-up quietly, without a dialog and without calling the repository.
    if (token.isEmpty()) {
        m_loadingShown = false;
        m_deps.navigation->hideLoading();
        co_return;
    }
    const QString customToken =
        co_await repository->signUpWithProvider(name, token, m_referralCode);
    if (!self)
        co_return;
    if (m_deps.cacheProviderToken)
        co_await m_deps.cacheProviderToken(token);
    if (!self)
        co_return;
    onComplete(customToken);
}

void RegisterChangeNotifier::onComplete(QString customToken)
{
    // Kept for the retry, as the original is moved into the coroutine.
    const QString token = customToken;
    runFuture(complete(std::move(customToken)), {},
              [this, token](std::exception_ptr error) { showCompletionFailure(error, token); });
}

QCoro::Task<> RegisterChangeNotifier::complete(QString customToken)
{
    QPointer<RegisterChangeNotifier> self(this);
    auto repository = m_deps.repository;
    co_await repository->logInWithCustomToken(customToken);
    if (!self)
        co_return;
    lastSignInType = SignInType::signup;
    account::WalkThroughTracking::trackSignUpSuccess();
    if (m_deps.clearPreviousUserData)
        m_deps.clearPreviousUserData();
    // Not awaited: a failed document write does not fail the sign-up.
    if (m_deps.createUserFirestore)
        launch(this, createUserFirestore(kUserDocumentAttempts));

    // Both requests go out together; the first failure is reported after both ended.
    auto record = m_deps.loadUserBackend();
    auto info = m_deps.getUserInfo();
    // Failures are held so that the second wait still happens. If both fail, the record's is the
    // one rethrown, whichever came first.
    std::exception_ptr failure;
    try {
        co_await std::move(record);
    } catch (...) {
        failure = std::current_exception();
    }
    // Optional because the value arrives inside the try block; past the rethrow below it is
    // filled.
    std::optional<account::UserInfoV2> userInfo;
    try {
        userInfo.emplace(co_await std::move(info));
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    if (!self)
        co_return;
    if (m_deps.publishUserInfo)
        m_deps.publishUserInfo(*userInfo);
    // A retry arrives here with the flag already false, as the failure handler hid the view.
    if (m_loadingShown) {
        m_loadingShown = false;
        m_deps.navigation->hideLoading();
    }
    m_deps.navigator->toReferral(m_referralCode);
}

// Tries up to the given count and records each failure. Three attempts that all fail give two
// pauses, 1000 ms of waiting; a count of zero or less does nothing.
QCoro::Task<> RegisterChangeNotifier::createUserFirestore(int attempts)
{
    QPointer<RegisterChangeNotifier> self(this);
    // The copy keeps the callable and its captures alive in this frame even if the notifier is
    // destroyed while a write runs.
    auto create = m_deps.createUserFirestore;
    for (int left = attempts; left > 0; --left) {
        // Carried out of the handler because co_await is not allowed inside a catch block.
        std::exception_ptr error;
        try {
            co_await create();
            co_return;
        } catch (...) {
            error = std::current_exception();
        }
        TrackingService::shared().recordError(error);
        if (left == 1 || !self)
            co_return;
        RegisterDocumentPause pause{std::make_shared<RegisterDocumentRetry>()};
        co_await pause;
        if (!self)
            co_return;
    }
}

// The retry repeats complete() from the login on with the same token, not the registration, so no
// second account is requested.
void RegisterChangeNotifier::showCompletionFailure(std::exception_ptr error, QString customToken)
{
    debugLog(QStringLiteral("register completion: ") + exceptionText(error));
    if (m_loadingShown) {
        m_loadingShown = false;
        m_deps.navigation->hideLoading();
    }
    // The dialog can outlast this object; a press after that does nothing.
    QPointer<RegisterChangeNotifier> self(this);
    m_deps.navigation->showExceptionDialog(error, std::nullopt, i18n(QStringLiteral("Try again")),
                                           [self, customToken] {
                                               if (self)
                                                   self->onComplete(customToken);
                                           });
}

} // namespace tovra::authentication
