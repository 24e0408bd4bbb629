/*
 * Replaces the collaborators of the TOTP service and notifiers with in-memory ones that need no
 * backend and no real pages. Some give an answer the test sets beforehand, others note what they
 * were asked, and several do both. The use-case fakes hand their base a null API and override
 * call(), so the answer comes from the fake itself. Tests keep a shared pointer to a fake and read
 * its public fields after the code under test has run.
 */
#pragma once

#include "features/totp/data/totp_storage.h"
#include "features/totp/domain/email_otp_requester.h"
#include "features/totp/domain/totp_use_cases.h"
#include "features/totp/navigation/totp_navigator.h"
#include "support/recording_navigation.h"

#include <QStringList>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>

namespace tovra::totp::test {

using RecordingNavigation = ::tovra::test::RecordingNavigation;

/// Records the navigator's operations by name.
class RecordingNavigator final : public TotpNavigator
{
public:
    // Keeps a reference, so the RecordingNavigation must outlive this object.
    explicit RecordingNavigator(RecordingNavigation &navigation) : m_navigation(navigation) {}

    QStringList calls;
    std::optional<TokenCompletion> lastCompletion;

    void start(std::optional<TokenCompletion> completion = {}) override
    {
        calls << QStringLiteral("start");
        lastCompletion = std::move(completion);
    }
    // The callback is dropped, so a test that gets here sees the call but no method is ever
    // chosen.
    void toOtpMethod(OtpMethodType, std::function<void(OtpMethodType)>) override
    {
        calls << QStringLiteral("toOtpMethod");
    }
    void showBlockDialog() override { calls << QStringLiteral("showBlockDialog"); }
    void showAnotherResDialog() override { calls << QStringLiteral("showAnotherResDialog"); }
    void showDialogNotSetting() override { calls << QStringLiteral("showDialogNotSetting"); }
    void toConfirmOtp(std::optional<TokenCompletion> completion,
                      bool isChangePassword = false) override
    {
        // The flag is written as a number, so a PIN change is recorded as "toConfirmOtp 1" and the
        // default as "toConfirmOtp 0".
        calls << QStringLiteral("toConfirmOtp %1").arg(isChangePassword);
        lastCompletion = std::move(completion);
    }
    void toTotpCode(std::optional<TokenCompletion> completion) override
    {
        calls << QStringLiteral("toTotpCode");
        lastCompletion = std::move(completion);
    }
    void toTotpManage() override { calls << QStringLiteral("toTotpManage"); }
    void toSetting(bool isChangePassword = false) override
    {
        calls << QStringLiteral("toSetting %1").arg(isChangePassword);
    }
    void toRules(bool isConfirm = true) override
    {
        calls << QStringLiteral("toRules %1").arg(isConfirm);
    }
    void toVerifyOtp(QString pinHash, QString email, bool isChangePassword) override
    {
        calls << QStringLiteral("toVerifyOtp");
        verifyArguments = EmailConfirmTotpArguments{pinHash, email, isChangePassword};
    }
    void toBackHome() override { calls << QStringLiteral("toBackHome"); }
    // Operations made directly on the service, such as pop, land in its own list and not in calls.
    // The order between the two lists is therefore not recorded.
    NavigationServiceType &navigationService() override { return m_navigation; }

    // Stays empty until toVerifyOtp() runs, which lets a test prove that the e-mail step was not
    // reached.
    std::optional<EmailConfirmTotpArguments> verifyArguments;

private:
    RecordingNavigation &m_navigation;
};

/// The Smart OTP entries in memory.
class MemoryTotpStorage final : public TotpStorage
{
public:
    QMap<QString, QString> values;

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // A missing key gives nullopt, which keeps it apart from a key stored with an empty value.
        if (!values.contains(key))
            co_return std::nullopt;
        co_return values.value(key);
    }
    void write(const QString &key, const QString &value) override { values.insert(key, value); }
};

/// A registration check with a fixed answer.
class FixedCheckRegistration final : public CheckRegistrationUseCase
{
public:
    FixedCheckRegistration() : CheckRegistrationUseCase(nullptr) {}
    TotpResponse answer;
    QCoro::Task<TotpResponse> call(QString) override { co_return answer; }
};

/// A PIN check with a scripted answer; records what was sent.
class ScriptedVerifyPin final : public TotpVerifyPinUseCase
{
public:
    ScriptedVerifyPin() : TotpVerifyPinUseCase(nullptr) {}
    bool answer = true;
    QStringList sent;
    QCoro::Task<bool> call(QString pinHash) override
    {
        // Noted before answering, so refused hashes are listed too.
        sent << pinHash;
        co_return answer;
    }
};

class CountingBlock final : public TotpBlockUseCase
{
public:
    CountingBlock() : TotpBlockUseCase(nullptr) {}
    int calls = 0;
    QCoro::Task<> call() override
    {
        ++calls;
        co_return;
    }
};

/// Hands out prepared e-mail codes; records the inline errors it was asked to show.
class QueuedEmailOtp final : public EmailOtpRequester
{
public:
    std::deque<QString> codes;
    QList<std::optional<QString>> errors;
    // Optional; when set it supplies the first code only, and later requests use the queue.
    std::function<QCoro::Task<std::optional<QString>>(QString email)> source;

    QCoro::Task<std::optional<QString>> enteredCode(QString email, QString action,
                                                    std::optional<QString> error) override
    {
        actions << action;
        errors << error;
        // The error was appended just above, so a size of 1 means this is the first request.
        if (source && errors.size() == 1)
            co_return co_await source(email);
        // An exhausted queue answers with no code instead of waiting for one.
        if (codes.empty())
            co_return std::nullopt;
        const QString code = codes.front();
        codes.pop_front();
        co_return code;
    }
    QStringList actions;
};

} // namespace tovra::totp::test
