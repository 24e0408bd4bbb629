#pragma once

#include "sandbox_context.h"

#include <QString>

#include <optional>
#include <string>

namespace tovra::sandbox {

class SandboxRouteTable;

/// A one-time code of a mailed link (a password reset, an e-mail check), as the identity service
/// keeps it.
struct OobCode
{
    enum class State { Valid, Invalid, Expired };
    State state = State::Invalid;
    /// "PASSWORD_RESET" or "VERIFY_EMAIL".
    QString kind;
    /// The account it was mailed for, when it is valid.
    std::optional<SandboxAccount> account;
};

/// Looks the code up without using it up; it expires on the sandbox clock.
[[nodiscard]] OobCode findOobCode(SandboxContext &context, const QString &code);

/// The identity service's rule for a new password: its error code, none when the password holds.
[[nodiscard]] std::optional<std::string> newPasswordRefusal(const QString &password);

/// Gives `account` (of a valid reset code) the new password, revokes its tokens and uses the code
/// up. The password must hold to `newPasswordRefusal`.
void resetPasswordWithCode(SandboxContext &context, const QString &code, SandboxAccount account,
                           const QString &password);

/// "/__/auth/action": the page a mailed reset link opens, where a person sets the new password.
void addPasswordResetRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
