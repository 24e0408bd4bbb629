/*
 * Declares the sheet's widget: a notifier passed in from outside and raw pointers to the header,
 * labels, boxes and buttons, which start null. The accessors hand out those same pointers, so
 * callers work on the live widgets and must not delete them.
 */
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tovra {
class BoxedCodeField;
class BottomSheetAppBar;
class PlatformLoadingIndicator;
} // namespace tovra

namespace tovra::ekyc {

class EmailVerifyOtpChangeNotifier;

/// The e-mail code sheet over its state holder, which it owns and disposes.
class EmailVerifyOtpBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    explicit EmailVerifyOtpBottomSheet(EmailVerifyOtpChangeNotifier *notifier,
                                       QWidget *parent = nullptr);
    ~EmailVerifyOtpBottomSheet() override;

    [[nodiscard]] EmailVerifyOtpChangeNotifier *notifier() const { return m_notifier; }
    [[nodiscard]] BoxedCodeField *codeField() const { return m_codeField; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] QLabel *timerLabel() const { return m_timer; }
    [[nodiscard]] QPushButton *resendButton() const { return m_resend; }
    [[nodiscard]] QPushButton *confirmButton() const { return m_confirm; }
    /// The header's title; empty when embedded.
    [[nodiscard]] QString title() const;

private:
    // Takes no arguments, so whatever it shows has to come from the notifier's state and the
    // widget pointers below.
    void refresh();
    void rebuildHeader();

    // The QPointer turns null by itself when the notifier is deleted elsewhere, so notifier() can
    // return null late in the sheet's life.
    QPointer<EmailVerifyOtpChangeNotifier> m_notifier;
    BottomSheetAppBar *m_header = nullptr;
    QString m_headerTitle;
    QLabel *m_description = nullptr;
    BoxedCodeField *m_codeField = nullptr;
    PlatformLoadingIndicator *m_loading = nullptr;
    QLabel *m_error = nullptr;
    QLabel *m_timer = nullptr;
    QPushButton *m_resend = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace tovra::ekyc
