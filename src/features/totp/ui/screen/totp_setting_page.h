/*
 * Declares the page that owns the PIN notifier and the widgets showing its state. The heading,
 * input and notifier can be read from outside, while redrawing stays private.
 */
#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace tovra {
class OtpInputView;
class ActivityIndicator;
} // namespace tovra

namespace tovra::totp {

class TotpNotifier;

/// "/totp/setting": the new PIN typed twice.
class TotpSettingPage final : public QWidget
{
    Q_OBJECT

public:
    TotpSettingPage(bool isChangePassword, std::unique_ptr<TotpNotifier> model,
                    std::function<void()> onBack, QWidget *parent = nullptr);
    ~TotpSettingPage() override;

    // Dereferences without a check, so the page must be constructed with a non-null model.
    [[nodiscard]] TotpNotifier &model() const { return *m_model; }
    [[nodiscard]] OtpInputView *input() const { return m_input; }
    [[nodiscard]] QString headingText() const;

private:
    void rebuild();

    bool m_isChangePassword;
    std::unique_ptr<TotpNotifier> m_model;
    QLabel *m_heading = nullptr;
    OtpInputView *m_input = nullptr;
    ActivityIndicator *m_loading = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace tovra::totp
