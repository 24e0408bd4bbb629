/*
 * Takes the PIN twice through the same confirm() method, with m_isConfirmStep choosing the half
 * that runs. The first call remembers the PIN and starts hashing it; the second compares, hands
 * the hash to the service and opens the e-mail step.
 */
#include "features/totp/ui/notifier/totp_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/ui/totp_tracking.h"

#include <QPointer>

namespace tovra::totp {

TotpNotifier::TotpNotifier(std::shared_ptr<TotpNavigator> navigator, TotpService &service,
                           EmailSource email, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(std::move(navigator))
    , m_service(service)
    , m_email(std::move(email))
{}

void TotpNotifier::setPinText(const QString &text)
{
    m_pinText = text;
    notifyListeners();
}

void TotpNotifier::toRules()
{
    m_navigator->toRules(true);
}
void TotpNotifier::toSetting()
{
    m_navigator->toSetting(false);
}

void TotpNotifier::startHashing()
{
    const QString pin = *m_firstPinCode;
    runFuture<QString>(m_service.hashPinCode(pin), [this, pin](QString hash) {
        // A hash that arrives after the first PIN has changed is dropped.
        if (m_firstPinCode == pin)
            m_firstPinHash = std::pair{pin, hash};
    });
}

QCoro::Task<> TotpNotifier::confirm(bool isChangePassword)
{
    QPointer<TotpNotifier> self(this);
    const QString typed = m_pinText;
    if (!m_isConfirmStep) {
        TotpTracking::trackingTotpConfirmPinCodeScreen();
        m_firstPinCode = typed;
        m_isConfirmStep = true;
        m_pinText.clear();
        Q_EMIT pinCleared();
        startHashing();
        notifyListeners();
        co_return;
    }
    // After a mismatch the first PIN and the confirm step stay as they are, so only the second
    // entry is repeated.
    if (!m_firstPinCode || m_firstPinCode->isEmpty() || typed != *m_firstPinCode) {
        m_errorText = i18n(QStringLiteral("totp_pin_mismatch"));
        m_pinText.clear();
        Q_EMIT pinCleared();
        Q_EMIT shakeRequested();
        notifyListeners();
        co_return;
    }
    m_errorText.reset();
    m_isLoading = true;
    notifyListeners();
    QString hash;
    // The early hash is used only if it has arrived and belongs to this PIN; otherwise the PIN is
    // hashed now and the user waits for it.
    if (m_firstPinHash && m_firstPinHash->first == typed)
        hash = m_firstPinHash->second;
    else
        hash = co_await m_service.hashPinCode(typed);
    if (!self)
        co_return;
    // Only the hash is ever kept; a PIN change keeps it pending until the e-mail step succeeds.
    if (isChangePassword)
        m_service.setPendingPinHash(hash);
    else
        m_service.saveHashPin(hash);
    QString email;
    if (m_email)
        email = co_await m_email();
    if (!self)
        co_return;
    m_navigator->toVerifyOtp(hash, email, isChangePassword);
    m_isLoading = false;
    m_pinText.clear();
    // Back to the first step, so that a user who returns to the page starts with a new entry.
    m_isConfirmStep = false;
    Q_EMIT pinCleared();
    notifyListeners();
}

} // namespace tovra::totp
