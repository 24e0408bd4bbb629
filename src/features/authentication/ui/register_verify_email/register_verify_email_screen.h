#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tovra {
class OtpInputView;
class RoundedTovraButton;
} // namespace tovra
namespace tovra::authentication {

class RegisterVerifyEmailChangeNotifier;

/// The registration e-mail check over its state holder, which it owns and disposes.
class RegisterVerifyEmailScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit RegisterVerifyEmailScreen(RegisterVerifyEmailChangeNotifier *notifier,
                                       QWidget *parent = nullptr);
    ~RegisterVerifyEmailScreen() override;

    [[nodiscard]] RegisterVerifyEmailChangeNotifier *notifier() const { return m_notifier; }
    [[nodiscard]] QLabel *timerLabel() const { return m_timer; }
    [[nodiscard]] RoundedTovraButton *confirmButton() const { return m_confirm; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void refresh();

    QPointer<RegisterVerifyEmailChangeNotifier> m_notifier;
    QLabel *m_email = nullptr;
    OtpInputView *m_code = nullptr;
    QLabel *m_error = nullptr;
    QLabel *m_timer = nullptr;
    QPushButton *m_resend = nullptr;
    RoundedTovraButton *m_confirm = nullptr;
};

} // namespace tovra::authentication
