/*
 * Defines the enrolment states and confirmation methods of Smart OTP together with the tables that
 * give each value its text. The two text functions put the type name in front, so block becomes
 * "SmartOtpStatus.block".
 */
#pragma once

#include "core/enum_from_string.h"

#include <QString>

#include <array>
#include <string_view>

namespace tovra::totp {

/// Enrolment state of the signed-in user on this device.
enum class SmartOtpStatus : quint8 { register_, anotherRegister, block, completed };

/// How a transaction is confirmed.
enum class OtpMethodType : quint8 { email, smartOtp };

} // namespace tovra::totp

namespace tovra {

// A new status needs a row here too. The enumerator register_ has its underscore because register
// is a C++ keyword; the text goes without it.
template<> struct EnumNames<totp::SmartOtpStatus>
{
    static constexpr std::array kNames{
        std::pair{totp::SmartOtpStatus::register_, std::string_view("register")},
        std::pair{totp::SmartOtpStatus::anotherRegister, std::string_view("anotherRegister")},
        std::pair{totp::SmartOtpStatus::block, std::string_view("block")},
        std::pair{totp::SmartOtpStatus::completed, std::string_view("completed")},
    };
};

// Specialized in tovra, the namespace of the primary template, which is why tovra::totp is closed
// above and opened again below.
template<> struct EnumNames<totp::OtpMethodType>
{
    static constexpr std::array kNames{
        std::pair{totp::OtpMethodType::email, std::string_view("email")},
        std::pair{totp::OtpMethodType::smartOtp, std::string_view("smartOtp")},
    };
};

} // namespace tovra

namespace tovra::totp {

/// "SmartOtpStatus.<name>"
[[nodiscard]] inline QString smartOtpStatusText(SmartOtpStatus status)
{
    return QStringLiteral("SmartOtpStatus.") + enumText(status);
}

/// "OtpMethodType.<name>"
[[nodiscard]] inline QString otpMethodTypeText(OtpMethodType type)
{
    return QStringLiteral("OtpMethodType.") + enumText(type);
}

} // namespace tovra::totp
