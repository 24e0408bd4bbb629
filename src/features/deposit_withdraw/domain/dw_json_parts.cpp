/*
 * Small readers over JSON maps and lists that give absent or null input a plain empty result.
 */
#include "features/deposit_withdraw/domain/dw_json_parts.h"

#include "core/json/json_reader.h"
#include "shared/datetime/time_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::deposit_withdraw {

QString dwTextOr(const nlohmann::ordered_json &map, const char *key)
{
    return json::optionalString(map, key).value_or(QString());
}

std::optional<QDateTime> dwOptionalDate(const nlohmann::ordered_json &map, const char *key)
{
    const auto text = json::optionalString(map, key);
    // An empty text counts as no date and never reaches the parser.
    if (!text || text->isEmpty())
        return std::nullopt;
    return time_helper::tryParseDate(*text);
}

void dwForEachItem(const nlohmann::ordered_json &list,
                   const std::function<void(const nlohmann::ordered_json &)> &read)
{
    if (list.is_null())
        return;
    if (!list.is_array())
        throw json::JsonFormatError("a list was expected");
    // Items are handed over one at a time, so those before a failing item have already been read
    // when the exception leaves.
    for (const auto &item : list)
        read(item);
}

} // namespace tovra::deposit_withdraw
