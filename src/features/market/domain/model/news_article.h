#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace tovra::market {

/// One ticker mentioned by a news article.
struct SymbolCompany
{
    QString symbol;

    bool operator==(const SymbolCompany &) const = default;
};

/// One news article as the market shows it.
struct NewsArticle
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

    bool operator==(const NewsArticle &other) const;
};

} // namespace tovra::market
