#pragma once

#include "core/enum_from_string.h"

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace tovra::authentication {

/// The sign-in channels. The backend gets the lower-case provider texts from the callers.
enum class Providers { google, facebook, apple, phone, none };

/// The last authentication action of this run.
enum class SignInType { login, signup };

} // namespace tovra::authentication

namespace tovra {

template<> struct EnumNames<authentication::Providers>
{
    static constexpr std::array kNames{
        std::pair{authentication::Providers::google, std::string_view("google")},
        std::pair{authentication::Providers::facebook, std::string_view("facebook")},
        std::pair{authentication::Providers::apple, std::string_view("apple")},
        std::pair{authentication::Providers::phone, std::string_view("phone")},
        std::pair{authentication::Providers::none, std::string_view("none")},
    };
};

template<> struct EnumNames<authentication::SignInType>
{
    static constexpr std::array kNames{
        std::pair{authentication::SignInType::login, std::string_view("login")},
        std::pair{authentication::SignInType::signup, std::string_view("signup")},
    };
};

} // namespace tovra

namespace tovra::authentication {

/// "Providers." followed by the value's name.
[[nodiscard]] QString providersText(Providers provider);
/// "SignInType." followed by the value's name.
[[nodiscard]] QString signInTypeText(SignInType type);

/// Unset when the application starts and never reset; the home screen reads it to show its
/// first-time guide right after a sign-up.
extern std::optional<SignInType> lastSignInType;

} // namespace tovra::authentication
