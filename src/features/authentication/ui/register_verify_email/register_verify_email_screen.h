/*
 * Declares the page for checking the e-mail address at registration: it shows the state of a
 * notifier and passes the user's input to it. The accessors hand out the inner widgets, which stay
 * owned by the page.
 */
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tovra {
class BoxedCodeField;
class RoundedTovraButton;
class TovraAppBar;
} // namespace tovra

namespace tovra::authentication {

class RegisterVerifyEmailChangeNotifier;

/// The registration e-mail check over its state holder, which it owns and disposes.
class RegisterVerifyEmailScreen final : public QWidget
{
    Q_OBJECT

public:
    // The notifier must not be null: the constructor uses it at once and makes itself its parent.
    explicit RegisterVerifyEmailScreen(RegisterVerifyEmailChangeNotifier *notifier,
                                       QWidget *parent = nullptr);
    ~RegisterVerifyEmailScreen() override;

    [[nodiscard]] RegisterVerifyEmailChangeNotifier *notifier() const { return m_notifier; }
    [[nodiscard]] QLabel *timerLabel() const { return m_timer; }
    [[nodiscard]] RoundedTovraButton *confirmButton() const { return m_confirm; }
    [[nodiscard]] BoxedCodeField *codeField() const { return m_code; }
    [[nodiscard]] TovraAppBar *appBar() const { return m_appBar; }

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void refresh();

    // A QPointer, so it becomes null if the notifier is deleted before the page.
    QPointer<RegisterVerifyEmailChangeNotifier> m_notifier;
    TovraAppBar *m_appBar = nullptr;
    QLabel *m_email = nullptr;
    BoxedCodeField *m_code = nullptr;
    QLabel *m_error = nullptr;
    QLabel *m_timer = nullptr;
    QPushButton *m_resend = nullptr;
    RoundedTovraButton *m_confirm = nullptr;
};

} // namespace tovra::authentication
