/*
 * Translates between the user's stored document and its in-memory form. Reading fills in defaults
 * for several missing fields, while writing emits only fields that hold a value, so a record that
 * was read and written back contains more keys than a sparse original. The two directions aren't
 * symmetric: some fields are read but never written.
 */
#include "platform/models/user_firestore.h"

#include "core/json/json_reader.h"
#include "platform/firestore/firestore_value.h"

namespace tovra {

UserFirestore UserFirestore::fromMap(const nlohmann::ordered_json &map)
{
    UserFirestore user;
    user.uid = json::requireString(map, "uid");
    user.email = json::optionalString(map, "email");
    QStringList companies;
    // A missing list becomes an empty one that still counts as present, so toMap() writes []. An
    // item that isn't a string makes get() throw.
    if (const auto *list = json::optionalArray(map, "following_companies")) {
        for (const auto &item : *list)
            companies.append(QString::fromStdString(item.get<std::string>()));
    }
    user.followingCompanies = companies;
    const auto step = json::optionalString(map, "first_time_step");
    // A document without a step starts at the checklist's first value, ekyc.
    user.firstTimeStep = step ? enumFromString<FirstTimeUserStep>(*step) : FirstTimeUserStep::ekyc;
    user.avatarUrl = json::optionalString(map, "avatar_url").value_or(QString());
    user.defaultAvatarColor = json::optionalInt(map, "default_avatar_color");
    if (const auto *source = json::optionalObject(map, "source"))
        user.source = UserSource::fromJson(*source);
    const auto *seen = json::optionalObject(map, "seen_new_feature");
    user.seenNewFeature = seen ? *seen : nlohmann::ordered_json::object();
    user.sumTotalValue = 0;
    if (const auto *summary = json::optionalObject(map, "tx_summary"))
        user.sumTotalValue = json::optionalInt(*summary, "sum_total_value").value_or(0);
    return user;
}

nlohmann::ordered_json UserFirestore::toMap() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["uid"] = uid.toStdString();
    if (email)
        map["email"] = email->toStdString();
    // Written on each call but not read back by fromMap().
    map["updated_at"] = firestore::serverTimestamp();
    if (followingCompanies) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const QString &symbol : *followingCompanies)
            list.push_back(symbol.toStdString());
        map["following_companies"] = list;
    }
    if (firstTimeStep)
        map["first_time_step"] = enumText(*firstTimeStep).toStdString();
    if (avatarUrl)
        map["avatar_url"] = avatarUrl->toStdString();
    if (defaultAvatarColor)
        map["default_avatar_color"] = *defaultAvatarColor;
    // The source, seen features and total value are left out, so changing them in memory doesn't
    // reach the written map.
    return map;
}

} // namespace tovra
