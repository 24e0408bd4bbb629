#pragma once

#include "features/market/domain/model/stock_statistic.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::market {

/// The descriptive half of a company detail, with its brand colours.
struct StockProfile
{
    QString symbol;
    QString beta = QStringLiteral("-");
    QString companyName;
    QString exchange = QStringLiteral("-");
    QString industryName;
    QString description;
    QString ceo = QStringLiteral("-");
    QString sector = QStringLiteral("-");
    QString superSector = QStringLiteral("-");
    QString subsector = QStringLiteral("-");
    /// White on a dark or red background, else black.
    QColor textColor;
    QColor backgroundColor;
    QString website;
    /// Market group codes, in order.
    QStringList groups;

    /// Throws `json::JsonFormatError` without a "symbol" or for a mistyped value.
    [[nodiscard]] static StockProfile fromJson(const nlohmann::ordered_json &map);
    [[nodiscard]] nlohmann::ordered_json toMap() const;

    /// "27AE60" -> 0xFF27AE60; none for no text or one that is not hexadecimal.
    [[nodiscard]] static std::optional<QColor> parseColor(const std::optional<QString> &text);
    /// Six lower-case hex digits RRGGBB.
    [[nodiscard]] static QString getHexFromColor(const QColor &color);

    [[nodiscard]] QColor getTradeButtonColor() const;
    /// The colour of the Buy and Sell labels on the trade button.
    [[nodiscard]] QColor getTradeButtonTitleColor() const;
    [[nodiscard]] bool isValid() const;
};

/// What the backend says about one listed instrument.
struct CompanyDetail
{
    StockProfile profile;
    StockStatistic statistic;

    /// `fromCache` is true only for a map read back from the cache.
    [[nodiscard]] static CompanyDetail fromJson(const nlohmann::ordered_json &map,
                                                bool fromCache = false);
    [[nodiscard]] nlohmann::ordered_json toMap() const;
    [[nodiscard]] bool isValid() const;
};

/// One entry of the company-detail cache.
struct CacheCompany
{
    CompanyDetail companyDetail;
    /// When the detail was fetched.
    std::optional<QDateTime> date;
    /// How often the entry has been handed out.
    int counter = 1;

    /// Throws when the detail does not read; an unreadable date is none, no counter is 1.
    [[nodiscard]] static CacheCompany fromJson(const nlohmann::ordered_json &map);
    /// A missing date is written as now.
    [[nodiscard]] nlohmann::ordered_json toMap() const;
    /// Served at most three times, within four hours of the fetch, and only while valid.
    [[nodiscard]] bool isExpired() const;
};

} // namespace tovra::market
