/*
 * Lays out the two password fields and the confirm button, and connects them to the view model.
 * Typing flows from a field into the model, whose notification calls render() to set the button
 * state and the wrong-password mark. The confirm button and the submit of either field all end in
 * run(), each only after the current password is non-empty and the new one passes the model's
 * check.
 */
#include "features/account_tab/ui/change_password_view.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/account_tab/ui/account_page.h"
#include "features/account_tab/ui/change_password_view_model.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/inputs/rounded_text_form_field.h"
#include "widgets/theme/theme_model.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace tovra::account_tab {

namespace {

// The settings both fields share: hidden text, no autocorrection, the lock icon and a header in
// normal weight. The caller still has to add the validator and the callbacks.
RoundedTextFormField::Args passwordArgs(QString header, QString error,
                                        RoundedTextFormField::InputAction action)
{
    QFont headerFont = ThemeModel::current().titleMedium.font();
    headerFont.setWeight(QFont::Normal);
    return {.errorText = std::move(error),
            .header = std::move(header),
            .keyboardType = RoundedTextFormField::KeyboardType::visiblePassword,
            .prefixIcon = QIcon(assetsDir() + QStringLiteral("/icons/account/lock.svg")),
            .inputAction = action,
            .autocorrect = false,
            .headerStyle = headerFont,
            .obscureText = true};
}

} // namespace

ChangePasswordView::ChangePasswordView(const AccountTabHooks &hooks,
                                       NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent), m_viewModel(new ChangePasswordViewModel(hooks, navigation, this))
{
    setObjectName(QStringLiteral("changePasswordView"));
    QVBoxLayout *outer = accountPage(*this, i18n(QStringLiteral("change_password")), navigation);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 24);
    body->setSpacing(16);
    outer->addLayout(body, 1);

    RoundedTextFormField::Args current = passwordArgs(
        i18n(QStringLiteral("account_enter_current_password")),
        i18n(QStringLiteral("account_wrong_password")), RoundedTextFormField::InputAction::next);
    // Only emptiness is checked while typing; whether the password is right is known after
    // changePassword() has reauthenticated.
    current.validator = &ChangePasswordViewModel::isValidCurrentPassword;
    current.onChanged = [this](const QString &text) { m_viewModel->setCurrentPasswordText(text); };
    current.onSubmitted = [this](const QString &text) { submitCurrent(text); };
    m_current = new RoundedTextFormField(current, this);
    m_current->setObjectName(QStringLiteral("currentPassword"));
    body->addWidget(m_current);

    RoundedTextFormField::Args next =
        passwordArgs(i18n(QStringLiteral("account_enter_new_password")),
                     i18n(QStringLiteral("password register validator messager")),
                     RoundedTextFormField::InputAction::done);
    next.validator = &ChangePasswordViewModel::isValidNewPassword;
    next.onChanged = [this](const QString &text) { m_viewModel->setNewPasswordText(text); };
    next.onSubmitted = [this](const QString &text) { submitNew(text); };
    m_new = new RoundedTextFormField(next, this);
    m_new->setObjectName(QStringLiteral("newPassword"));
    body->addWidget(m_new);
    body->addStretch(1);

    // Starts disabled like the model's own flag, since no notification has set the button yet.
    m_confirm = new RoundedTovraButton({.title = i18n(QStringLiteral("confirm")),
                                        .onPressed =
                                            [this] {
                                                if (QWidget *focused = focusWidget())
                                                    focused->clearFocus();
                                                // The button is enabled as soon as both fields hold
                                                // text, which is less than isAllFieldValid() asks. A
                                                // new password that fails the registration rule is
                                                // therefore stopped here.
                                                if (m_viewModel->isAllFieldValid())
                                                    run();
                                            },
                                        .disabled = true},
                                       this);
    m_confirm->setObjectName(QStringLiteral("changePasswordConfirm"));
    body->addWidget(m_confirm);
    // Connected last because render() uses m_confirm and m_current without a null check.
    connect(m_viewModel, &CoreChangeNotifier::changed, this, [this] { render(); });
}

ChangePasswordView::~ChangePasswordView()
{
    // The model is a child and is still alive here; Qt deletes it later, in the base class
    // destructor.
    m_viewModel->dispose();
}

// Runs on each model notification, so also on each edit of either field. The new-password field is
// not updated here, as nothing in the model changes its look.
void ChangePasswordView::render()
{
    // Starting from the button's present arguments keeps its title and press handler; only the
    // disabled flag changes.
    RoundedTovraButton::Args button = m_confirm->args();
    button.disabled = m_viewModel->isDisableButton();
    m_confirm->setArgs(button);
    // A full set of arguments is built again, callbacks included, so a change to this field's
    // setup in the constructor has to be made here too.
    RoundedTextFormField::Args current = passwordArgs(
        i18n(QStringLiteral("account_enter_current_password")),
        i18n(QStringLiteral("account_wrong_password")), RoundedTextFormField::InputAction::next);
    current.validator = &ChangePasswordViewModel::isValidCurrentPassword;
    current.onChanged = [this](const QString &text) { m_viewModel->setCurrentPasswordText(text); };
    current.onSubmitted = [this](const QString &text) { submitCurrent(text); };
    // Set after a refused password and cleared by the next edit, because setCurrentPasswordText()
    // resets the flag before it notifies.
    current.isShowTextError = m_viewModel->isWrongPassword();
    m_current->setArgs(current);
}

// Submitting the current password first looks at the other field: a new password that is not valid
// yet gets the focus, even if this text is empty. With a valid new password, an empty text just
// drops the focus, and any other text starts the change.
void ChangePasswordView::submitCurrent(const QString &text)
{
    if (!ChangePasswordViewModel::isValidNewPassword(m_viewModel->newPasswordText())) {
        m_new->lineEdit()->setFocus();
        return;
    }
    if (text.isEmpty()) {
        m_current->lineEdit()->clearFocus();
        return;
    }
    run();
}

// The mirror of submitCurrent(): an empty current password gets the focus first. After that a
// valid new password starts the change, and an invalid one only loses the focus.
void ChangePasswordView::submitNew(const QString &text)
{
    if (m_viewModel->currentPasswordText().isEmpty()) {
        m_current->lineEdit()->setFocus();
        return;
    }
    if (ChangePasswordViewModel::isValidNewPassword(text))
        run();
    else
        m_new->lineEdit()->clearFocus();
}

// Starts the change without waiting for it. The result is not used here, since the model itself
// closes the screen or shows the error.
void ChangePasswordView::run()
{
    launch(this, m_viewModel->changePassword());
}

// A press that reaches the page itself, outside the fields, takes the focus from the field being
// edited and is then handled as usual.
void ChangePasswordView::mousePressEvent(QMouseEvent *event)
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

} // namespace tovra::account_tab
