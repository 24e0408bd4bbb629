#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "core/countdown.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class NavigationServiceType;
class PhoneVerification;
} // namespace tovra

namespace tovra::ekyc {

class EkycUpdateUserBackendUseCase;
class VerifyPhoneNavigator;

/// State of the code page: sends the SMS when built, counts down 120 s, resends, and links the
/// verified number to the account. Only then is the number written to the identity record.
class VerifyPhoneCodeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    static constexpr int kCountdownSeconds = 120;

    struct Deps
    {
        PhoneVerification &phone;
        std::shared_ptr<EkycUpdateUserBackendUseCase> updateUserBackend;
        VerifyPhoneNavigator &navigator;
        NavigationServiceType &navigation;
    };

    /// Starts the count-down and the first send.
    VerifyPhoneCodeNotifier(Deps deps, QString phoneNumber, QObject *parent = nullptr);
    ~VerifyPhoneCodeNotifier() override;

    [[nodiscard]] const QString &phoneNumber() const { return m_phoneNumber; }
    [[nodiscard]] const QString &code() const { return m_code; }
    void setCode(const QString &code);
    [[nodiscard]] const std::optional<QString> &errorText() const { return m_errorText; }
    /// "m:s" without leading zeros; none once the count-down has ended.
    [[nodiscard]] std::optional<QString> textTimer() const;
    [[nodiscard]] bool isDisabledButton() const;
    void setDisabledButton(bool disabled);
    [[nodiscard]] bool hasVerificationId() const { return m_verificationId.has_value(); }
    [[nodiscard]] bool isSending() const { return m_sending; }

    /// Confirm and the keyboard's done action; `completion` runs after the screen closed.
    void onSubmit(std::function<void()> completion);
    void resendSms();

    void dispose() override;

Q_SIGNALS:
    void focusRequested();
    void unfocusRequested();

private:
    void sendSmsCode(std::function<void(bool sent)> onDone);
    void onSendFailed(std::exception_ptr error, const std::function<void(bool)> &onDone);
    [[nodiscard]] QCoro::Task<> linkCredential(std::function<void()> completion);
    void onLinkFailed(std::exception_ptr error);
    void clearCodeSoon();

    Deps m_deps;
    QString m_phoneNumber;
    QString m_code;
    SecondsCountdown m_countdown{kCountdownSeconds, [this] { notifyListeners(); }};
    TimerHandle m_focusTimer;
    TimerHandle m_clearTimer;
    std::optional<QString> m_errorText;
    bool m_disabledButton = true;
    std::optional<QString> m_verificationId;
    std::optional<int> m_resendToken;
    bool m_sending = false;
    bool m_linking = false;
    /// The number is linked to the account but not yet saved: a retry only saves.
    bool m_linked = false;
};

} // namespace tovra::ekyc
