/*
 * Builds articles from JSON maps in two forms, a stored document or a backend answer, which differ
 * only in how "timestamp" is read. Required fields throw when missing, while the other texts fall
 * back to the empty text.
 */
#include "features/magazine/domain/model/article.h"

#include "core/json/json_reader.h"
#include "platform/firestore/firestore_value.h"
#include "shared/datetime/time_helper.h"

namespace tovra::magazine {

SymbolCompany SymbolCompany::fromMap(const nlohmann::ordered_json &map)
{
    return SymbolCompany{json::requireString(map, "symbol")};
}

// Written out to leave out rowId, so a new field has to be added here by hand. QDateTime compares
// moments, not clock readings: 10:00 UTC equals 17:00 at UTC+7, so the two forms of one article
// can be equal.
bool Article::operator==(const Article &other) const
{
    return category == other.category && contentType == other.contentType && id == other.id &&
           imageUrl == other.imageUrl && source == other.source && stocks == other.stocks &&
           subtitle == other.subtitle && timestamp == other.timestamp && title == other.title;
}

Article Article::fromMap(const nlohmann::ordered_json &map, bool fromBE)
{
    const auto text = [&map](const char *key) {
        return json::optionalString(map, key).value_or(QString());
    };
    Article article;
    article.category = text("category");
    article.contentType = text("content_type");
    article.id = json::requireString(map, "id");
    article.imageUrl = text("image_url");
    // QUrl does not throw on a malformed address; it becomes an invalid QUrl, and only a missing
    // or non-text "source" fails.
    article.source = QUrl(json::requireString(map, "source"));
    for (const auto &stock : json::requireArray(map, "stocks")) {
        if (!stock.is_object())
            throw json::JsonFormatError("\"stocks\": expected maps");
        article.stocks.append(SymbolCompany::fromMap(stock));
    }
    article.subtitle = text("subtitle");
    if (fromBE) {
        // The default date goes through toLocalTime as well, so both outcomes are in local time.
        article.timestamp = time_helper::tryParseDate(text("timestamp"))
                                .value_or(time_helper::defaultDateTime())
                                .toLocalTime();
    } else {
        const auto it = map.find("timestamp");
        // A missing and an unreadable timestamp both end as an empty optional and so in the same
        // error; unlike the backend form, there is no default date.
        const auto stamp = it == map.end() ? std::nullopt : firestore::readTimestamp(*it);
        if (!stamp)
            throw json::JsonFormatError("\"timestamp\": expected a timestamp");
        article.timestamp = stamp->toDateTime().toUTC();
    }
    article.title = text("title");
    article.rowId = json::optionalInt(map, "row_id");
    return article;
}

} // namespace tovra::magazine
