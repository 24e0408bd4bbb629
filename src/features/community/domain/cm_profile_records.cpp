/*
 * Reads community profiles from JSON that may use several spellings of a key, and writes them back
 * for the account's copy of the profile. fromMap fills the fields and keeps the whole map as the
 * source; copyWith and update change fields on a copy that shares this source. toAccount then lays
 * the current fields over a copy of the source, so keys this record does not know survive the
 * round trip. A change therefore has to reach both fromMap and toAccount to last.
 */
#include "features/community/domain/cm_profile_records.h"

#include "core/json/json_reader.h"
#include "features/market/domain/model/market_company_types.h"

#include <nlohmann/json.hpp>

namespace tovra::community {

namespace {

using Json = nlohmann::ordered_json;

/// The first of the keys that holds a text.
std::optional<QString> firstText(const Json &map, std::initializer_list<const char *> keys)
{
    // The order of the keys is their priority. The test is for presence, not content, so an empty
    // text that is returned also ends the search.
    for (const char *key : keys)
        if (auto value = json::optionalString(map, key))
            return value;
    return std::nullopt;
}

qint64 summaryCount(const Json &map, const char *key)
{
    // The fallback works per count, not per map: with
    // {"SummaryCount":{"followee":3},"summary_count":{"follower":5}}, followee is 3 and follower
    // is 5. A count found in neither is 0.
    for (const char *summary : {"SummaryCount", "summary_count"})
        if (const Json *counts = json::optionalObject(map, summary))
            if (const auto value = json::optionalInt(*counts, key))
                return *value;
    return 0;
}

std::optional<QDateTime> isoDate(const Json &map, const char *key)
{
    // A missing, non-text or unparsable date gives no value instead of throwing, so it does not
    // fail the whole profile.
    const auto it = map.find(key);
    if (it == map.end() || !it->is_string())
        return std::nullopt;
    const QDateTime date =
        QDateTime::fromString(QString::fromStdString(it->get<std::string>()), Qt::ISODateWithMs);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QList<CmFavoriteSector> favouriteSectors(const Json &map)
{
    QList<CmFavoriteSector> sectors;
    // The first list found wins, even an empty one, and the two are not merged. An item that is
    // not a map throws and fails the profile.
    for (const char *key : {"FavouriteIndustries", "favourite_industries"}) {
        const Json *list = json::optionalArray(map, key);
        if (!list)
            continue;
        for (const Json &item : *list)
            sectors.append(CmFavoriteSector::fromMap(item));
        break;
    }
    return sectors;
}

} // namespace

MoxStatus MoxStatus::fromMap(const Json &map)
{
    MoxStatus status;
    if (!map.is_object())
        return status;
    status.registrationDate = isoDate(map, "registration_date");
    status.cancel = isoDate(map, "cancellation_date");
    // Another type, such as the number 1, leaves the member's default in place.
    if (const auto it = map.find("is_playing_MX"); it != map.end() && it->is_boolean())
        status.isPlaying = it->get<bool>();
    return status;
}

CmFavoriteSector CmFavoriteSector::fromMap(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("favourite industry: not a map");
    return {.code = json::optionalString(map, "code").value_or(QString()),
            .iconUrl = json::optionalString(map, "icon_url").value_or(QString()),
            .title = json::optionalString(map, "title").value_or(QString()),
            .resolvedIconUrl = std::nullopt};
}

CmFavoriteSector CmFavoriteSector::from(const market::CompanySector &group, QString resolvedIconUrl)
{
    return {.code = group.code,
            .iconUrl = group.iconUrl,
            .title = group.title,
            .resolvedIconUrl = std::move(resolvedIconUrl)};
}

Json CmFavoriteSector::toMap() const
{
    // resolvedIconUrl is not written, and fromMap leaves it unset, so it is lost on a round trip.
    return {{"code", code.toStdString()},
            {"icon_url", iconUrl.toStdString()},
            {"title", title.toStdString()}};
}

CmProfile CmProfile::fromMap(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("community profile: not a map");
    CmProfile profile;
    // The id is the one required text; the other texts fall back to an empty string.
    const auto id = firstText(map, {"ID", "id", "user_id"});
    if (!id)
        throw json::JsonFormatError("community profile: no id");
    profile.id = *id;
    profile.nickname = firstText(map, {"Nickname", "nickname", "nick_name"}).value_or(QString());
    profile.fullName = firstText(map, {"FullName", "full_name"}).value_or(QString());
    profile.avatarUrl = firstText(map, {"AvatarUrl", "avatar_url"}).value_or(QString());
    profile.favouriteIndustries = favouriteSectors(map);
    profile.copyTradingCount = summaryCount(map, "copy_trading");
    profile.followeeCount = summaryCount(map, "followee");
    profile.followerCount = summaryCount(map, "follower");
    profile.interactionCount = summaryCount(map, "interaction");
    profile.isAnalysisPublic =
        firstText(map, {"AnalysisAudienceMode", "analysis_audience_mode"}) == u"public"_qs;
    // An absent or unknown status counts as active; an absent optional compares unequal to the
    // text.
    profile.status = json::optionalString(map, "status") == u"inactive"_qs
                         ? CreatePostStatus::inactive
                         : CreatePostStatus::active;
    profile.isBlocked = json::optionalBool(map, "is_blocked").value_or(false);
    profile.owningRoomId = json::optionalString(map, "owned_room_id").value_or(QString());
    if (const Json *permission = json::optionalObject(map, "permission"))
        profile.canCreateRoom =
            json::optionalBool(*permission, "can_create_private_room").value_or(false);
    profile.ownedPageId = json::optionalString(map, "owned_page_id").value_or(QString());
    profile.maximumTextNumInPosts =
        json::optionalInt(map, "maximum_text_num_in_posts").value_or(1000);
    if (const Json *counts = json::optionalObject(map, "summary_count"))
        profile.contestPortfolioViewCount =
            json::optionalInt(*counts, "follower_mx_portfolio_view").value_or(0);
    const Json *contest = json::optionalObject(map, "mx_event");
    // Without an event, an empty object gives a MoxStatus with its defaults.
    profile.contestStatus = MoxStatus::fromMap(contest ? *contest : Json::object());
    // Shared and const, so copies of the profile can point to the same map; toAccount changes its
    // own copy.
    profile.m_source = std::make_shared<const Json>(map);
    return profile;
}

CmProfile CmProfile::fromAccount(const account::CmProfile &profile)
{
    // Reads the raw map alone; the account profile's separate id and nickname are not consulted.
    return fromMap(profile.raw);
}

CmProfile CmProfile::copyWith(std::optional<qint64> newFollowerCount,
                              std::optional<bool> newIsBlocked,
                              std::optional<QString> newOwningRoomId,
                              std::optional<bool> newCanCreateRoom) const
{
    // An absent argument keeps the current value. To clear the owned room, pass an empty string,
    // not std::nullopt.
    CmProfile copy = *this;
    copy.followerCount = newFollowerCount.value_or(followerCount);
    copy.isBlocked = newIsBlocked.value_or(isBlocked);
    copy.owningRoomId = newOwningRoomId.value_or(owningRoomId);
    copy.canCreateRoom = newCanCreateRoom.value_or(canCreateRoom);
    return copy;
}

CmProfile CmProfile::update(const CmUpdatableProfileData &data) const
{
    // Counts, owned room and permission carry over, while the status becomes active and the block
    // is lifted whatever they were before.
    CmProfile copy = *this;
    copy.nickname = data.newNickname;
    copy.favouriteIndustries = data.favouriteIndustries;
    copy.isAnalysisPublic = data.isAnalysisPublic;
    copy.status = CreatePostStatus::active;
    copy.isBlocked = false;
    return copy;
}

account::CmProfile CmProfile::toAccount() const
{
    // Without a source the map holds just the keys set below, so fields such as ownedPageId are
    // not carried over.
    Json map = m_source ? *m_source : Json::object();
    // The keys this record reads first win, so they are the ones brought up to date.
    const auto setText = [&map](std::initializer_list<const char *> keys, const QString &value) {
        // Every spelling is erased before the first one listed is written. If "Nickname":"An"
        // stayed beside a new "nickname":"Bo", fromMap would read "An", as it looks for "Nickname"
        // first.
        for (const char *key : keys)
            map.erase(key);
        map[*std::data(keys)] = value.toStdString();
    };
    setText({"id", "ID", "user_id"}, id);
    setText({"nickname", "Nickname", "nick_name"}, nickname);
    setText({"full_name", "FullName"}, fullName);
    setText({"avatar_url", "AvatarUrl"}, avatarUrl);
    // favouriteSectors looks for this spelling first, so leaving it would hide the list written
    // next.
    map.erase("FavouriteIndustries");
    map["favourite_industries"] = Json::array();
    for (const CmFavoriteSector &sector : favouriteIndustries)
        map["favourite_industries"].push_back(sector.toMap());
    map.erase("AnalysisAudienceMode");
    map["analysis_audience_mode"] = isAnalysisPublic ? "public" : "only_me";
    map["status"] = status == CreatePostStatus::active ? "active" : "inactive";
    map["is_blocked"] = isBlocked;
    map["owned_room_id"] = owningRoomId.toStdString();
    // Indexing a text or number by key would throw, so such a value is replaced by an object; an
    // existing object keeps its other entries.
    if (!map.contains("permission") || !map["permission"].is_object())
        map["permission"] = Json::object();
    map["permission"]["can_create_private_room"] = canCreateRoom;
    // summaryCount prefers this map, so its old counts would win over those written below.
    map.erase("SummaryCount");
    if (!map.contains("summary_count") || !map["summary_count"].is_object())
        map["summary_count"] = Json::object();
    map["summary_count"]["copy_trading"] = copyTradingCount;
    map["summary_count"]["followee"] = followeeCount;
    map["summary_count"]["follower"] = followerCount;
    map["summary_count"]["interaction"] = interactionCount;
    // The id and nickname are given both as fields and inside the raw map, and must match.
    return {.id = id, .nickname = nickname, .raw = std::move(map)};
}

} // namespace tovra::community
