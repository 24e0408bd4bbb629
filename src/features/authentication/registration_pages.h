#pragma once

#include "features/authentication/ui/register/register_change_notifier.h"
#include "features/authentication/ui/register_referral/register_referral_change_notifier.h"
#include "features/authentication/ui/register_verify_email/register_verify_email_change_notifier.h"

namespace tovra {
class RouteTable;
namespace account {
struct UserInfoV2;
}
} // namespace tovra

namespace tovra::authentication {

/// Installs the pages of "/register", "/register/verify_email" and "/register_referral".
void registerRegistrationPages(RouteTable &table);

// The state holders' services as the pages take them from the registries.
[[nodiscard]] RegisterChangeNotifier::Deps makeRegisterDeps();
[[nodiscard]] RegisterVerifyEmailChangeNotifier::Deps makeRegisterVerifyEmailDeps();
[[nodiscard]] RegisterReferralChangeNotifier::Deps makeRegisterReferralDeps();

// The identity-area requests behind those services.
[[nodiscard]] QCoro::Task<> registrationLoadUserBackend();
[[nodiscard]] QCoro::Task<account::UserInfoV2> registrationUserInfo();
[[nodiscard]] QCoro::Task<> registrationCreateUserDocument();
[[nodiscard]] QCoro::Task<account::RequestOTPResponse> registrationSendEmailOtp();
[[nodiscard]] QCoro::Task<> registrationChangeEmail(QString email);

} // namespace tovra::authentication
