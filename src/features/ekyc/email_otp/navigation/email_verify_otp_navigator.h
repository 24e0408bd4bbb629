#pragma once

#include "features/ekyc/email_otp/ui/email_verify_otp_change_notifier.h"

#include <QString>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

class EmailVerifyOtpBottomSheet;

/// Opens the e-mail code sheet; the callback receives the confirmation token.
class EmailVerifyOtpNavigator
{
public:
    virtual ~EmailVerifyOtpNavigator() = default;

    virtual void start(std::function<void(QString token)> onSuccess = {},
                       std::optional<QString> email = std::nullopt,
                       std::optional<QString> uniqueKey = std::nullopt) = 0;
};

/// The signed-in user's address and whether it is verified, from their identity record; none
/// before the record is loaded.
[[nodiscard]] std::optional<EmailOtpIdentity> currentEmailOtpIdentity();

/// The sheet's dependencies from the identity registry, with the dialogs, pop and snack bar of
/// `navigation`. `identity` reads the current identity record (none when not loaded).
[[nodiscard]] EmailVerifyOtpChangeNotifier::Deps
emailOtpSheetDeps(NavigationServiceType &navigation,
                  std::function<std::optional<EmailOtpIdentity>()> identity = {});

/// Builds the sheet with its own state holder (which starts the first request).
[[nodiscard]] EmailVerifyOtpBottomSheet *
buildEmailVerifyOtpSheet(EmailVerifyOtpChangeNotifier::Deps deps,
                         EmailVerifyOtpChangeNotifier::Inputs inputs);

class EmailVerifyOtpNavigatorImpl final : public EmailVerifyOtpNavigator
{
public:
    EmailVerifyOtpNavigatorImpl(NavigationServiceType &navigation,
                                std::function<std::optional<EmailOtpIdentity>()> identity = {});

    /// Shows the sheet with `modalBottomPage` and returns at once.
    void start(std::function<void(QString token)> onSuccess = {},
               std::optional<QString> email = std::nullopt,
               std::optional<QString> uniqueKey = std::nullopt) override;

private:
    NavigationServiceType &m_navigation;
    std::function<std::optional<EmailOtpIdentity>()> m_identity;
};

} // namespace tovra::ekyc
