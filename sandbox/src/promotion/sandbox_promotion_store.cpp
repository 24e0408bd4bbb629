/*
 * Unwraps the typed fields of stored award documents, where a value sits in an object under
 * "stringValue" or "integerValue", and builds the flat JSON that the API answers. A missing or
 * differently typed field falls back to an empty text or 0, so an incomplete document still gives
 * an award.
 */
#include "sandbox_promotion_store.h"

#include <nlohmann/json.hpp>

namespace tovra::sandbox::promotion_store {

std::string text(const nlohmann::ordered_json &fields, const char *key)
{
    const auto it = fields.find(key);
    if (it == fields.end() || !it->is_object() || !it->contains("stringValue"))
        return {};
    return (*it)["stringValue"].get<std::string>();
}

qint64 integer(const nlohmann::ordered_json &fields, const char *key)
{
    const auto it = fields.find(key);
    if (it == fields.end() || !it->is_object() || !it->contains("integerValue"))
        return 0;
    // The number is stored as decimal text: {"integerValue": "50"} reads as 50.
    return std::stoll((*it)["integerValue"].get<std::string>());
}

bool isReceived(const nlohmann::ordered_json &fields)
{
    return text(fields, "status") == "received";
}

nlohmann::ordered_json awardJson(const QString &id, const nlohmann::ordered_json &fields)
{
    nlohmann::ordered_json award{{"id", id.toStdString()}};
    for (const char *key :
         {"name", "short_description", "description", "campaign_id", "campaign_name"})
        award[key] = text(fields, key);
    award["amount"] = integer(fields, "amount");
    award["status"] = isReceived(fields) ? "received" : "pending";
    for (const char *key : {"created_at", "received_at"}) {
        const std::string time = text(fields, key);
        // Times appear only when set, so a pending award can lack "received_at", while the text
        // keys are present even when empty.
        if (!time.empty())
            award[key] = time;
    }
    for (const char *key : {"reward_type", "reward_unit", "code"})
        award[key] = text(fields, key);
    return award;
}

nlohmann::ordered_json envelope(int status, const nlohmann::ordered_json &data,
                                const std::string &message)
{
    return {{"status", status}, {"data", data}, {"message", message}};
}

} // namespace tovra::sandbox::promotion_store
