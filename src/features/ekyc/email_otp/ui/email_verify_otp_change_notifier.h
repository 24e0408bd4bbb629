#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "core/countdown.h"
#include "features/account/data/email_otp_models.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tovra::ekyc {

class SendEmailOtpUseCase;
class VerifyEmailOtpUseCase;

/// The part of the identity record the sheet shows.
struct EmailOtpIdentity
{
    QString email;
    bool emailVerified = false;
};

/// State holder of the e-mail code sheet: requests a code when built, counts down 120 s,
/// resends and verifies (or, embedded, hands the typed code to its page).
class EmailVerifyOtpChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    static constexpr int kCountdownSeconds = 120;

    struct Inputs
    {
        std::function<void(QString token)> onSuccess;
        std::optional<QString> uniqueKey;
        std::optional<QString> email;
        /// Set by an embedding page: no header, and the typed code goes out through
        /// `embeddedCodeEntered` in place of the verification; the request's action.
        bool embedded = false;
        std::optional<QString> embeddedAction;
    };

    struct Deps
    {
        std::shared_ptr<SendEmailOtpUseCase> sendEmailOtp;
        std::shared_ptr<VerifyEmailOtpUseCase> verifyEmailOtp;
        std::function<std::optional<EmailOtpIdentity>()> currentIdentity;
        /// Reads the identity record from the backend when none is held yet, so that the sheet
        /// names the address the code went to.
        std::function<QCoro::Task<EmailOtpIdentity>()> loadIdentity;
        // Through the navigation service.
        std::function<void(std::exception_ptr)> showException;
        std::function<void()> pop;
        std::function<void(QString message)> showSnackBar;
    };

    /// Starts the first code request.
    EmailVerifyOtpChangeNotifier(Deps deps, Inputs inputs, QObject *parent = nullptr);
    ~EmailVerifyOtpChangeNotifier() override;

    [[nodiscard]] bool isEmbedded() const { return m_inputs.embedded; }
    [[nodiscard]] QString title() const;
    /// The sheet's e-mail, else the identity record's once loaded.
    [[nodiscard]] QString shownEmail() const;
    [[nodiscard]] const QString &code() const { return m_code; }
    void setCode(const QString &code);
    [[nodiscard]] const std::optional<QString> &errorText() const { return m_errorText; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    /// "m:s" without leading zeros; none before a code was sent and after the count-down ended.
    [[nodiscard]] std::optional<QString> textTimer() const;
    [[nodiscard]] bool isDisabledButton() const;
    void setDisabledButton(bool disabled);

    /// Confirm: ignored while loading, expired or below six digits.
    void onCompleteTextField();
    void resendOtp();
    /// Embedded: the page rejected the handed code; `error` shows under the boxes.
    void rejectCode(const std::optional<QString> &error);

    void dispose() override;

Q_SIGNALS:
    void focusRequested();
    void embeddedCodeEntered(const QString &code);

private:
    [[nodiscard]] std::optional<account::RequestOtpParams> requestParams() const;
    void request();
    void onRequestSent(bool resend);
    void attachCodeListener();
    void verifyOtp(const QString &code);
    void onSuccessVerify(const QString &token);
    void onFailedVerify(std::exception_ptr error);
    void resetAfterFailure();
    [[nodiscard]] int wholeSecondsLeft() const { return m_countdown.secondsLeft(); }

    Deps m_deps;
    Inputs m_inputs;
    std::optional<EmailOtpIdentity> m_identity;
    QString m_code;
    SecondsCountdown m_countdown{kCountdownSeconds, [this] { notifyListeners(); }};
    TimerHandle m_focusTimer;
    std::optional<QString> m_errorText;
    bool m_loading = false;
    bool m_requesting = false;
    bool m_listening = false;
    bool m_disabledButton = true;
};

} // namespace tovra::ekyc
