#pragma once

#include "core/bases/core_change_notifier.h"

#include <QCoroTask>
#include <QString>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::account_tab {

struct AccountTabHooks;

/// The settings and the account management: navigation, deactivation and deletion. The
/// biometric sign-in is not on the desktop, so its switch is not offered.
class SettingViewModel final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    SettingViewModel(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                     QObject *parent = nullptr);

    void toChangePassword();
    void toManageAccount();
    void toDeleteReport();

    /// Asks, then deactivates.
    [[nodiscard]] QCoro::Task<> confirmDeactivateAccount();
    /// Closes the account at once; the sign-out follows. False on a failure (the exception
    /// dialog shows it).
    [[nodiscard]] QCoro::Task<bool> deactivateAccount();
    /// Sends the deletion request; a refusal shows its dialog and the user stays signed in.
    [[nodiscard]] QCoro::Task<bool> deleteAccount(QString reason);

    [[nodiscard]] NavigationServiceType &navigation() const { return m_navigation; }
    [[nodiscard]] const AccountTabHooks &hooks() const { return m_hooks; }

private:
    const AccountTabHooks &m_hooks;
    NavigationServiceType &m_navigation;
};

} // namespace tovra::account_tab
