#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::magazine {

/// One ticker mentioned by a news article.
struct SymbolCompany
{
    QString symbol;

    bool operator==(const SymbolCompany &) const = default;
    /// {"symbol": text}, required.
    [[nodiscard]] static SymbolCompany fromMap(const nlohmann::ordered_json &map);
};

/// One short news article of "contents" (or of the backend's search answers).
struct Article
{
    QString category;
    QString contentType;
    QString id;
    QString imageUrl;
    QUrl source;
    QList<SymbolCompany> stocks;
    QString subtitle;
    QDateTime timestamp;
    QString title;
    /// The search's paging cursor; takes no part in equality.
    std::optional<qint64> rowId;

    bool operator==(const Article &other) const;

    /// The document form (`fromBE` false): "timestamp" a document-database timestamp, in UTC.
    /// The backend form: an ISO-8601 text in local time, the default date when unreadable.
    /// Throws `json::JsonFormatError` for a missing "id", "source" or "stocks" or a wrong type.
    [[nodiscard]] static Article fromMap(const nlohmann::ordered_json &map, bool fromBE = false);
};

} // namespace tovra::magazine
