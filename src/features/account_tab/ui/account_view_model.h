#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/account/data/user_backend.h"
#include "features/account_tab/navigation/account_tab_hooks.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
class RefreshController;
} // namespace tovra

namespace tovra::account_tab {

/// One row of the account menu.
struct MenuModel
{
    /// A translation key; empty for the banner row.
    QString title;
    QString icon;
    std::function<void()> onTap;
    bool showArrow = true;
    bool isNew = false;
};

/// The account tab: its menu by the user's verification, the logout and the footer.
class AccountViewModel final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    AccountViewModel(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                     QObject *parent = nullptr);
    ~AccountViewModel() override;

    /// A refresh reads the user information afresh first: a review that ended shows.
    void initData(bool refresh = false);
    void generateMenuList();
    [[nodiscard]] const QList<QList<MenuModel>> &menuGroups() const { return m_menu; }
    [[nodiscard]] RefreshController &refreshController() { return *m_refresh; }
    [[nodiscard]] const std::optional<account::UserBackend> &userBackend() const
    {
        return m_userBackend;
    }

    /// Asks first; only a confirmed answer logs out.
    [[nodiscard]] QCoro::Task<> confirmLogout();
    /// The logout in its order; a failing step stops it there with the exception dialog.
    [[nodiscard]] QCoro::Task<bool> logOut();
    [[nodiscard]] QString footerText() const;
    void copyUserId();
    void toUserInformation();
    void toSetting();
    void toHelpCenter();

Q_SIGNALS:
    void userInfoReloaded();

private:
    void showData(bool refresh);
    /// Runs a verification-gated action, with the user information read afresh unless verified.
    void afterFreshStatus(const std::function<void()> &gated);
    /// Reads the user information afresh, then runs `then` if this model is still there.
    void reloadUserInfoThen(std::function<void()> then);
    [[nodiscard]] bool isVerified() const;

    const AccountTabHooks &m_hooks;
    NavigationServiceType &m_navigation;
    RefreshController *m_refresh;
    QList<QList<MenuModel>> m_menu;
    std::optional<account::UserBackend> m_userBackend;
};

} // namespace tovra::account_tab
