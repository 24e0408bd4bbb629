#pragma once

#include <memory>

class QWidget;

namespace tovra::totp {

class TotpNavigator;
class TotpService;

// The four Smart OTP dialogs; each button pops the dialog before its action runs.
[[nodiscard]] QWidget *makeOtpBlock(std::shared_ptr<TotpNavigator> navigator, TotpService &service);
[[nodiscard]] QWidget *makeTotpAnotherRegister(std::shared_ptr<TotpNavigator> navigator,
                                               TotpService &service);
[[nodiscard]] QWidget *makeTotpNotSetting(std::shared_ptr<TotpNavigator> navigator);
[[nodiscard]] QWidget *makeForgotPinCode(std::shared_ptr<TotpNavigator> navigator,
                                         TotpService &service);

} // namespace tovra::totp
