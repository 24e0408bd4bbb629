/*
 * Reads the acquisition source from its JSON object and judges whether it is settled.
 */
#include "platform/models/user_source.h"

#include "core/json/json_reader.h"

namespace tovra {

UserSource UserSource::fromJson(const nlohmann::ordered_json &map)
{
    UserSource source;
    const QString status = json::optionalString(map, "ekyc_status").value_or(QString());
    // An empty status is treated like a missing one, since enumFromString() throws on unknown
    // names.
    if (!status.isEmpty())
        source.ekycStatus = enumFromString<EkycStatus>(status);
    if (const auto *deeplink = json::optionalObject(map, "deeplink"))
        source.deeplink = *deeplink;
    return source;
}

bool UserSource::isStable() const
{
    return ekycStatus == EkycStatus::complete && !deeplink.empty();
}

} // namespace tovra
