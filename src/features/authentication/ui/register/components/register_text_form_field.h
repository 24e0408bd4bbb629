/*
 * Declares a widget that holds two input fields and ties them to a notifier it does not own.
 */
#pragma once

#include <QWidget>

namespace tovra {
class RoundedTextFormField;
}

namespace tovra::authentication {

class RegisterChangeNotifier;

/// The e-mail and password fields of the registration page.
class RegisterTextFormField final : public QWidget
{
    Q_OBJECT

public:
    explicit RegisterTextFormField(RegisterChangeNotifier *notifier, QWidget *parent = nullptr);

    [[nodiscard]] RoundedTextFormField *emailField() const { return m_email; }
    [[nodiscard]] RoundedTextFormField *passwordField() const { return m_password; }

private:
    RegisterChangeNotifier *m_notifier;
    // Created in the constructor as children of this widget, which deletes them.
    RoundedTextFormField *m_email = nullptr;
    RoundedTextFormField *m_password = nullptr;
};

} // namespace tovra::authentication
