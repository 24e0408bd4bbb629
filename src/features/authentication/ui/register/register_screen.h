/*
 * Declares the registration page widget, which drives a notifier it takes over and keeps its
 * register button in step with that notifier's state.
 */
#pragma once

#include <QPointer>
#include <QWidget>

namespace tovra {
class RoundedTextFormField;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::authentication {

class RegisterChangeNotifier;
class RegisterTextFormField;

/// The registration page over its state holder, which it owns and disposes.
class RegisterScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit RegisterScreen(RegisterChangeNotifier *notifier, QWidget *parent = nullptr);
    ~RegisterScreen() override;

    [[nodiscard]] RegisterChangeNotifier *notifier() const { return m_notifier; }
    [[nodiscard]] RegisterTextFormField *fields() const { return m_fields; }
    [[nodiscard]] RoundedTovraButton *registerButton() const { return m_register; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void refresh();

    // Becomes null when the notifier is destroyed, so callers of notifier() must be ready for
    // null.
    QPointer<RegisterChangeNotifier> m_notifier;
    // Both widgets are created with a parent that frees them; the class never deletes them itself.
    RegisterTextFormField *m_fields = nullptr;
    RoundedTovraButton *m_register = nullptr;
};

} // namespace tovra::authentication
