#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/rx/subject.h"
#include "features/account/data/user_info_v2.h"

#include <QCoroTask>
#include <QDateTime>

#include <memory>
#include <optional>

namespace tovra {

class AppAccount;
class NavigationServiceType;
namespace authentication {
class LoginNavigator;
}

/// The application-wide state: the signed-in user's information, the sign-in period, the two
/// sign-outs and the switch that hides balances. One instance for the whole process.
class AppChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    AppChangeNotifier(authentication::LoginNavigator &loginNavigator,
                      NavigationServiceType &navigation, std::unique_ptr<AppAccount> account,
                      QObject *parent = nullptr);
    ~AppChangeNotifier() override;

    /// The signed-in user's information (`account::signedInUser()`); must be set before it is
    /// read.
    [[nodiscard]] const account::UserInfoV2 &userInfo() const;
    [[nodiscard]] bool hasUserInfo() const;
    /// Replaces the information without notifying this holder's listeners.
    void setUserInfo(account::UserInfoV2 userInfo);

    [[nodiscard]] rx::BehaviorSubject<bool> &isHiddenUserBalanceSink() { return m_hiddenBalance; }
    [[nodiscard]] rx::Stream<bool> isHiddenUserBalanceStream() const
    {
        return m_hiddenBalance.stream();
    }
    /// Emits once, when the first screen has finished loading.
    [[nodiscard]] rx::Stream<bool> firstScreenLoadedStream() const
    {
        return m_firstScreenLoaded.stream();
    }
    /// Nothing publishes on it; the login page listens.
    [[nodiscard]] rx::Stream<bool> forceUpdateStream() const { return m_forceUpdate.stream(); }
    [[nodiscard]] bool showWatchListTour() const { return m_showWatchListTour; }
    [[nodiscard]] std::optional<QDateTime> lastActiveTime() const { return m_lastActiveTime; }
    [[nodiscard]] AppAccount &account() const { return *m_account; }

    /// Loads the user information and the community profile; a failure shows the exception
    /// dialog and keeps the previous values.
    [[nodiscard]] QCoro::Task<> fetchUserData();
    /// At start-up: ended without a signed-in user; not ended without a record or on a failure.
    [[nodiscard]] QCoro::Task<bool> isExpiredSession();
    /// At resume: consumes the record and signs out when the period has ended.
    [[nodiscard]] QCoro::Task<> checkAppSession();
    /// Records now (Vietnam time) as the last activity of a signed-in user.
    void updateTimeInactive();
    /// At resume: a new ID token once an automatic VIP renewal was announced.
    [[nodiscard]] QCoro::Task<> refreshTokenWhenAutoRenew();
    /// Full sign-out that keeps the e-mail and ends on "login"; false when a step failed.
    [[nodiscard]] QCoro::Task<bool> logout();
    void toLogin();
    /// Quiet sign-out of a still signed-in identity user at start-up; failures are only recorded.
    [[nodiscard]] QCoro::Task<> logoutFirstIfNeed();

    void dispose() override;

private:
    void onFirstWidgetLoaded();
    [[nodiscard]] static QCoro::Task<> logoutInBackground(QPointer<AppChangeNotifier> self);
    /// The sign-out steps of `logout`; logs a failure before passing it on.
    [[nodiscard]] static QCoro::Task<> clearSession(QPointer<AppChangeNotifier> self);

    authentication::LoginNavigator &m_loginNavigator;
    NavigationServiceType &m_navigation;
    const std::unique_ptr<AppAccount> m_account;
    std::optional<QDateTime> m_lastActiveTime;
    bool m_showWatchListTour = false;
    bool m_firstScreenWasLoaded = false;
    rx::ReplaySubject<bool> m_firstScreenLoaded;
    rx::BehaviorSubject<bool> m_hiddenBalance{false};
    rx::ReplaySubject<bool> m_forceUpdate;
};

} // namespace tovra
