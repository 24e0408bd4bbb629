/*
 * Turns backend JSON into awards and derives how they are shown. AwardsResponse::fromJson runs
 * Award::fromJson on each item, so an exception from one item ends the whole parse and no partial
 * list comes back. An award needs an id and a known status; other absent texts become empty,
 * numbers 0 and times no value.
 */
#include "features/promotion/award/data/award.h"

#include "core/json/json_reader.h"
#include "shared/datetime/datetime_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::promotion {

namespace {

QString awardText(const nlohmann::ordered_json &json, const char *key)
{
    return json::optionalString(json, key).value_or(QString());
}

// Empty or unreadable text is no time.
std::optional<QDateTime> awardTime(const nlohmann::ordered_json &json, const char *key)
{
    const QString text = awardText(json, key);
    if (text.isEmpty())
        return std::nullopt;
    // A date that cannot be parsed costs only this time and not the award. The text is read before
    // the try, so an exception from that read still reaches the caller.
    try {
        const QDateTime time = datetime_helper::parseDateTime(text);
        return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

bool Award::isFlipCard() const
{
    return rewardType == QLatin1String("FlipCard") || rewardType == QLatin1String("Stock");
}

QString Award::displayName() const
{
    // All three conditions must hold: a pending code award shows its name, and so does a received
    // one whose code is empty.
    if (status == AwardStatus::received && !code.isEmpty() && rewardUnit == QLatin1String("Code"))
        return code;
    return name;
}

Award Award::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw json::JsonFormatError("type error: an award is not a map");
    Award award;
    award.id = json::requireString(json, "id");
    award.name = awardText(json, "name");
    award.shortDescription = awardText(json, "short_description");
    award.description = awardText(json, "description");
    award.campaignId = awardText(json, "campaign_id");
    award.campaignName = awardText(json, "campaign_name");
    award.amount = json::optionalInt(json, "amount").value_or(0);
    // An unknown status is refused, because keeping the field's default would pass the award off
    // as pending.
    const auto status = enumOrNullFromString<AwardStatus>(json::requireString(json, "status"));
    if (!status)
        throw json::JsonFormatError("value error: unknown award status");
    award.status = *status;
    award.createdAt = awardTime(json, "created_at");
    award.receivedAt = awardTime(json, "received_at");
    award.rewardType = awardText(json, "reward_type");
    award.rewardUnit = awardText(json, "reward_unit");
    award.code = awardText(json, "code");
    // Read for their types only.
    for (const char *key :
         {"campaign_description", "kind", "stock_symbol", "user_id", "updated_at"})
        (void)json::optionalString(json, key);
    (void)json::optionalInt(json, "stock_quantity");
    return award;
}

AwardsResponse AwardsResponse::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw json::JsonFormatError("type error: an awards answer is not a map");
    AwardsResponse response;
    response.total = json::optionalInt(json, "total").value_or(0);
    // Without "items" the list stays empty and the total is kept as sent.
    if (const auto *items = json::optionalArray(json, "items"))
        for (const auto &item : *items)
            response.items.append(Award::fromJson(item));
    return response;
}

} // namespace tovra::promotion
