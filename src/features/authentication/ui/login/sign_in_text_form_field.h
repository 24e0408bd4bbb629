#pragma once

#include <QWidget>

namespace tovra {
class RoundedTextFormField;
}

namespace tovra::authentication {

class LoginChangeNotifier;

/// The e-mail and password fields of the login form, with their keyboard submission rules.
class SignInTextFormField final : public QWidget
{
    Q_OBJECT

public:
    SignInTextFormField(LoginChangeNotifier &notifier, std::function<void()> submitForm,
                        QWidget *parent = nullptr);

    [[nodiscard]] RoundedTextFormField *emailField() const { return m_email; }
    [[nodiscard]] RoundedTextFormField *passwordField() const { return m_password; }
    /// The remembered e-mail arrived: it replaces the text and the cursor goes to its end.
    void setCachedEmail(const QString &email);

private:
    void submitEmail(const QString &email);
    void submitPassword(const QString &password);

    LoginChangeNotifier &m_notifier;
    std::function<void()> m_submitForm;
    RoundedTextFormField *m_email = nullptr;
    RoundedTextFormField *m_password = nullptr;
    QString m_shownCachedEmail;
};

} // namespace tovra::authentication
