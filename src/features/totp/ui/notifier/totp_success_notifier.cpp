/*
 * Checks a typed PIN in two stages, first against the stored hash and then with the backend, and
 * opens the page the caller asked for. A refusal or an exception in either stage leads to
 * wrongPin(), which lowers the attempt count kept in the service or, when none is left, locks
 * Smart OTP.
 */
#include "features/totp/ui/notifier/totp_success_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/domain/totp_use_cases.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::totp {

TotpSuccessNotifier::TotpSuccessNotifier(std::shared_ptr<TotpNavigator> navigator,
                                         TotpService &service,
                                         std::shared_ptr<TotpVerifyPinUseCase> verifyPin,
                                         std::shared_ptr<TotpBlockUseCase> block, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(std::move(navigator))
    , m_service(service)
    , m_verifyPin(std::move(verifyPin))
    , m_block(std::move(block))
{}

void TotpSuccessNotifier::setPinText(const QString &text)
{
    m_pinText = text;
    notifyListeners();
}

QCoro::Task<> TotpSuccessNotifier::validPinCode(std::optional<TokenCompletion> completion,
                                                bool isChangePassword)
{
    QPointer<TotpSuccessNotifier> self(this);
    m_isLoading = true;
    notifyListeners();

    bool accepted = false;
    // Copied because the text may change while the checks are suspended.
    const QString typed = m_pinText;
    bool matches = false;
    try {
        matches = co_await m_service.matchesStoredPin(typed);
    } catch (...) {
        matches = false;
    }
    if (!self)
        co_return;
    if (matches) {
        try {
            accepted = co_await m_verifyPin->call(m_service.pinHash().value_or(QString()));
        } catch (...) {
            accepted = false;
        }
        if (!self)
            co_return;
    }

    if (accepted) {
        m_errorText.reset();
        // Restoring the full count means that only wrong PINs in a row add up.
        m_service.setRemainingAttempts(TotpService::kMaxRemainingAttempts);
        // The PIN page is popped first, so that it doesn't stay beneath the next one. A PIN change
        // takes precedence over a completion.
        m_navigator->navigationService().pop();
        if (isChangePassword)
            m_navigator->toSetting(true);
        else if (!completion)
            m_navigator->toTotpManage();
        else
            m_navigator->toTotpCode(std::move(completion));
    } else {
        wrongPin();
    }

    m_isLoading = false;
    m_pinText.clear();
    Q_EMIT pinCleared();
    notifyListeners();
}

void TotpSuccessNotifier::wrongPin()
{
    const int remaining = m_service.remainingAttempts();
    if (remaining > 0) {
        // The message shows the count before it is lowered: at 1 the user reads 1, 0 is stored,
        // and the next wrong PIN takes the lock path below.
        m_errorText = i18n(QStringLiteral("totp_wrong_pin"),
                           {{QStringLiteral("remaining"), QString::number(remaining)}});
        m_service.setRemainingAttempts(remaining - 1);
        Q_EMIT shakeRequested();
        return;
    }
    // Launched rather than awaited, so the local lock doesn't wait for the answer.
    launch(this, m_block->call());
    Q_EMIT focusCleared();
    m_navigator->toBackHome();
    m_navigator->showBlockDialog();
    m_service.setStatus(SmartOtpStatus::block);
    m_service.totpBlock();
}

} // namespace tovra::totp
