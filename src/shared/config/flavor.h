#pragma once

#include "core/enum_from_string.h"

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace tovra {

enum class FlavorType : quint8 { prod };

template<> struct EnumNames<FlavorType>
{
    static constexpr std::array kNames{std::pair{FlavorType::prod, std::string_view("prod")}};
};

/// "FlavorType." followed by the value's name.
[[nodiscard]] QString flavorTypeText(FlavorType flavor);

/// The process-wide flavour; none until the entry sets it.
[[nodiscard]] std::optional<FlavorType> appFlavor();
/// Sets the flavour once per process; a second call throws std::logic_error.
void setAppFlavor(FlavorType flavor);
/// The flavour for values that depend on it; throws std::logic_error while it is unset.
FlavorType requireAppFlavor();

} // namespace tovra
