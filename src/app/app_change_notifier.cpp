/*
 * Keeps the signed-in user's session: it loads the user data, records the last activity, judges at
 * start-up and at resume whether the session period has ended, and carries out the two sign-outs.
 * The user record itself lives in account::signedInUser(); this object reads and replaces it there
 * and forwards loaded users to the community and contest users. The last activity is held both in
 * m_lastActiveTime and in the cache, and a sign-out drops both. Coroutines that touch members
 * after an await test a QPointer first, because the object may be destroyed while they are
 * suspended.
 */
#include "app/app_change_notifier.h"

#include "app/app_account.h"
#include "app/locator_setup.h"
#include "app/session_period.h"
#include "core/debug_log.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "core/registry/load_in_flight.h"
#include "features/account/domain/user_data_load.h"
#include "features/authentication/navigation/login_navigator.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/get_my_profile.h"
#include "features/mox/data/mox_user_data.h"
#include "features/notification_in_app/data/notification_service.h"
#include "features/notification_in_app/notification_injector.h"
#include "features/premium/data/subscription_service.h"
#include "platform/cache/cache_service.h"
#include "shared/auth/auth_service.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"

#include <nlohmann/json.hpp>

#include <QCoroTimer>
#include <QPointer>

#include <chrono>
#include <stdexcept>

namespace tovra {

namespace {

QString appFirstWidgetMessage()
{
    return QStringLiteral("did_finish_load_first_widget");
}

} // namespace

AppChangeNotifier::AppChangeNotifier(authentication::LoginNavigator &loginNavigator,
                                     NavigationServiceType &navigation,
                                     std::unique_ptr<AppAccount> account, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_loginNavigator(loginNavigator)
    , m_navigation(navigation)
    , m_account(std::move(account))
{
    // The user holder exists outside this object, so it is emptied before anything listens;
    // hasUserInfo() then stays false until a load or setUserInfo fills it.
    account::signedInUser().reset();
    // The community user and the contest user keep their own copy of each loaded user.
    listenStream(
        account::signedInUser().userDataChanges().listen([](const account::UserData &data) {
            community::cmUser().set(data.userInfo, data.cmProfile);
            mox::moxUser().setHasRegistered(data.userInfo.isMxRegistrations());
        }));
    NotificationCenter::subscribe(appFirstWidgetMessage(), this,
                                  [this](const QVariant &) { onFirstWidgetLoaded(); });
}

AppChangeNotifier::~AppChangeNotifier()
{
    // Needed when the first-widget message never came: the callback captures this object and must
    // not outlive it. After the message, onFirstWidgetLoaded has already unsubscribed.
    NotificationCenter::unsubscribe(appFirstWidgetMessage(), this);
}

const account::UserInfoV2 &AppChangeNotifier::userInfo() const
{
    // The result is a reference into the shared holder, not a copy, so a caller must not keep it
    // across a replacement or reset of the user.
    const std::optional<account::UserInfoV2> &userInfo = account::signedInUser().userInfo();
    if (!userInfo)
        throw std::logic_error("The user information is read before it was set");
    return *userInfo;
}

bool AppChangeNotifier::hasUserInfo() const
{
    return account::signedInUser().userInfo().has_value();
}

void AppChangeNotifier::setUserInfo(account::UserInfoV2 userInfo)
{
    account::signedInUser().setUserInfo(std::move(userInfo));
}

void AppChangeNotifier::onFirstWidgetLoaded()
{
    // A message posted before the unsubscription may still be on its way.
    if (m_firstScreenWasLoaded)
        return;
    m_firstScreenWasLoaded = true;
    NotificationCenter::unsubscribe(appFirstWidgetMessage(), this);
    m_firstScreenLoaded.add(true);
}

QCoro::Task<> AppChangeNotifier::fetchUserData()
{
    const QPointer<AppChangeNotifier> self(this);
    // The raw pointer lets the source lambda reach the account without capturing this object
    // itself.
    AppAccount *appAccount = m_account.get();
    std::exception_ptr error;
    try {
        // GCC 12 destroys a temporary's captures twice inside a co_await: build it first.
        account::UserDataSources sources{
            .userInfo = [appAccount] { return appAccount->getUserInfo(); },
            .myProfile = community::getMyProfileOrNone,
        };
        auto load = account::fetchUserData(std::move(sources));
        (void)co_await std::move(load);
    } catch (...) {
        // The error is only kept here, so that the one test of self below guards both outcomes:
        // the dialog on failure and the activity record on success.
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (error)
        m_navigation.showExceptionDialog(error);
    else
        updateTimeInactive();
}

QCoro::Task<bool> AppChangeNotifier::isExpiredSession()
{
    if (!m_account->isSignedIn())
        co_return true;
    try {
        const qint64 seconds = co_await CacheService::shared().getLastTimeActive();
        // Zero or a negative number means that no activity was recorded, which counts as a running
        // session.
        if (seconds < 1)
            co_return false;
        co_return isSessionPeriodEnded(datetime_helper::fromTimeStamp(seconds), sessionClockNow());
    } catch (...) {
        // A cache failure falls through to false, so a broken read alone does not end the session.
        TrackingService::shared().recordError(std::current_exception());
    }
    co_return false;
}

QCoro::Task<> AppChangeNotifier::checkAppSession()
{
    const QPointer<AppChangeNotifier> self(this);
    if (!m_account->isSignedIn())
        co_return;
    // The value in memory wins; the cache is read only when this run has not recorded an activity
    // yet. With 0 in the cache the time stays unset and the session does not count as ended.
    if (!m_lastActiveTime) {
        const qint64 seconds = co_await CacheService::shared().getLastTimeActive();
        if (!self)
            co_return;
        if (seconds > 0)
            m_lastActiveTime = datetime_helper::fromTimeStamp(seconds);
    }
    // Decided before the record is cleared, since the lines below wipe both copies that the answer
    // depends on.
    const bool ended =
        m_lastActiveTime && isSessionPeriodEnded(*m_lastActiveTime, sessionClockNow());
    co_await CacheService::shared().clearLastTimeActive();
    if (!self)
        co_return;
    m_lastActiveTime.reset();
    // Launched, not awaited: the caller's resume finishes without waiting for the sign-out and its
    // loading display.
    if (ended)
        launch(this, logoutInBackground(self));
}

QCoro::Task<> AppChangeNotifier::logoutInBackground(QPointer<AppChangeNotifier> self)
{
    if (self) {
        // The outcome is dropped because clearSession has already logged a failure and logout()
        // itself opens the login page on success.
        [[maybe_unused]] const bool done = co_await self->logout();
    }
}

void AppChangeNotifier::updateTimeInactive()
{
    if (!m_account->isSignedIn())
        return;
    // The cache gets whole seconds while memory keeps the full time: 10:00:05.700 is written as
    // 10:00:05. The write is not awaited, so checkAppSession prefers the value in memory.
    m_lastActiveTime = sessionClockNow();
    launch(this, CacheService::shared().cacheLastTimeActive(m_lastActiveTime->toSecsSinceEpoch()));
}

QCoro::Task<> AppChangeNotifier::refreshTokenWhenAutoRenew()
{
    const QPointer<AppChangeNotifier> self(this);
    if (!m_account->isSignedIn())
        co_return;
    const QDateTime now = tovra::clock().now();
    const std::optional<QDateTime> expiry =
        co_await premium::SubscriptionService::getExpiredDateTime();
    // The comparison is strict: at the very moment of expiry nothing happens yet, one millisecond
    // later the notifications are searched. Without an expiry date there is nothing to renew.
    if (!self || !expiry || !(now > *expiry))
        co_return;
    // Held in the coroutine's frame so that the service outlives the await on its own request.
    const std::unique_ptr<notification_in_app::NotificationService> notifications =
        notification_in_app::notificationInjector()
            .create<notification_in_app::NotificationService>();
    const QList<notification_in_app::InAppNotification> newest =
        co_await notifications->getFirstNotificationsByCount(10);
    for (const auto &notification : newest) {
        // Tested on every turn, since the turn before may have awaited a token refresh during
        // which this object was destroyed.
        if (!self)
            co_return;
        if (notification.payloadType() != QLatin1String("renew-premium"))
            continue;
        co_await m_account->refreshIdToken();
        NotificationCenter::post(QStringLiteral("didUpdateProfile"));
    }
}

QCoro::Task<bool> AppChangeNotifier::logout()
{
    const QPointer<AppChangeNotifier> self(this);
    // The pages still open refer to what the reset drops, and may load again until the login
    // replaces them: what it drops waits until then.
    const LoadInFlight pagesStillOpen;
    m_lastActiveTime.reset();
    m_showWatchListTour = false;
    // The call is made outside the await: GCC 12 destroys captures of a temporary twice there.
    auto clearing = runWithLoading(m_navigation, [self] { return clearSession(self); });
    const bool cleared = co_await std::move(clearing);
    // Only a complete clean-up leads to the login page; after a failed step the user stays on the
    // current page and gets false.
    if (!self || !cleared)
        co_return false;
    toLogin();
    co_return true;
}

QCoro::Task<> AppChangeNotifier::clearSession(QPointer<AppChangeNotifier> self)
{
    try {
        // The e-mail is read as the first step, while the user is still signed in; logOut further
        // down ends that.
        launch(self, CacheService::shared().cacheEmail(
                         self->m_account->currentEmail().value_or(QString())));
        co_await CacheService::shared().clearLastTimeActive();
        // The desktop has no Google account client to sign out of.
        co_await resetLocator();
        // From here the account is reached through self, so the reset's await has to be followed
        // by this test. Nothing after logOut uses self again.
        if (!self)
            co_return;
        co_await self->m_account->logOut();
        co_await QCoro::sleepFor(std::chrono::milliseconds(300));
        [[maybe_unused]] const bool cleared = co_await CacheService::shared().clear();
        community::cmUser().reset();
    } catch (...) {
        debugLog(QStringLiteral("logout failed: ") + exceptionText(std::current_exception()));
        throw;
    }
}

void AppChangeNotifier::toLogin()
{
    m_loginNavigator.startAndRemoveUntil();
}

QCoro::Task<> AppChangeNotifier::logoutFirstIfNeed()
{
    const QPointer<AppChangeNotifier> self(this);
    if (!m_account->isSignedIn())
        co_return;
    m_lastActiveTime.reset();
    m_showWatchListTour = false;
    try {
        const std::optional<QString> email = m_account->currentEmail();
        // The throw goes to the handler below, so without an e-mail none of the sign-out steps run
        // and the error is tracked; the activity time and the tour flag are already reset by then.
        if (!email || email->isEmpty())
            throw std::runtime_error("The signed-in user has no e-mail");
        launch(this, CacheService::shared().cacheEmail(*email));
        co_await CacheService::shared().clearLastTimeActive();
        co_await AuthService::shared().dispose();
        co_await resetLocator();
        if (!self)
            co_return;
        co_await m_account->logOut();
        community::cmUser().reset();
    } catch (...) {
        if (self)
            trackError(std::current_exception());
    }
}

void AppChangeNotifier::dispose()
{
    m_hiddenBalance.close();
    m_firstScreenLoaded.close();
    CoreChangeNotifier::dispose();
}

} // namespace tovra
