/*
 * Converts campaigns and their carousel answer between JSON and value types. Reading is lenient
 * about absent keys, which get defaults, and the answer's reader turns each item into a campaign
 * through the campaign's own reader. Writing goes the same way down, one map per campaign inside
 * the answer's list.
 */
#include "features/ekyc/campaign/data/campaigns_response.h"

#include "core/json/json_reader.h"

namespace tovra::ekyc {

namespace {

// Reading and writing share this format, so a stored time keeps minutes but loses its seconds and
// year.
const QString kFetchedAtFormat = QStringLiteral("dd/MM HH:mm");

} // namespace

Campaign Campaign::fromJson(const nlohmann::ordered_json &map)
{
    Campaign campaign;
    campaign.id = json::optionalString(map, "id").value_or(QString());
    campaign.title = json::optionalString(map, "title").value_or(QString());
    campaign.smallImage = json::optionalString(map, "small_image").value_or(QString());
    campaign.redirectTo = json::optionalString(map, "redirect_to").value_or(QString());
    campaign.callToAction = json::optionalString(map, "call_to_action").value_or(QString());
    // A null pointer means the key is absent, and the empty object set by the member's initializer
    // then stays.
    if (const auto *metadata = json::optionalObject(map, "metadata"))
        campaign.metadata = *metadata;
    return campaign;
}

nlohmann::ordered_json Campaign::toMap() const
{
    // nlohmann turns a braced list of pairs that each start with a string into an object, and
    // ordered_json keeps the keys in this order.
    return {{"id", id.toStdString()},
            {"small_image", smallImage.toStdString()},
            {"redirect_to", redirectTo.toStdString()},
            {"call_to_action", callToAction.toStdString()},
            {"metadata", metadata}};
}

CampaignsResponse CampaignsResponse::fromJson(const nlohmann::ordered_json &map,
                                              const QDateTime &readAt)
{
    CampaignsResponse response;
    response.total = json::optionalInt(map, "total").value_or(0);
    if (const auto *items = json::optionalArray(map, "items"))
        response.items = json::readList<Campaign>(*items, &Campaign::fromJson);
    const auto fetchedAt = json::optionalString(map, "fetched_at");
    // Qt fills a year missing from the format with 1900, so "05/03 14:20" becomes 5 March 1900,
    // 14:20. A text that does not match gives an invalid time, not `readAt`.
    response.fetchedAt = fetchedAt ? QDateTime::fromString(*fetchedAt, kFetchedAtFormat) : readAt;
    // A count that is absent starts at 1, so four more uses bring it to the 5 at which isExpired()
    // turns true.
    response.used = json::optionalInt(map, "used").value_or(1);
    return response;
}

nlohmann::ordered_json CampaignsResponse::toJson() const
{
    auto list = nlohmann::ordered_json::array();
    for (const Campaign &campaign : items)
        list.push_back(campaign.toMap());
    return {{"total", total},
            {"items", std::move(list)},
            {"fetched_at", fetchedAt.toString(kFetchedAtFormat).toStdString()},
            {"used", used}};
}

} // namespace tovra::ekyc
