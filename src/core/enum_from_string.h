#pragma once

#include <QString>

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace tovra {

/// Specialise for each enumeration with its wire names:
///   template<> struct EnumNames<Side> { static constexpr std::array kNames{
///       std::pair{Side::buy, std::string_view("buy")}, ... }; };
template<class E> struct EnumNames;

/// The wire name of `value`.
template<class E> [[nodiscard]] constexpr std::string_view enumName(E value)
{
    for (const auto &[candidate, name] : EnumNames<E>::kNames) {
        if (candidate == value)
            return name;
    }
    return {};
}

template<class E> [[nodiscard]] QString enumText(E value)
{
    const auto name = enumName(value);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

/// The value named `name`, or none.
template<class E> [[nodiscard]] std::optional<E> enumOrNullFromString(QStringView name)
{
    for (const auto &[candidate, text] : EnumNames<E>::kNames) {
        if (name == QLatin1String(text.data(), qsizetype(text.size())))
            return candidate;
    }
    return std::nullopt;
}

/// The value named `name`; `fallback` when none matches, or an error without a fallback.
template<class E>
[[nodiscard]] E enumFromString(QStringView name, std::optional<E> fallback = std::nullopt)
{
    if (const auto found = enumOrNullFromString<E>(name))
        return *found;
    if (fallback)
        return *fallback;
    throw std::invalid_argument("No element");
}

} // namespace tovra
