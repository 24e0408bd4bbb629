/*
 * Declares the page on which the SMS code is typed: a widget that mirrors its state holder through
 * refresh() and sends the user's input back to it. The accessors lend out objects that stay owned
 * by the page.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace tovra {
class BoxedCodeField;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::ekyc {

class VerifyPhoneCodeNotifier;

/// Second page: the SMS code. Owns and disposes its state holder (which cancels the timer).
class VerifyPhoneCodeView final : public QWidget
{
    Q_OBJECT

public:
    // `notifier` must not be null and is taken over as a child of the page; `completion` is kept
    // and goes along with each submit.
    VerifyPhoneCodeView(VerifyPhoneCodeNotifier *notifier, std::function<void()> completion,
                        QWidget *parent = nullptr);
    ~VerifyPhoneCodeView() override;

    [[nodiscard]] VerifyPhoneCodeNotifier *notifier() const { return m_notifier; }
    [[nodiscard]] BoxedCodeField *codeField() const { return m_codeField; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] QLabel *timerLabel() const { return m_timer; }
    [[nodiscard]] QPushButton *resendButton() const { return m_resend; }
    [[nodiscard]] RoundedTovraButton *confirmButton() const { return m_confirm; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void refresh();
    void submit();

    // Turns null if the holder is deleted before the page, so the handlers and the destructor test
    // it before use.
    QPointer<VerifyPhoneCodeNotifier> m_notifier;
    std::function<void()> m_completion;
    QLabel *m_subtitle = nullptr;
    BoxedCodeField *m_codeField = nullptr;
    QLabel *m_error = nullptr;
    QLabel *m_timer = nullptr;
    QPushButton *m_resend = nullptr;
    RoundedTovraButton *m_confirm = nullptr;
};

} // namespace tovra::ekyc
