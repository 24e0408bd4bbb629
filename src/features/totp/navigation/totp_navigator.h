#pragma once

#include "core/bases/core_navigator.h"
#include "core/registry/per_request.h"
#include "features/totp/domain/smart_otp_status.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::totp {

/// Receives the backend's transaction token after a confirmed code.
using TokenCompletion = std::function<void(QString token)>;

/// Argument of "/totp/confirm".
struct TotpConfirmArguments
{
    std::optional<TokenCompletion> completion;
    bool isChangePassword = false;
};

/// Argument of "/totp/code_detail".
struct TotpCodeArguments
{
    std::optional<TokenCompletion> completion;
};

/// Argument of "/totp/verify".
struct EmailConfirmTotpArguments
{
    QString pinHash;
    QString email;
    bool isChangePassword = false;
};

/// The entry of other features into Smart OTP.
class TotpNavigator : public CoreNavigator<TokenCompletion>
{
public:
    /// Routes by the service's status: PIN page, introduction, or one of the dialogs.
    void start(std::optional<TokenCompletion> completion = {}) override = 0;
    virtual void toOtpMethod(OtpMethodType current,
                             std::function<void(OtpMethodType)> onChoice) = 0;
    virtual void showBlockDialog() = 0;
    virtual void showAnotherResDialog() = 0;
    virtual void showDialogNotSetting() = 0;
    virtual void toConfirmOtp(std::optional<TokenCompletion> completion,
                              bool isChangePassword = false) = 0;
    virtual void toTotpCode(std::optional<TokenCompletion> completion) = 0;
    virtual void toTotpManage() = 0;
    virtual void toSetting(bool isChangePassword = false) = 0;
    virtual void toRules(bool isConfirm = true) = 0;
    virtual void toVerifyOtp(QString pinHash, QString email, bool isChangePassword) = 0;
    /// Pops to the order confirmation page or the main tab bar.
    virtual void toBackHome() = 0;
    [[nodiscard]] virtual NavigationServiceType &navigationService() = 0;
};

PerRequest registryKind(const TotpNavigator *);

} // namespace tovra::totp
