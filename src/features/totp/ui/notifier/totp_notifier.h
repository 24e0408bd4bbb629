#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/registry/per_request.h"
#include "features/totp/navigation/totp_navigator.h"

#include <functional>
#include <memory>

namespace tovra::totp {

class TotpService;

/// The PIN-setting page: the PIN typed twice, hashed while the confirmation is typed.
class TotpNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    /// The e-mail address of the user's identity record ("" when there is none).
    using EmailSource = std::function<QCoro::Task<QString>()>;

    TotpNotifier(std::shared_ptr<TotpNavigator> navigator, TotpService &service, EmailSource email,
                 QObject *parent = nullptr);

    [[nodiscard]] const QString &pinText() const { return m_pinText; }
    void setPinText(const QString &text);
    [[nodiscard]] bool isSettingActive() const { return m_pinText.size() == 6; }
    [[nodiscard]] bool isConfirmStep() const { return m_isConfirmStep; }
    [[nodiscard]] const std::optional<QString> &errorText() const { return m_errorText; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }

    [[nodiscard]] QCoro::Task<> confirm(bool isChangePassword);
    void toRules();
    void toSetting();

Q_SIGNALS:
    void shakeRequested();
    void pinCleared();

private:
    void startHashing();

    std::shared_ptr<TotpNavigator> m_navigator;
    TotpService &m_service;
    EmailSource m_email;
    QString m_pinText;
    bool m_isConfirmStep = false;
    std::optional<QString> m_firstPinCode;
    std::optional<QString> m_errorText;
    // The first PIN's hash with the PIN it belongs to.
    std::optional<std::pair<QString, QString>> m_firstPinHash;
    bool m_isLoading = false;
};

PerRequest registryKind(const TotpNotifier *);

} // namespace tovra::totp
