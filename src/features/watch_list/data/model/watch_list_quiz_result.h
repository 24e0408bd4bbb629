#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace tovra::watch_list {

/// One industry of the risk quiz's suggestion with its stock symbols.
struct QuizRecommendation
{
    QString industry;
    QString text;
    QStringList stockSymbols;

    bool operator==(const QuizRecommendation &) const = default;
};

/// The risk quiz's result a suggested watch list is built from. The appetite is kept by its
/// stored name ("conservative" … "aggressive", "none").
struct QuizResult
{
    QString riskAppetite = QStringLiteral("moderate");
    QList<QuizRecommendation> recommendations;

    bool operator==(const QuizResult &) const = default;

    /// An unknown or absent appetite reads as "moderate". Throws `json::JsonFormatError` for
    /// recommendations that are not maps of texts.
    [[nodiscard]] static QuizResult fromMap(const nlohmann::ordered_json &map);
    [[nodiscard]] nlohmann::ordered_json toMap() const;
    /// Every recommendation's symbols in order, repeats included.
    [[nodiscard]] QStringList stockSymbols() const;
    /// Every recommendation's industry in order, empty ones included.
    [[nodiscard]] QStringList industries() const;
    /// The appetite's place among "conservative" … "aggressive", "none" (0 to 5).
    [[nodiscard]] int appetiteIndex() const;
};

} // namespace tovra::watch_list
