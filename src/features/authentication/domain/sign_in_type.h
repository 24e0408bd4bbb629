#pragma once

#include "core/enum_from_string.h"
#include "features/account/domain/sign_in_providers.h"

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace tovra::authentication {

/// The last authentication action of this run.
enum class SignInType { login, signup };

} // namespace tovra::authentication

namespace tovra {

template<> struct EnumNames<authentication::SignInType>
{
    static constexpr std::array kNames{
        std::pair{authentication::SignInType::login, std::string_view("login")},
        std::pair{authentication::SignInType::signup, std::string_view("signup")},
    };
};

} // namespace tovra

namespace tovra::authentication {

/// "SignInType." followed by the value's name.
[[nodiscard]] QString signInTypeText(SignInType type);

/// Unset when the application starts and again at logout (the feature's registry reset); the
/// home screen reads it to show its first-time guide right after a sign-up.
extern std::optional<SignInType> lastSignInType;

} // namespace tovra::authentication
