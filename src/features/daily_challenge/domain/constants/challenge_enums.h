#pragma once

#include "core/enum_from_string.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <string_view>
#include <utility>

namespace tovra::daily_challenge {

/// The kind of a prize; its name is the "period" of the winners request.
enum class WinnerType : quint8 { daily, weekly };

/// The days of the challenge's week, Monday first; the names are the keys of `weekStatus`.
enum class DayName : quint8 { Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

inline constexpr int kDayCount = 7;

/// The four texts a day of the week line carries.
inline const QString kStatusNa = QStringLiteral("NA");
inline const QString kStatusNotYet = QStringLiteral("NOT_YET");
inline const QString kStatusRight = QStringLiteral("RIGHT");
inline const QString kStatusWrong = QStringLiteral("WRONG");

/// Monday 0 … Sunday 6 of a date-time's own calendar day.
[[nodiscard]] inline int dayIndexOf(const QDateTime &time)
{
    return time.date().dayOfWeek() - 1;
}

} // namespace tovra::daily_challenge

namespace tovra {

template<> struct EnumNames<daily_challenge::WinnerType>
{
    static constexpr std::array kNames{
        std::pair{daily_challenge::WinnerType::daily, std::string_view("daily")},
        std::pair{daily_challenge::WinnerType::weekly, std::string_view("weekly")},
    };
};

template<> struct EnumNames<daily_challenge::DayName>
{
    static constexpr std::array kNames{
        std::pair{daily_challenge::DayName::Monday, std::string_view("Monday")},
        std::pair{daily_challenge::DayName::Tuesday, std::string_view("Tuesday")},
        std::pair{daily_challenge::DayName::Wednesday, std::string_view("Wednesday")},
        std::pair{daily_challenge::DayName::Thursday, std::string_view("Thursday")},
        std::pair{daily_challenge::DayName::Friday, std::string_view("Friday")},
        std::pair{daily_challenge::DayName::Saturday, std::string_view("Saturday")},
        std::pair{daily_challenge::DayName::Sunday, std::string_view("Sunday")},
    };
};

} // namespace tovra
