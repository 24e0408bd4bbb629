/*
 * Defines the process-wide marker of the last authentication action and the text form of its
 * values, for example "SignInType.signup".
 */
#include "features/authentication/domain/sign_in_type.h"

namespace tovra::authentication {

std::optional<SignInType> lastSignInType;

QString signInTypeText(SignInType type)
{
    return QStringLiteral("SignInType.") + enumText(type);
}

} // namespace tovra::authentication
