#pragma once

#include <nlohmann/json_fwd.hpp>

class QString;

namespace tovra {

namespace property_keys {

// Application flags from the signed-in user's experiment properties; all false until set.
[[nodiscard]] bool isTrade1000QtyActive();
[[nodiscard]] bool isChatBotActive();
[[nodiscard]] bool isMxStatisticProfileActive();

/// Sets the flags from the user's "user_properties" object (name -> group text). Properties the
/// object lacks leave their flag as it was; a value that is not a text counts as no group.
void initUserProperty(const nlohmann::ordered_json &properties);

} // namespace property_keys

class PropertyGroup
{
public:
    /// Whether the group text is "variant" or "tovra"; requires the flavour to be set.
    [[nodiscard]] static bool isActiveGroup(const QString &group);
};

} // namespace tovra
