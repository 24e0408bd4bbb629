/*
 * Declares the referral-code step, a widget that passes typing and taps to its notifier and
 * refreshes the confirm button on each change.
 */
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::authentication {

class RegisterReferralChangeNotifier;

/// The referral-code step over its state holder, which it owns and disposes.
class RegisterReferralScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit RegisterReferralScreen(RegisterReferralChangeNotifier *notifier,
                                    QWidget *parent = nullptr);
    ~RegisterReferralScreen() override;

    [[nodiscard]] QLineEdit *codeField() const { return m_field; }
    [[nodiscard]] QPushButton *skipButton() const { return m_skip; }
    [[nodiscard]] RoundedTovraButton *confirmButton() const { return m_confirm; }

private:
    void refresh();

    // Goes null if the notifier is destroyed first, which the handlers, refresh() and the
    // destructor check for.
    QPointer<RegisterReferralChangeNotifier> m_notifier;
    // Set in the constructor and freed by Qt as children of the screen.
    QLineEdit *m_field = nullptr;
    QPushButton *m_skip = nullptr;
    RoundedTovraButton *m_confirm = nullptr;
};

} // namespace tovra::authentication
