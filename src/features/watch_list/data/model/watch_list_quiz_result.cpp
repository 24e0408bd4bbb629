/*
 * Converts the risk quiz's result to and from JSON and derives flat views of it. One ordered table
 * of appetite names serves both to validate input in fromMap() and to number the appetite in
 * appetiteIndex(). Recommendations keep their order throughout.
 */
#include "features/watch_list/data/model/watch_list_quiz_result.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::watch_list {

namespace {

// The order is significant because appetiteIndex() returns positions in it: "conservative" is 0,
// "moderate" 2 and "none" 5. Built once, on first use.
const QStringList &riskAppetiteNames()
{
    static const QStringList names{
        QStringLiteral("conservative"), QStringLiteral("moderately_conservative"),
        QStringLiteral("moderate"),     QStringLiteral("moderately_aggressive"),
        QStringLiteral("aggressive"),   QStringLiteral("none"),
    };
    return names;
}

// The first item that is not a string throws, which abandons the whole quiz result.
QStringList quizTexts(const nlohmann::ordered_json &array)
{
    QStringList texts;
    for (const auto &item : array) {
        if (!item.is_string())
            throw json::JsonFormatError("A quiz stock symbol is not a text");
        texts.append(QString::fromStdString(item.get<std::string>()));
    }
    return texts;
}

} // namespace

QuizResult QuizResult::fromMap(const nlohmann::ordered_json &map)
{
    QuizResult result;
    const auto appetite = json::optionalString(map, "risk_appetite");
    // An unlisted name is ignored, leaving the member's default "moderate" in place; a value
    // outside the table therefore never enters through this path.
    if (appetite && riskAppetiteNames().contains(*appetite))
        result.riskAppetite = *appetite;
    if (const auto *items = json::optionalArray(map, "stock_recommendations")) {
        for (const auto &item : *items) {
            if (!item.is_object())
                throw json::JsonFormatError("A quiz recommendation is not a map");
            QuizRecommendation recommendation;
            // A missing industry becomes an empty string and the entry is kept, so industries()
            // can contain empty names.
            recommendation.industry = json::optionalString(item, "industry").value_or(QString());
            if (const auto *symbols = json::optionalArray(item, "stock_symbols"))
                recommendation.stockSymbols = quizTexts(*symbols);
            result.recommendations.append(std::move(recommendation));
        }
    }
    return result;
}

nlohmann::ordered_json QuizResult::toMap() const
{
    auto recommendations = nlohmann::ordered_json::array();
    // The local array hides the member of the same name, so this-> is needed to loop over the
    // stored recommendations.
    for (const QuizRecommendation &recommendation : this->recommendations) {
        auto symbols = nlohmann::ordered_json::array();
        for (const QString &symbol : recommendation.stockSymbols)
            symbols.push_back(symbol.toStdString());
        // Both inner lists start with a string key, so nlohmann appends them as one object, not as
        // two separate elements.
        recommendations.push_back({{"industry", recommendation.industry.toStdString()},
                                   {"stock_symbols", std::move(symbols)}});
    }
    return {{"risk_appetite", riskAppetite.toStdString()},
            {"stock_recommendations", std::move(recommendations)}};
}

// Recommendations holding {A, B} and {B, C} give A, B, B, C; callers wanting distinct symbols must
// filter them.
QStringList QuizResult::stockSymbols() const
{
    QStringList symbols;
    for (const QuizRecommendation &recommendation : recommendations)
        symbols += recommendation.stockSymbols;
    return symbols;
}

QStringList QuizResult::industries() const
{
    QStringList names;
    for (const QuizRecommendation &recommendation : recommendations)
        names.append(recommendation.industry);
    return names;
}

int QuizResult::appetiteIndex() const
{
    const qsizetype index = riskAppetiteNames().indexOf(riskAppetite);
    // riskAppetite is a public field and may hold a name outside the table. indexOf() then gives
    // -1, and the position of "moderate", 2, is returned instead.
    return index < 0 ? int(riskAppetiteNames().indexOf(QStringLiteral("moderate"))) : int(index);
}

} // namespace tovra::watch_list
