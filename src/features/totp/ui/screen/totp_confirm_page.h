/*
 * Declares the page widget that holds the PIN input, a loading indicator and the error and note
 * labels, and that owns the model behind them. Outside code reaches the model and the input
 * through the accessors.
 */
#pragma once

#include "features/totp/navigation/totp_navigator.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace tovra {
class OtpInputView;
class ActivityIndicator;
} // namespace tovra

namespace tovra::totp {

class TotpSuccessNotifier;

/// "/totp/confirm": the Smart OTP PIN before a code, the management page or a PIN change.
class TotpConfirmPage final : public QWidget
{
    Q_OBJECT

public:
    TotpConfirmPage(TotpConfirmArguments arguments, std::unique_ptr<TotpSuccessNotifier> model,
                    std::function<void()> onBack, std::function<void()> onForgotPin,
                    QWidget *parent = nullptr);
    // Defined out of line because TotpSuccessNotifier is only forward-declared here, and
    // unique_ptr needs the complete type to delete it.
    ~TotpConfirmPage() override;

    [[nodiscard]] TotpSuccessNotifier &model() const { return *m_model; }
    [[nodiscard]] OtpInputView *input() const { return m_input; }

private:
    void rebuild();

    TotpConfirmArguments m_arguments;
    std::unique_ptr<TotpSuccessNotifier> m_model;
    OtpInputView *m_input = nullptr;
    ActivityIndicator *m_loading = nullptr;
    QLabel *m_error = nullptr;
    QLabel *m_note = nullptr;
};

} // namespace tovra::totp
