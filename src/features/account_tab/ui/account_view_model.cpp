/*
 * Supplies the account page with its menu, reloads the user's data, and runs the logout. Loading
 * goes through initData() to showData(), which publishes the menu at once and notifies again when
 * the backend record arrives. Deposit and withdrawal pass through afterFreshStatus(), which
 * rereads the user information first unless the user is already verified. Work that leaves this
 * model goes through the hooks or the navigation service, and a hook tested before its call may be
 * left unset.
 */
#include "features/account_tab/ui/account_view_model.h"

#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/load_in_flight.h"
#include "features/account_tab/account_tab_routes.h"
#include "features/account_tab/domain/account_tracking.h"
#include "features/account_tab/domain/short_user_id.h"
#include "shared/config/config.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

#include <QCoroTimer>
#include <QPointer>

#include <chrono>

namespace tovra::account_tab {

// The hooks and the navigation service are kept as references, so both must outlive this model,
// and also a logout that is still running after it.
AccountViewModel::AccountViewModel(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                                   QObject *parent)
    : CoreChangeNotifier(parent)
    , m_hooks(hooks)
    , m_navigation(navigation)
    , m_refresh(new RefreshController(this))
{}

AccountViewModel::~AccountViewModel() = default;

// A missing hook and a null user both count as not verified.
bool AccountViewModel::isVerified() const
{
    const account::UserInfoV2 *user = m_hooks.user.userInfo ? m_hooks.user.userInfo() : nullptr;
    return user && user->ekycStatus == account::EkycStatus::complete;
}

// A refresh without a reload hook still reaches showData(true), so the refresh indicator is told
// to finish.
void AccountViewModel::initData(bool refresh)
{
    if (refresh && m_hooks.user.reloadUserInfo) {
        reloadUserInfoThen([this] { showData(true); });
        return;
    }
    showData(refresh);
}

// Ends the refresh or the first load, then publishes the menu before the backend record is asked
// for, so the rows do not wait for it.
void AccountViewModel::showData(bool refresh)
{
    if (refresh)
        m_refresh->refreshCompleted();
    else
        m_refresh->loadComplete();
    generateMenuList();
    notifyListeners();
    // Without this hook m_userBackend is never filled, and toUserInformation() then returns
    // without opening the screen.
    if (!m_hooks.user.loadUserBackend)
        return;
    runFuture<account::UserBackend>(m_hooks.user.loadUserBackend(),
                                    [this](account::UserBackend record) {
                                        m_userBackend = std::move(record);
                                        // A second notification for the same load: listeners must
                                        // cope with being called again with an unchanged menu.
                                        notifyListeners();
                                    });
}

// An empty action does nothing, and a verified user gets the action at once. Otherwise it runs
// after the reload, even a failed one, as long as this model still exists.
void AccountViewModel::afterFreshStatus(const std::function<void()> &gated)
{
    if (!gated)
        return;
    if (isVerified() || !m_hooks.user.reloadUserInfo) {
        gated();
        return;
    }
    // A review may have ended since the information was read: the gate judges it afresh.
    reloadUserInfoThen([this, gated] {
        // The OTP row depends on isVerified(), so the menu is brought up to date before the action
        // runs.
        generateMenuList();
        notifyListeners();
        gated();
    });
}

// The lambda is a coroutine without captures: the pointer and `then` are passed as parameters,
// which are kept in the coroutine frame, while captures would be lost with the temporary lambda at
// the first suspension.
void AccountViewModel::reloadUserInfoThen(std::function<void()> then)
{
    launch(this, [](QPointer<AccountViewModel> self, std::function<void()> then) -> QCoro::Task<> {
        // The reload reports its own failure; what follows runs either way.
        try {
            // Called inside the try, so a hook that throws before returning its task is treated
            // like one that fails later.
            auto reloading = self->m_hooks.user.reloadUserInfo();
            co_await std::move(reloading);
        } catch (...) {
        }
        // The model may have been destroyed during the wait; the QPointer is null then, and
        // neither the signal nor `then` may run.
        if (!self)
            co_return;
        // Emitted before `then`, so the banner is told of the reload before the menu is rebuilt or
        // the action starts.
        Q_EMIT self->userInfoReloaded();
        then();
    }(QPointer<AccountViewModel>(this), std::move(then)));
}

// Fills m_menu with two groups: a single entry without title or icon for the banner, then the
// rows, 7 of them or 8 with the OTP row for a verified user. It does not notify, so the caller has
// to.
void AccountViewModel::generateMenuList()
{
    // Some lambdas below capture this name by reference. It refers to the hooks object itself and
    // not to a local copy, so they stay valid after this method returns.
    const AccountTabHooks &hooks = m_hooks;
    QList<MenuModel> rows{
        {QStringLiteral("account.deposit"), QStringLiteral("icons/account/deposit.svg"),
         [this] {
             AccountTracking::trackDepositClick();
             afterFreshStatus(m_hooks.money.toDeposit);
         }},
        {QStringLiteral("account.withdraw"), QStringLiteral("icons/account/withdraw.svg"),
         [this] {
             AccountTracking::trackWithdrawClick();
             afterFreshStatus(m_hooks.money.toWithdrawal);
         }},
        {QStringLiteral("account.bank_account"), QStringLiteral("icons/account/bank_account.svg"),
         [&hooks] {
             AccountTracking::trackBankWithdrawView();
             if (hooks.money.toBankAccount)
                 hooks.money.toBankAccount();
         }},
        {QStringLiteral("account.account_activity"),
         QStringLiteral("icons/account/account_activity.svg"),
         [&hooks] {
             AccountTracking::trackHistoryView();
             if (hooks.routes.toAccountActivity)
                 hooks.routes.toAccountActivity();
         }},
    };
    // The two trailing values of this row are showArrow and isNew, so it carries the badge as well
    // as the chevron.
    if (isVerified()) {
        rows.append({QStringLiteral("account.otp"), QStringLiteral("totp/otp.svg"),
                     [this] {
                         TrackingService::shared().trackFirebaseEvent(
                             QStringLiteral("totp_account_tab_screen"));
                         // Checked again on the tap, because the status may have changed since the
                         // row was built.
                         if (isVerified() && m_hooks.routes.toSmartOtp)
                             m_hooks.routes.toSmartOtp();
                     },
                     true, true});
    }
    rows.append({QStringLiteral("account.help_center"),
                 QStringLiteral("icons/account/help_center.svg"), [this] {
                     AccountTracking::trackAccSupportView();
                     toHelpCenter();
                 }});
    rows.append({QStringLiteral("account.setting_security"),
                 QStringLiteral("icons/account/setting.svg"), [this] {
                     AccountTracking::trackSettingView();
                     toSetting();
                 }});
    // The trailing false drops the chevron: this row opens a question, not a screen.
    rows.append({QStringLiteral("account.logout"), QStringLiteral("icons/account/logout.svg"),
                 [this] { launch(this, confirmLogout()); }, false});
    m_menu = {{MenuModel{QString(), QString(),
                         [this] {
                             AccountTracking::trackNameClick();
                             toUserInformation();
                         }}},
              rows};
}

// The dialog can outlast the model, so the pointer is tested before logOut() is called on it. A
// declined answer ends here.
QCoro::Task<> AccountViewModel::confirmLogout()
{
    const QPointer<AccountViewModel> self(this);
    auto asking = m_navigation.showConfirmDialog(i18n(QStringLiteral("account_log_out")),
                                                 i18n(QStringLiteral("logout title")), std::nullopt,
                                                 std::nullopt, true);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    [[maybe_unused]] const bool done = co_await logOut();
}

QCoro::Task<bool> AccountViewModel::logOut()
{
    // The reset drops what open pages hold; what it drops waits until the walkthrough replaced
    // them.
    const LoadInFlight pagesStillOpen;
    // Local references let the coroutine go on after its first wait without touching this model,
    // which the reset may have taken away.
    const AccountTabHooks &hooks = m_hooks;
    NavigationServiceType &navigation = m_navigation;
    navigation.showLoading();
    try {
        // Each step starts only when the one before it has ended. A throw skips the rest, and
        // steps already done are not undone.
        co_await hooks.logout.disposeAuth();
        co_await hooks.logout.resetRegistries();
        co_await hooks.logout.signOut();
        // Reached only after signOut() succeeded; a failure while clearing the preferences comes
        // after this call and does not take it back.
        AccountTracking::trackAccLogoutSuccess();
        co_await QCoro::sleepFor(std::chrono::milliseconds(300));
        co_await hooks.logout.clearPreferences();
        hooks.logout.resetCommunityUser();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        debugLog(QStringLiteral("logout failed: ") + exceptionText(error));
        // The loading indicator goes first, then the error is shown; the user stays on the current
        // page and the result is false.
        navigation.hideLoading();
        navigation.showExceptionDialog(error);
        co_return false;
    }
    navigation.hideLoading();
    hooks.routes.toWalkthrough();
    co_return true;
}

// Without a user id hook the text is built from the version and an empty id.
QString AccountViewModel::footerText() const
{
    return accountFooterText(Config::appVersion(),
                             m_hooks.user.userId ? m_hooks.user.userId() : QString());
}

void AccountViewModel::copyUserId()
{
    const QString id = m_hooks.user.userId ? m_hooks.user.userId() : QString();
    launch(this, copy(QStringLiteral("ID"), id));
}

void AccountViewModel::toUserInformation()
{
    // The screen shows the identity record: the tap waits for it to arrive.
    if (!m_userBackend)
        return;
    launch(this, m_navigation.push(account_tab::kUserInformationScreenRoute, *m_userBackend));
}

void AccountViewModel::toSetting()
{
    launch(this, m_navigation.push(account_tab::kMainTabBarAccountSettingRoute));
}

void AccountViewModel::toHelpCenter()
{
    launch(this, m_navigation.push(account_tab::kMainTabBarAccountHelpCenterRoute));
}

} // namespace tovra::account_tab
