/*
 * Builds the e-mail and password fields and decides what submitting from the keyboard does in
 * each. Edits go straight to the notifier, and each submit rule reads the other field's text back
 * from there. When both values pass, the callback given to the constructor runs; otherwise the
 * focus is moved or dropped.
 */
#include "features/authentication/ui/login/sign_in_text_form_field.h"

#include "core/i18n.h"
#include "features/authentication/ui/login/login_change_notifier.h"
#include "shared/text/validator.h"
#include "widgets/inputs/rounded_text_form_field.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace tovra::authentication {

namespace {

// Shared by the constructor and setCachedEmail(), so the field keeps the same hints, validator and
// callbacks when its arguments are replaced. The initial value is the remembered e-mail at the
// time of the call.
RoundedTextFormField::Args signInEmailArgs(LoginChangeNotifier &notifier,
                                           std::function<void(const QString &)> submit)
{
    RoundedTextFormField::Args args;
    args.header = i18n("email");
    args.hint = i18n("email placeholder");
    args.errorText = i18n("email validator messager");
    args.prefixIcon = QIcon(assetsDir() + QStringLiteral("/login/email.svg"));
    args.keyboardType = RoundedTextFormField::KeyboardType::emailAddress;
    args.inputAction = RoundedTextFormField::InputAction::next;
    args.autofills = {QStringLiteral("email")};
    args.autofocus = true;
    args.autocorrect = false;
    args.initialValue = notifier.cachedEmail();
    args.onChanged = [&notifier](const QString &text) { notifier.setEmailText(text); };
    args.onSubmitted = std::move(submit);
    args.validator = [](const QString &text) { return Validator::isValidEmail(text); };
    return args;
}

} // namespace

SignInTextFormField::SignInTextFormField(LoginChangeNotifier &notifier,
                                         std::function<void()> submitForm, QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_submitForm(std::move(submitForm))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // Records what the field starts with, so that a later setCachedEmail() with the same address
    // does nothing.
    m_shownCachedEmail = notifier.cachedEmail();
    m_email = new RoundedTextFormField(
        signInEmailArgs(notifier, [this](const QString &text) { submitEmail(text); }), this);
    m_email->setObjectName(QStringLiteral("loginEmailField"));

    RoundedTextFormField::Args password;
    password.header = i18n("password");
    password.hint = i18n("password placeholder");
    password.errorText = i18n("password login validator messager");
    password.prefixIcon = QIcon(assetsDir() + QStringLiteral("/login/lock.svg"));
    password.keyboardType = RoundedTextFormField::KeyboardType::visiblePassword;
    password.inputAction = RoundedTextFormField::InputAction::done;
    password.autofills = {QStringLiteral("password")};
    password.autocorrect = false;
    password.obscureText = true;
    password.onChanged = [this](const QString &text) { m_notifier.setPasswordText(text); };
    password.onSubmitted = [this](const QString &text) { submitPassword(text); };
    // Sign-in refuses only an empty password: "a" passes, "" does not.
    password.validator = [](const QString &text) {
        return LoginChangeNotifier::isValidPassword(text);
    };
    m_password = new RoundedTextFormField(std::move(password), this);
    m_password->setObjectName(QStringLiteral("loginPasswordField"));

    column->addWidget(m_email);
    column->addWidget(m_password);
}

void SignInTextFormField::setCachedEmail(const QString &email)
{
    if (email == m_shownCachedEmail)
        return;
    m_shownCachedEmail = email;
    m_email->setArgs(
        signInEmailArgs(m_notifier, [this](const QString &text) { submitEmail(text); }));
}

void SignInTextFormField::submitEmail(const QString &email)
{
    m_email->lineEdit()->clearFocus();
    // With a password present, a valid e-mail submits the form and an invalid one only loses the
    // focus. With no password, the focus moves on to that field whether or not the e-mail is
    // valid.
    if (!m_notifier.passwordText().isEmpty()) {
        if (Validator::isValidEmail(email) && m_submitForm)
            m_submitForm();
        return;
    }
    m_password->lineEdit()->setFocus();
}

// The e-mail is judged first: if it is invalid, the focus goes back to it whatever the password
// holds. With a valid e-mail, an empty password just ends text entry.
void SignInTextFormField::submitPassword(const QString &password)
{
    if (Validator::isValidEmail(m_notifier.emailText())) {
        if (!password.isEmpty()) {
            if (m_submitForm)
                m_submitForm();
        } else {
            m_password->lineEdit()->clearFocus();
        }
        return;
    }
    m_email->lineEdit()->setFocus();
}

} // namespace tovra::authentication
