/*
 * Reads campaign JSON into values and writes a shorter form for storing. The way back is lossy:
 * `toMap` keeps five keys, so a campaign read from a stored copy has no title, status or dates,
 * and both `isActive` and `newCampaign` answer false for it. Format errors are not caught here, so
 * one bad campaign makes the whole response fail.
 */
#include "features/ekyc/data/campaigns_response.h"

#include "core/json/json_reader.h"

namespace tovra::ekyc {

namespace {

// Shared by `toJson` and `CampaignsResponse::fromJson`; changing it makes copies stored earlier
// unreadable as dates.
const QString kFetchedAtFormat = QStringLiteral("dd/MM HH:mm");

QString campaignText(const nlohmann::ordered_json &map, const char *key)
{
    return json::optionalString(map, key).value_or(QString());
}

nlohmann::ordered_json campaignMap(const nlohmann::ordered_json &map, const char *key)
{
    const auto *value = json::optionalObject(map, key);
    return value ? *value : nlohmann::ordered_json::object();
}

// ISO-8601 as written: with a zone designator a UTC time, without one a local time.
std::optional<QDateTime> campaignDate(const nlohmann::ordered_json &map, const char *key)
{
    const QString text = campaignText(map, key);
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Only an empty text means no date; one that is there but cannot be parsed is an error.
    if (!parsed.isValid())
        throw json::JsonFormatError("campaign date is not ISO-8601: " + text.toStdString());
    return parsed;
}

} // namespace

// The "description" is read but not kept: the read only makes a value of the wrong type throw.
Campaign Campaign::fromJson(const nlohmann::ordered_json &map)
{
    Campaign campaign;
    campaign.id = campaignText(map, "id");
    campaign.from = campaignDate(map, "from");
    campaign.to = campaignDate(map, "to");
    campaign.shortDescription = campaignText(map, "short_description");
    (void)campaignText(map, "description");
    campaign.title = campaignText(map, "title");
    campaign.shortTitle = campaignText(map, "short_title");
    campaign.status = campaignText(map, "status");
    campaign.image = campaignText(map, "image");
    campaign.smallImage = campaignText(map, "small_image");
    campaign.headerImage = campaignText(map, "header_image");
    campaign.metadata = campaignMap(map, "metadata");
    campaign.redirectTo = campaignMap(map, "redirect_to");
    campaign.callToAction = campaignMap(map, "call_to_action");
    campaign.contentHtml = campaignText(map, "content_html");
    return campaign;
}

nlohmann::ordered_json Campaign::toMap() const
{
    // Each pair begins with a string, so the list becomes a JSON object, and `ordered_json` keeps
    // the keys in this order.
    return {{"id", id.toStdString()},
            {"small_image", smallImage.toStdString()},
            {"redirect_to", redirectTo},
            {"call_to_action", callToAction},
            {"metadata", metadata}};
}

QList<nlohmann::ordered_json> Campaign::steps() const
{
    QList<nlohmann::ordered_json> list;
    const auto *steps = json::optionalArray(metadata, "steps");
    if (!steps)
        return list;
    for (const auto &step : *steps) {
        // One step that is no map fails the whole call; the steps before it are not returned.
        if (!step.is_object())
            throw json::JsonFormatError("campaign step is not a map");
        list.push_back(step);
    }
    return list;
}

bool Campaign::newCampaign(const QDateTime &vnNow) const
{
    if (!from)
        return false;
    // Whole days, truncated toward zero: a start in the future gives a negative count.
    const qint64 days = from->msecsTo(vnNow) / (24LL * 3600 * 1000);
    // A start 2 days and 23 hours ago counts as 2 days and is new; one exactly 3 days ago is not.
    return days <= 2;
}

CampaignsResponse CampaignsResponse::fromJson(const nlohmann::ordered_json &map,
                                              const QDateTime &readAt)
{
    CampaignsResponse response;
    // Taken as sent and not compared with the number of items read below.
    response.total = json::optionalInt(map, "total").value_or(0);
    if (const auto *items = json::optionalArray(map, "items")) {
        for (const auto &item : *items)
            response.items.push_back(Campaign::fromJson(item));
    }
    // The stored pattern has no year: a stored copy reads back in 1970.
    const auto fetchedAt = json::optionalString(map, "fetched_at");
    // The year is added to both text and pattern: "05/03 14:30" is parsed as "05/03 14:30 1970". A
    // text that does not fit gives an invalid QDateTime, not an exception.
    response.fetchedAt = fetchedAt
                             ? QDateTime::fromString(*fetchedAt + QStringLiteral(" 1970"),
                                                     kFetchedAtFormat + QStringLiteral(" yyyy"))
                             : readAt;
    // An answer without a count starts at 1, so receiving it is already the first use.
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

bool CampaignsResponse::isExpired(const QDateTime &now) const
{
    // Nothing in this class raises `used`; whoever hands out the stored copy has to count.
    if (used >= 5)
        return true;
    const qint64 hours = now.msecsTo(fetchedAt) / (3600LL * 1000);
    return hours >= 5;
}

} // namespace tovra::ekyc
