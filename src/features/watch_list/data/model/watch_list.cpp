/*
 * Builds watch lists from symbols, quiz results or JSON, and writes them back to JSON. The
 * in-memory lists get fixed ids, by which the isFrom... checks recognise them. fromMap() reads
 * what toJson() and toMap() write, except the timestamp that only toMap() adds.
 */
#include "features/watch_list/data/model/watch_list.h"

#include "core/i18n.h"
#include "core/json/json_reader.h"
#include "platform/firestore/firestore_value.h"
#include "platform/firestore/timestamp.h"

#include <nlohmann/json.hpp>

namespace tovra::watch_list {

namespace {

// The id is one of the k...Id constants; icon, description and quiz result stay at their defaults
// unless the caller sets them.
WatchList pseudoList(const char *id, QString name, QStringList symbols)
{
    WatchList list;
    list.id = QLatin1String(id);
    list.name = std::move(name);
    list.stocks = std::move(symbols);
    return list;
}

} // namespace

// An unset change keeps the current value, while a set but empty string overwrites it. Description
// and quiz result cannot be changed here and are carried over.
WatchList WatchList::copyWith(Changes changes) const
{
    WatchList copy = *this;
    if (changes.icon)
        copy.icon = *changes.icon;
    if (changes.id)
        copy.id = *changes.id;
    if (changes.name)
        copy.name = *changes.name;
    // QStringList shares its data; detach so later edits of either side stay apart.
    copy.stocks = changes.symbols ? *changes.symbols : stocks;
    copy.stocks.detach();
    return copy;
}

WatchList WatchList::fromPorfolio(QStringList symbols)
{
    return pseudoList(kPorfolioId, i18n(QStringLiteral("portfolio_watch_list_name")),
                      std::move(symbols));
}

WatchList WatchList::fromSearch(QStringList symbols)
{
    return pseudoList(kSearchId, i18n(QStringLiteral("watch_list_recent_searches")),
                      std::move(symbols));
}

WatchList WatchList::fromVN30(QStringList symbols)
{
    return pseudoList(kVn30Id, QStringLiteral("VN30"), std::move(symbols));
}

// The symbols are flattened across industries with repeats kept, and the full result is stored
// beside them so the grouping is not lost.
WatchList WatchList::fromQuizResult(const QuizResult &result)
{
    WatchList list =
        pseudoList(kQuizId, i18n(QStringLiteral("tovra_suggestion")), result.stockSymbols());
    list.description = i18n(QStringLiteral("watch_list_quiz_description"));
    list.quizResult = result;
    return list;
}

WatchList WatchList::fromMap(const nlohmann::ordered_json &map)
{
    WatchList list;
    // Checked before any key is read, so that other JSON kinds fail with the format error callers
    // expect.
    if (!map.is_object())
        throw json::JsonFormatError("A watch list is not a map");
    // Only the name is required; the other texts fall back to empty strings.
    list.name = json::requireString(map, "name");
    list.id = json::optionalString(map, "id").value_or(QString());
    list.icon = json::optionalString(map, "icon").value_or(QString());
    list.description = json::optionalString(map, "description").value_or(QString());
    if (const auto *stocks = json::optionalArray(map, "stocks")) {
        for (const auto &symbol : *stocks) {
            // A single bad symbol rejects the entire list instead of being skipped, so no
            // shortened list is returned.
            if (!symbol.is_string())
                throw json::JsonFormatError("A watch-list symbol is not a text");
            list.stocks.append(QString::fromStdString(symbol.get<std::string>()));
        }
    }
    if (const auto *quiz = json::optionalObject(map, "quiz_result"))
        list.quizResult = QuizResult::fromMap(*quiz);
    return list;
}

nlohmann::ordered_json WatchList::toJson() const
{
    auto symbols = nlohmann::ordered_json::array();
    for (const QString &symbol : stocks)
        symbols.push_back(symbol.toStdString());
    // nlohmann turns this list of string-keyed pairs into an object, and ordered_json keeps the
    // keys in the order written. The null is wrapped so both branches of the conditional have the
    // same type.
    return {{"id", id.toStdString()},
            {"icon", icon.toStdString()},
            {"name", name.toStdString()},
            {"description", description.toStdString()},
            {"stocks", std::move(symbols)},
            {"quiz_result", quizResult ? quizResult->toMap() : nlohmann::ordered_json(nullptr)}};
}

nlohmann::ordered_json WatchList::toMap() const
{
    nlohmann::ordered_json map = toJson();
    // Taken at each call, so two maps of the same list can differ here while their toJson() output
    // is equal.
    map["updated_at"] = firestore::timestampJson(Timestamp::now());
    return map;
}

} // namespace tovra::watch_list
