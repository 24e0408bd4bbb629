/*
 * Holds the two typed passwords and the flags the page draws from, and carries out the change. The
 * setters store the text and notify, and changePassword() then reauthenticates and updates through
 * the hooks, reporting the outcome through the navigation service or the wrong-password flag.
 */
#include "features/account_tab/ui/change_password_view_model.h"

#include "core/debug_log.h"
#include "core/i18n.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "platform/identity/identity_exception.h"
#include "shared/text/validator.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::account_tab {

ChangePasswordViewModel::ChangePasswordViewModel(const AccountTabHooks &hooks,
                                                 NavigationServiceType &navigation, QObject *parent)
    : CoreChangeNotifier(parent), m_hooks(hooks), m_navigation(navigation)
{}

void ChangePasswordViewModel::setCurrentPasswordText(const QString &text)
{
    m_current = text;
    // An edit takes back the mark of the last refused attempt; it is cleared before the
    // notification so that listeners see it gone.
    m_wrongPassword = false;
    setNewValueIsDisableButton();
}

void ChangePasswordViewModel::setNewPasswordText(const QString &text)
{
    m_new = text;
    setNewValueIsDisableButton();
}

// Looks only for text in both fields: "a" with an empty new password keeps the button disabled,
// "a" with "b" enables it. The registration rule is left to isAllFieldValid().
void ChangePasswordViewModel::setNewValueIsDisableButton()
{
    m_disableButton = m_current.isEmpty() || m_new.isEmpty();
    notifyListeners();
}

bool ChangePasswordViewModel::isValidCurrentPassword(const QString &text)
{
    return !text.isEmpty();
}

bool ChangePasswordViewModel::isValidNewPassword(const QString &text)
{
    return Validator::isValidPasswordRegister(text);
}

bool ChangePasswordViewModel::isAllFieldValid() const
{
    return isValidCurrentPassword(m_current) && isValidNewPassword(m_new);
}

QCoro::Task<bool> ChangePasswordViewModel::changePassword()
{
    const QPointer<ChangePasswordViewModel> self(this);
    NavigationServiceType &navigation = m_navigation;
    const AccountTabHooks &hooks = m_hooks;
    // Copies, because the fields can be edited or the model destroyed while the calls below are
    // awaited.
    const QString current = m_current;
    const QString next = m_new;
    navigation.showLoading();
    try {
        // Must come before the update: if it throws, updatePassword() is not reached and the old
        // password stays.
        auto checking = hooks.password.reauthenticate(current);
        co_await std::move(checking);
        auto setting = hooks.password.updatePassword(next);
        co_await std::move(setting);
    } catch (const IdentityException &error) {
        debugLog(QStringLiteral("change password failed: ") + error.code());
        navigation.hideLoading();
        // This one code marks the field, if the model still exists; other codes get the dialog.
        if (error.code() == QLatin1String("wrong-password")) {
            if (self) {
                m_wrongPassword = true;
                notifyListeners();
            }
        } else {
            navigation.showExceptionDialog(std::current_exception());
        }
        co_return false;
    } catch (...) {
        debugLog(QStringLiteral("change password failed: ") +
                 exceptionText(std::current_exception()));
        navigation.hideLoading();
        navigation.showExceptionDialog(std::current_exception());
        co_return false;
    }
    // The loading indicator is hidden before pop() closes the screen, and the message is shown
    // after it.
    navigation.hideLoading();
    navigation.pop();
    navigation.showSnackBar(i18n(QStringLiteral("account_password_changed")));
    // The password is kept only for a biometric sign-in, which the desktop does not offer.
    co_return true;
}

} // namespace tovra::account_tab
