/*
 * Turns the body of a code check into a Promotion, whether it is an envelope or a bare promotion.
 * fromJson picks the shape from the numeric "status" and the presence of "data", then passes the
 * map to readPromotion or refusedPromotion. A refusal carries just an errorMessage, and that text
 * is what tells it from an accepted code.
 */
#include "features/promotion/promotion_code/data/promotion.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::promotion {

namespace {

QString promotionText(const nlohmann::ordered_json &map, const char *key)
{
    return json::optionalString(map, key).value_or(QString());
}

// Absent fields become 0 or an empty string, so {"amount": 50} reads as amount 50 with id 0.
Promotion readPromotion(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("type error: a promotion is not a map");
    Promotion promotion;
    promotion.promotionId = json::optionalInt(map, "promotion_id").value_or(0);
    promotion.amount = json::optionalInt(map, "amount").value_or(0);
    promotion.description = promotionText(map, "description");
    promotion.campaignName = promotionText(map, "campaign_name");
    // A bare body's numeric "status" is the envelope's 200, not the promotion's own status.
    const auto status = map.find("status");
    if (status != map.end() && status->is_string())
        promotion.status = QString::fromStdString(status->get<std::string>());
    return promotion;
}

Promotion refusedPromotion(const nlohmann::ordered_json &map)
{
    Promotion promotion;
    // "data" is tried before "message": with {"data": "", "message": "Expired"} the empty text is
    // skipped and "Expired" is kept.
    for (const char *key : {"data", "message"}) {
        const auto text = map.find(key);
        if (text != map.end() && text->is_string() && !text->get<std::string>().empty()) {
            promotion.errorMessage = QString::fromStdString(text->get<std::string>());
            return promotion;
        }
    }
    // Some text is needed here, since an empty errorMessage would read as an accepted code.
    promotion.errorMessage = QStringLiteral("Unknow error");
    return promotion;
}

} // namespace

nlohmann::ordered_json VerifyPromotionCode::toJson() const
{
    return {{"code", code.toStdString()}};
}

Promotion Promotion::fromJson(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("type error: a promotion answer is not a map");
    const auto status = map.find("status");
    const bool hasStatus = status != map.end() && status->is_number();
    // The status must be an integer: 200.0 is a number but is refused.
    const bool statusOk = hasStatus && status->is_number_integer() && status->get<qint64>() == 200;
    const auto data = map.find("data");
    const bool hasData = data != map.end() && !data->is_null();
    if (hasStatus && !statusOk)
        return refusedPromotion(map);
    if (!hasData)
        return readPromotion(map);
    // Reached without a numeric status when "data" is present: {"status": "200", "data": {...}} is
    // refused.
    if (!statusOk)
        return refusedPromotion(map);
    return readPromotion(*data);
}

} // namespace tovra::promotion
