#pragma once

#include "core/bases/core_injector.h"
#include "features/totp/data/totp_service_impl.h"
#include "features/totp/ui/notifier/totp_notifier.h"

#include <memory>

namespace tovra {
class Container;
class SecureStore;
} // namespace tovra

namespace tovra::totp {

class EmailOtpRequester;

/// The own container of this feature.
[[nodiscard]] Container &totpInjector();

/// What Smart OTP takes from the application; set at start-up before the service is first used.
struct TotpAppHooks
{
    std::shared_ptr<SecureStore> secureStore;
    TotpServiceEnvironment environment;
    TotpNotifier::EmailSource email;
    std::shared_ptr<EmailOtpRequester> emailOtp;
    /// The e-mail code entry shown inside "/totp/verify" (may be none).
    std::function<QWidget *()> emailSheet;
    /// The terms document's address.
    QString termsUrl;
    /// "Giao dịch ngay" after the routes were popped: `metOrder` tells whether the order
    /// confirmation was on the stack (otherwise the market tab opens).
    std::function<void(bool metOrder)> afterTradeNow;
    /// Whether a route of that name is on the navigation stack.
    std::function<bool(const QString &name)> hasRoute;
};
void configureTotp(TotpAppHooks hooks);
[[nodiscard]] const TotpAppHooks &totpAppHooks();

class TotpInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return totpInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::totp
