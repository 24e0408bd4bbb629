#pragma once

#include "core/enum_from_string.h"

namespace tovra {

/// The new user's checklist step, stored by name in the user's document.
enum class FirstTimeUserStep { ekyc, deposit, trade, done };

template<> struct EnumNames<FirstTimeUserStep>
{
    static constexpr std::array kNames{
        std::pair{FirstTimeUserStep::ekyc, std::string_view("ekyc")},
        std::pair{FirstTimeUserStep::deposit, std::string_view("deposit")},
        std::pair{FirstTimeUserStep::trade, std::string_view("trade")},
        std::pair{FirstTimeUserStep::done, std::string_view("done")},
    };
};

} // namespace tovra
