/*
 * Turns a user's experiment properties into three process-wide flags. initUserProperty walks the
 * object, passes the group text of each name it knows to PropertyGroup::isActiveGroup and stores
 * the answer; the getters just read it back.
 */
#include "shared/config/property_keys.h"

#include "shared/config/flavor.h"

#include <nlohmann/json.hpp>

#include <QString>

namespace tovra {

namespace {
bool s_trade1000Qty = false;
bool s_chatBot = false;
bool s_mxStatisticProfile = false;
} // namespace

bool PropertyGroup::isActiveGroup(const QString &group)
{
    // Called only for its throw: the answer does not depend on the flavour's value, but asking
    // before the flavour is set is an error.
    requireAppFlavor();
    return group == QLatin1String("variant") || group == QLatin1String("tovra");
}

namespace property_keys {

bool isTrade1000QtyActive()
{
    return s_trade1000Qty;
}

bool isChatBotActive()
{
    return s_chatBot;
}

bool isMxStatisticProfileActive()
{
    return s_mxStatisticProfile;
}

void initUserProperty(const nlohmann::ordered_json &properties)
{
    if (!properties.is_object())
        return;
    for (const auto &[name, value] : properties.items()) {
        // A value that is not a string becomes a null QString, which matches neither group and so
        // switches the flag off.
        const QString group =
            value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
        if (name == "trade_1000_qty")
            s_trade1000Qty = PropertyGroup::isActiveGroup(group);
        else if (name == "chat_bot")
            s_chatBot = PropertyGroup::isActiveGroup(group);
        else if (name == "mx_statistic_profile")
            s_mxStatisticProfile = PropertyGroup::isActiveGroup(group);
    }
}

} // namespace property_keys

} // namespace tovra
