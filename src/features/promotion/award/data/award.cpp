#include "features/promotion/award/data/award.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::promotion {

Award Award::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw json::JsonFormatError("type error: an award is not a map");
    Award award;
    const auto id = json.find("id");
    if (id != json.end() && id->is_number_integer())
        award.id = QString::number(id->get<qint64>());
    else
        award.id = json::optionalString(json, "id").value_or(QString());
    award.rewardUnit = json::optionalString(json, "reward_unit").value_or(QString());
    award.amount = json::optionalInt(json, "amount").value_or(0);
    award.rewardType = json::optionalString(json, "reward_type").value_or(QString());
    return award;
}

} // namespace tovra::promotion
