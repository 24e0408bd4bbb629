#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/totp/navigation/totp_navigator.h"

#include <functional>
#include <memory>

namespace tovra::totp {

class EmailOtpRequester;
class TotpRegisterUseCase;
class TotpService;
class TotpVerifyUseCase;

/// The last step of an enrolment or PIN change: the e-mail code registers this device, the
/// secret is stored and the first code proves it.
class EmailConfirmTotpNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Dependencies
    {
        std::shared_ptr<TotpNavigator> navigator;
        TotpService *service = nullptr;
        std::shared_ptr<TotpRegisterUseCase> registerDevice;
        std::shared_ptr<TotpVerifyUseCase> verify;
        std::shared_ptr<EmailOtpRequester> emailOtp;
        /// Builds the success page (the navigation service takes it).
        std::function<QWidget *(bool isChangePassword)> successPage;
    };

    EmailConfirmTotpNotifier(Dependencies dependencies, EmailConfirmTotpArguments arguments,
                             QObject *parent = nullptr);

    /// True when the enrolment completed; false when the user left or it failed (the
    /// failure is shown).
    [[nodiscard]] QCoro::Task<bool> enrol();

private:
    void complete();
    void failFirstCheck(std::exception_ptr error);

    Dependencies m_deps;
    EmailConfirmTotpArguments m_arguments;
};

} // namespace tovra::totp
