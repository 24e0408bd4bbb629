/*
 * Declares the password change page, which owns its view model and widgets as Qt children and
 * exposes them through accessors.
 */
#pragma once

#include <QWidget>

namespace tovra {
class NavigationServiceType;
class RoundedTextFormField;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::account_tab {

class ChangePasswordViewModel;
struct AccountTabHooks;

/// The current and the new password, and the confirm button.
class ChangePasswordView final : public QWidget
{
    Q_OBJECT

public:
    ChangePasswordView(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                       QWidget *parent = nullptr);
    ~ChangePasswordView() override;

    // Valid as long as the view is, since the model is its child.
    [[nodiscard]] ChangePasswordViewModel &viewModel() { return *m_viewModel; }
    [[nodiscard]] RoundedTextFormField *currentField() const { return m_current; }
    [[nodiscard]] RoundedTextFormField *newField() const { return m_new; }
    [[nodiscard]] RoundedTovraButton *confirmButton() const { return m_confirm; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Copies the model's state into the confirm button and the current-password field.
    void render();
    void submitCurrent(const QString &text);
    void submitNew(const QString &text);
    void run();

    ChangePasswordViewModel *m_viewModel;
    // Null only until the constructor has created them; the pointers returned by the accessors end
    // with the view.
    RoundedTextFormField *m_current = nullptr;
    RoundedTextFormField *m_new = nullptr;
    RoundedTovraButton *m_confirm = nullptr;
};

} // namespace tovra::account_tab
