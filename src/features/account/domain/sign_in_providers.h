#pragma once

#include "core/enum_from_string.h"

#include <QString>

#include <array>
#include <string_view>

namespace tovra::account {

/// The sign-in channels. The backend gets the lower-case provider texts from the callers.
enum class Providers { google, facebook, apple, phone, none };

} // namespace tovra::account

namespace tovra {

template<> struct EnumNames<account::Providers>
{
    static constexpr std::array kNames{
        std::pair{account::Providers::google, std::string_view("google")},
        std::pair{account::Providers::facebook, std::string_view("facebook")},
        std::pair{account::Providers::apple, std::string_view("apple")},
        std::pair{account::Providers::phone, std::string_view("phone")},
        std::pair{account::Providers::none, std::string_view("none")},
    };
};

} // namespace tovra

namespace tovra::account {

/// "Providers." followed by the value's name.
[[nodiscard]] inline QString providersText(Providers provider)
{
    return QStringLiteral("Providers.") + enumText(provider);
}

} // namespace tovra::account
