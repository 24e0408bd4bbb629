#pragma once

#include "core/bases/core_change_notifier.h"

#include <QString>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::account_tab {

struct AccountTabHooks;

/// The password change: the current password is checked again before the new one is set.
class ChangePasswordViewModel final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    ChangePasswordViewModel(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                            QObject *parent = nullptr);

    [[nodiscard]] const QString &currentPasswordText() const { return m_current; }
    [[nodiscard]] const QString &newPasswordText() const { return m_new; }
    [[nodiscard]] bool isWrongPassword() const { return m_wrongPassword; }
    [[nodiscard]] bool isDisableButton() const { return m_disableButton; }

    void setCurrentPasswordText(const QString &text);
    void setNewPasswordText(const QString &text);
    void setNewValueIsDisableButton();
    [[nodiscard]] bool isAllFieldValid() const;
    [[nodiscard]] static bool isValidCurrentPassword(const QString &text);
    [[nodiscard]] static bool isValidNewPassword(const QString &text);

    /// Closes the screen on success; a refused current password marks its field.
    [[nodiscard]] QCoro::Task<bool> changePassword();

private:
    const AccountTabHooks &m_hooks;
    NavigationServiceType &m_navigation;
    QString m_current;
    QString m_new;
    bool m_wrongPassword = false;
    bool m_disableButton = true;
};

} // namespace tovra::account_tab
