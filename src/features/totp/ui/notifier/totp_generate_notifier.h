#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "core/registry/per_request.h"
#include "features/totp/navigation/totp_navigator.h"

#include <memory>

namespace tovra::totp {

class TotpService;
class TotpVerifyUseCase;

/// The code page: the current code, the seconds left in its 30-second step, and the check that
/// turns the code into the caller's transaction token.
class TotpGenerateNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    static constexpr int kStepSeconds = 30;

    TotpGenerateNotifier(std::shared_ptr<TotpNavigator> navigator, TotpService &service,
                         std::shared_ptr<TotpVerifyUseCase> verify, QObject *parent = nullptr);

    void start();
    /// "ddd  ddd"
    [[nodiscard]] QString code() const;
    [[nodiscard]] const QString &rawCode() const { return m_code; }
    [[nodiscard]] int remainingSeconds() const { return m_remainingSeconds; }
    [[nodiscard]] double percent() const { return m_percent; }
    [[nodiscard]] int animationSeconds() const { return m_animationSeconds; }
    [[nodiscard]] bool isRefreshed() const { return m_isRefreshed; }

    /// Sends the current code; the completion receives the token. Errors open the exception dialog.
    [[nodiscard]] QCoro::Task<> verifySmartOtp(std::optional<TokenCompletion> completion);
    void resetTimer();
    void dispose() override;

private:
    void getCurrentTime();
    void genCode();
    void countDown();
    void tick();

    std::shared_ptr<TotpNavigator> m_navigator;
    TotpService &m_service;
    std::shared_ptr<TotpVerifyUseCase> m_verify;
    std::optional<TimerHandle> m_timer;
    int m_remainingSeconds = 0;
    double m_percent = 0;
    int m_animationSeconds = 0;
    bool m_isRefreshed = true;
    QString m_code;
};

PerRequest registryKind(const TotpGenerateNotifier *);

} // namespace tovra::totp
