/*
 * Declares a page that owns its state holder and exposes it, the field and the button to callers.
 */
#pragma once

#include <QWidget>

#include <memory>

namespace tovra {
class RoundedTextFormField;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::authentication {

class ForgotPasswordChangeNotifier;

/// The page of route "login/forgot_password": one address and the send button.
class ForgotPasswordScreen final : public QWidget
{
    Q_OBJECT

public:
    ForgotPasswordScreen(std::unique_ptr<ForgotPasswordChangeNotifier> notifier,
                         std::function<void()> onBack, QWidget *parent = nullptr);
    // Defined in the source file because the unique pointer needs the complete notifier type to
    // delete it, and here it is only declared.
    ~ForgotPasswordScreen() override;

    [[nodiscard]] ForgotPasswordChangeNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] RoundedTextFormField *emailField() const { return m_email; }
    [[nodiscard]] RoundedTovraButton *sendButton() const { return m_send; }

private:
    void render();
    void send();

    std::unique_ptr<ForgotPasswordChangeNotifier> m_notifier;
    // Child widgets of the page, deleted by Qt along with it; these pointers do not own them.
    RoundedTextFormField *m_email = nullptr;
    RoundedTovraButton *m_send = nullptr;
};

} // namespace tovra::authentication
