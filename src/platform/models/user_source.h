#pragma once

#include "core/enum_from_string.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra {

/// The state of the user's identity verification.
enum class EkycStatus { incomplete, pending, complete, failed };

template<> struct EnumNames<EkycStatus>
{
    static constexpr std::array kNames{
        std::pair{EkycStatus::incomplete, std::string_view("incomplete")},
        std::pair{EkycStatus::pending, std::string_view("pending")},
        std::pair{EkycStatus::complete, std::string_view("complete")},
        std::pair{EkycStatus::failed, std::string_view("failed")},
    };
};

/// The user's acquisition source.
struct UserSource
{
    std::optional<EkycStatus> ekycStatus;
    nlohmann::ordered_json deeplink = nlohmann::ordered_json::object();

    /// A status text that names no value throws `std::invalid_argument`.
    [[nodiscard]] static UserSource fromJson(const nlohmann::ordered_json &map);
    [[nodiscard]] bool isStable() const;

    bool operator==(const UserSource &) const = default;
};

} // namespace tovra
