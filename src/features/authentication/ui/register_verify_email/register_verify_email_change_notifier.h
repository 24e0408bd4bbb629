#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "features/account/data/request_otp_response.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::authentication {

class AuthenticationUserRepository;
class RegisterVerifyEmailNavigator;

/// State holder of the registration e-mail check: asks for a code, counts down to its expiry,
/// resends, verifies, and replaces the address.
class RegisterVerifyEmailChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    static constexpr int kCodeLength = 6;

    struct Deps
    {
        std::shared_ptr<AuthenticationUserRepository> repository;
        /// Reloads the identity record after the address was verified.
        std::function<QCoro::Task<>()> loadUserBackend;
        /// Asks the backend to send a code to the account's address.
        std::function<QCoro::Task<account::RequestOTPResponse>()> sendEmailOtp;
        std::function<QCoro::Task<>(QString email)> changeEmail;
        RegisterVerifyEmailNavigator *navigator = nullptr;
        NavigationServiceType *navigation = nullptr;
        /// The signed-in user's address, read once.
        QString identityEmail;
        /// Opens the change-of-address sheet whose confirm action is given.
        std::function<void(std::function<void(QString)> onConfirm)> openChangeEmailSheet;
    };

    /// Schedules the first code request for the next turn.
    explicit RegisterVerifyEmailChangeNotifier(Deps deps, QObject *parent = nullptr);
    ~RegisterVerifyEmailChangeNotifier() override;

    [[nodiscard]] NavigationServiceType *navigation() const { return m_deps.navigation; }
    [[nodiscard]] const QString &code() const { return m_code; }
    void setCode(const QString &code);
    [[nodiscard]] const std::optional<QString> &errorText() const { return m_errorText; }
    /// The code answer's address once a code was sent, else the signed-in user's.
    [[nodiscard]] QString shownEmail() const;
    /// "m:ss" of the time left in whole minutes; none once the countdown has ended.
    [[nodiscard]] std::optional<QString> textTimer() const;
    [[nodiscard]] bool isDisabledButton() const;
    void setDisabledButton(bool disabled);
    [[nodiscard]] bool isResending() const { return m_resending; }
    [[nodiscard]] int wholeSecondsLeft() const { return int(m_timeLeftMs / 1000); }

    void resendOtp();
    void onConfirm();
    void showChangeEmailBottomSheet();
    void dispose() override;

Q_SIGNALS:
    void focusRequested();
    void unfocusRequested();

private:
    void requestOtp();
    void setTimeLeftDuration(const QDateTime &expiry);
    void startTimer();
    void verifyOtp(const QString &code);
    void onComplete(QString result);
    [[nodiscard]] QCoro::Task<> completeTask();
    void onFailedVerify(std::exception_ptr error);
    void requestChangeEmail(QString email);

    Deps m_deps;
    QString m_code;
    TimerHandle m_timer;
    bool m_hasTimer = false;
    TimerHandle m_startRequest;
    TimerHandle m_clearCode;
    qint64 m_timeLeftMs = 0;
    std::optional<QString> m_errorText;
    bool m_disabledButton = true;
    std::optional<account::RequestOTPResponse> m_answer;
    bool m_resending = false;
    bool m_loadingShown = false;
};

} // namespace tovra::authentication
