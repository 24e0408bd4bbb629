#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace tovra::account {

/// The signed-in user's community profile; the community feature owns its fields.
struct CmProfile
{
    QString id;
    QString nickname;
    nlohmann::ordered_json raw = nlohmann::ordered_json::object();

    bool operator==(const CmProfile &) const = default;
};

} // namespace tovra::account
