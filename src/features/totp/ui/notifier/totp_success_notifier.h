#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/totp/navigation/totp_navigator.h"

#include <memory>

namespace tovra::totp {

class TotpBlockUseCase;
class TotpService;
class TotpVerifyPinUseCase;

/// The PIN check before a code is shown, the management page or a PIN change. Five wrong PINs
/// in a row lock Smart OTP; the count survives restarts through the service.
class TotpSuccessNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    static constexpr int kPinLength = 6;

    TotpSuccessNotifier(std::shared_ptr<TotpNavigator> navigator, TotpService &service,
                        std::shared_ptr<TotpVerifyPinUseCase> verifyPin,
                        std::shared_ptr<TotpBlockUseCase> block, QObject *parent = nullptr);

    [[nodiscard]] const QString &pinText() const { return m_pinText; }
    void setPinText(const QString &text);
    [[nodiscard]] bool isSettingActive() const { return m_pinText.size() == kPinLength; }
    [[nodiscard]] const std::optional<QString> &errorText() const { return m_errorText; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }

    /// Checks the typed PIN locally (hash against the stored hash), then with the backend.
    [[nodiscard]] QCoro::Task<> validPinCode(std::optional<TokenCompletion> completion,
                                             bool isChangePassword);

Q_SIGNALS:
    void shakeRequested();
    void focusCleared();
    void pinCleared();

private:
    void wrongPin();

    std::shared_ptr<TotpNavigator> m_navigator;
    TotpService &m_service;
    std::shared_ptr<TotpVerifyPinUseCase> m_verifyPin;
    std::shared_ptr<TotpBlockUseCase> m_block;
    QString m_pinText;
    std::optional<QString> m_errorText;
    bool m_isLoading = false;
};

} // namespace tovra::totp
