#pragma once

#include <QWidget>

#include <memory>

class QPushButton;

namespace tovra {
class RoundedTovraButton;
class TovraAppBar;
} // namespace tovra

namespace tovra::authentication {

class LoginChangeNotifier;
class SignInTextFormField;

/// The page of route "login": e-mail and password, registration, password reset, the biometric
/// row where the machine has one, and the log-in button.
class LoginScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit LoginScreen(std::unique_ptr<LoginChangeNotifier> notifier, QWidget *parent = nullptr);
    ~LoginScreen() override;

    [[nodiscard]] LoginChangeNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] SignInTextFormField *fields() const { return m_fields; }
    [[nodiscard]] RoundedTovraButton *loginButton() const { return m_loginButton; }
    [[nodiscard]] QPushButton *biometricRow() const { return m_biometricRow; }
    [[nodiscard]] TovraAppBar *appBar() const { return m_appBar; }

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void render();
    void pressLogin();

    std::unique_ptr<LoginChangeNotifier> m_notifier;
    TovraAppBar *m_appBar = nullptr;
    SignInTextFormField *m_fields = nullptr;
    RoundedTovraButton *m_loginButton = nullptr;
    QPushButton *m_biometricRow = nullptr;
};

} // namespace tovra::authentication
