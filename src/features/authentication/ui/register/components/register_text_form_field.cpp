/*
 * Stacks an e-mail and a password field and passes each edit on to the notifier, which holds the
 * texts. Each field is set up through an Args value moved into it, with validator and callbacks
 * inside. Submitting one field looks at the other one's text in the notifier and moves the focus
 * there while that text is invalid.
 */
#include "features/authentication/ui/register/components/register_text_form_field.h"

#include "core/i18n.h"
#include "features/authentication/ui/register/register_change_notifier.h"
#include "shared/text/validator.h"
#include "widgets/inputs/rounded_text_form_field.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace tovra::authentication {

namespace {

QIcon registerFieldIcon(const QString &name)
{
    return QIcon(assetsDir() + QStringLiteral("/register/") + name);
}

} // namespace

// The notifier is borrowed and used by the callbacks without a null check, so it must outlive the
// fields.
RegisterTextFormField::RegisterTextFormField(RegisterChangeNotifier *notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    RoundedTextFormField::Args email;
    email.errorText = i18n(QStringLiteral("email validator messager"));
    email.header = i18n(QStringLiteral("email"));
    email.keyboardType = RoundedTextFormField::KeyboardType::emailAddress;
    email.onChanged = [this](const QString &text) { m_notifier->setEmailText(text); };
    email.hint = i18n(QStringLiteral("email placeholder"));
    email.prefixIcon = registerFieldIcon(QStringLiteral("email.svg"));
    email.inputAction = RoundedTextFormField::InputAction::next;
    email.validator = [](const QString &text) { return Validator::isValidEmail(text); };
    email.autocorrect = false;
    // m_password is still null while this is set up; the callback reads the member at submission,
    // when both fields exist.
    email.onSubmitted = [this](const QString &text) {
        // The other field comes first: with both texts invalid the focus goes to the password. If
        // just the e-mail is wrong it loses the focus, and with both valid the focus is left as it
        // is.
        if (!RegisterChangeNotifier::isValidPassword(m_notifier->passwordText()))
            m_password->lineEdit()->setFocus();
        else if (!Validator::isValidEmail(text))
            m_email->lineEdit()->clearFocus();
    };
    m_email = new RoundedTextFormField(std::move(email), this);
    m_email->setObjectName(QStringLiteral("email"));
    column->addWidget(m_email);

    RoundedTextFormField::Args password;
    password.errorText = i18n(QStringLiteral("password register validator messager"));
    password.header = i18n(QStringLiteral("password"));
    password.keyboardType = RoundedTextFormField::KeyboardType::visiblePassword;
    password.onChanged = [this](const QString &text) { m_notifier->setPasswordText(text); };
    password.hint = i18n(QStringLiteral("password placeholder"));
    password.prefixIcon = registerFieldIcon(QStringLiteral("padlock.svg"));
    password.inputAction = RoundedTextFormField::InputAction::done;
    password.validator = [](const QString &text) {
        return RegisterChangeNotifier::isValidPassword(text);
    };
    password.autocorrect = false;
    password.obscureText = true;
    // Mirror of the e-mail callback: an invalid e-mail takes the focus before this field's own
    // text is judged.
    password.onSubmitted = [this](const QString &text) {
        if (!Validator::isValidEmail(m_notifier->emailText()))
            m_email->lineEdit()->setFocus();
        else if (!RegisterChangeNotifier::isValidPassword(text))
            m_password->lineEdit()->clearFocus();
    };
    m_password = new RoundedTextFormField(std::move(password), this);
    m_password->setObjectName(QStringLiteral("password"));
    column->addWidget(m_password);
}

} // namespace tovra::authentication
