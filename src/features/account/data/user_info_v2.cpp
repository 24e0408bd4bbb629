/*
 * Reads the signed-in user's information into one typed value, refusing the whole answer when a
 * checked entry is wrong. It also has a side effect: the user properties go to the shared
 * experiment switches before the other fields are read. Absent entries mostly fall back to the
 * member defaults, but null is treated differently from key to key, so check each branch before
 * changing one.
 */
#include "features/account/data/user_info_v2.h"

#include "core/json/json_reader.h"
#include "features/account/data/ekyc_json.h"
#include "shared/config/property_keys.h"

#include <nlohmann/json.hpp>

namespace tovra::account {

namespace {

using Json = nlohmann::ordered_json;

void userInfoRequireObject(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("user information: not a map");
}

CmProfile userInfoCommunity(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("user information: \"community\" is not a map");
    CmProfile profile;
    profile.id = ekycText(map, "id");
    profile.nickname = ekycText(map, "nickname");
    profile.raw = map;
    return profile;
}

} // namespace

// The switches are not rolled back: if a later field throws, the properties handed over here stay
// in force although no record is returned.
UserInfoV2 UserInfoV2::fromJson(const Json &map)
{
    userInfoRequireObject(map);
    UserInfoV2 info;

    // The experiment switches are set before anything else is read.
    Json properties = Json::object();
    // Every property is checked before the hand-over, so one that is not a text throws with the
    // switches untouched. Without the key, an empty object is handed over.
    if (const Json *given = json::optionalObject(map, "user_properties")) {
        for (auto it = given->begin(); it != given->end(); ++it) {
            if (!it.value().is_string())
                throw json::JsonFormatError("user information: a user property is not a text");
            properties[it.key()] = it.value();
        }
    }
    property_keys::initUserProperty(properties);

    info.avatarUrl = ekycText(map, "avatar_url");
    if (const auto it = map.find("community"); it != map.end() && !it->is_null())
        info.community = userInfoCommunity(*it);
    (void)json::requireString(map, "code");
    (void)json::optionalInt(map, "default_avatar_color");
    info.ekycStatus = ekycStatusFromName(json::requireString(map, "ekyc_status"));

    info.email = ekycText(map, "email");
    info.phone = ekycText(map, "phone");
    // An absent step keeps the default, FirstTimeUserStep::ekyc; an unknown one is refused instead
    // of falling back to it.
    if (const auto step = json::optionalString(map, "first_time_step")) {
        const auto value = enumOrNullFromString<FirstTimeUserStep>(*step);
        if (!value)
            throw json::JsonFormatError("user information: unknown first time step");
        info.firstTimeStep = *value;
    }

    info.fullName = ekycText(map, "full_name");
    info.id = ekycText(map, "id");
    // The presence test keeps an absent key (none) apart from one with an empty value ("").
    if (map.contains("partnership"))
        info.partnership = ekycText(map, "partnership");
    info.userStep = json::optionalInt(map, "user_step").value_or(0);

    // Null is not an object, so it is refused here, while a null "community" or
    // "last_sign_contract" counts as absent.
    if (const auto it = map.find("source"); it != map.end()) {
        if (!it->is_object())
            throw json::JsonFormatError("user information: \"source\" is not a map");
        info.source = UserSource::fromJson(*it);
    }

    if (const auto created = json::optionalString(map, "created_at"))
        info.createdAt = ekycParseDateTime(*created, "created_at");
    if (const auto it = map.find("last_sign_contract"); it != map.end() && !it->is_null())
        info.lastSignContract = SignContract::fromJson(*it);
    info.previewContractUrl = ekycText(map, "preview_contract_url");
    info.previewSavingContract = ekycText(map, "preview_saving_contract");
    info.previewRegistrationSavingContract = ekycText(map, "preview_registration_saving_contract");
    // A single entry that is not a text refuses the record. Order and duplicates are kept;
    // isMxRegistrations searches this list.
    if (const Json *features = json::optionalArray(map, "feature_registrations")) {
        for (const Json &item : *features) {
            if (!item.is_string())
                throw json::JsonFormatError(
                    "user information: a feature registration is not a text");
            info.featureRegistrations.append(QString::fromStdString(item.get<std::string>()));
        }
    }
    return info;
}

} // namespace tovra::account
