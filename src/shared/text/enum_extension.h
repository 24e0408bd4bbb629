#pragma once

#include "core/enum_from_string.h"

#include <QString>

namespace tovra::EnumExtension {

/// The value's name as stored in caches and sent in events; empty for a value without a name.
template<class E> [[nodiscard]] QString toStringValue(E value)
{
    return enumText(value);
}

} // namespace tovra::EnumExtension
