#pragma once

#include "features/watch_list/data/model/watch_list_quiz_result.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::watch_list {

/// A named, ordered list of stock symbols: the stored document, the recent-search entry of the
/// preferences and the pseudo-lists shown in front of the stored lists.
struct WatchList
{
    QString id;
    QString icon;
    QString name;
    QString description;
    QStringList stocks;
    std::optional<QuizResult> quizResult;

    static constexpr const char *kPorfolioId = "porfolio-watch-list-id";
    static constexpr const char *kSearchId = "search-watch-list-id";
    static constexpr const char *kVn30Id = "vn30-watch-list-id";
    static constexpr const char *kQuizId = "1-&-only-1-quiz-watch-list-id";

    /// The icon and the quiz result take no part.
    [[nodiscard]] bool operator==(const WatchList &other) const
    {
        return id == other.id && stocks == other.stocks && description == other.description &&
               name == other.name;
    }

    struct Changes
    {
        std::optional<QString> icon;
        std::optional<QString> id;
        std::optional<QString> name;
        std::optional<QStringList> symbols;
    };
    [[nodiscard]] WatchList copyWith(Changes changes) const;

    [[nodiscard]] bool isFromPorfolio() const { return id == QLatin1String(kPorfolioId); }
    [[nodiscard]] bool isFromSearch() const { return id == QLatin1String(kSearchId); }
    [[nodiscard]] bool isFromVN30() const { return id == QLatin1String(kVn30Id); }
    /// One of the lists that exist only in memory.
    [[nodiscard]] bool isPseudo() const
    {
        return isFromPorfolio() || isFromSearch() || isFromVN30();
    }

    [[nodiscard]] static WatchList fromPorfolio(QStringList symbols);
    [[nodiscard]] static WatchList fromSearch(QStringList symbols);
    [[nodiscard]] static WatchList fromVN30(QStringList symbols);
    [[nodiscard]] static WatchList fromQuizResult(const QuizResult &result);

    /// A document map or a `toJson` map; throws `json::JsonFormatError` without a text "name",
    /// for a symbol that is not a text or a "quiz_result" that is not a map.
    [[nodiscard]] static WatchList fromMap(const nlohmann::ordered_json &map);
    /// The stored document: `toJson` and "updated_at" (the device clock as a timestamp).
    [[nodiscard]] nlohmann::ordered_json toMap() const;
    /// "quiz_result" is written as null for a list without one.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

} // namespace tovra::watch_list
