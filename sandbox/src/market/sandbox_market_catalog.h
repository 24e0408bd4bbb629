#pragma once

#include "sandbox_market_rules.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace tovra::sandbox {

struct MarketIndustryInfo
{
    QString icbCode;
    QString icbName;
    // Trailing-twelve-month averages of the industry, in times and per cent.
    double pe = 0;
    double pb = 0;
    double roe = 0;
    double revenueGrowth = 0;
    double profitGrowth = 0;
};

struct MarketWarrantTerms
{
    QString underlying;
    QString issuer;
    QString issuerName;
    /// "10:1": warrants per underlying share, then 1.
    QString conversionRatio;
    qint64 strikePrice = 0;
    int months = 0;
    QDate firstTradingDate;
    QDate expiryDate;
    [[nodiscard]] double ratio() const;
};

struct MarketSymbolInfo
{
    QString symbol;
    QString name;
    MarketExchange exchange = MarketExchange::Hose;
    MarketSecurityType type = MarketSecurityType::Stock;
    /// ICB industry code; empty for funds and warrants.
    QString icb;
    /// The seed's reference price, whole đồng on a valid tick.
    qint64 reference = 0;
    /// Shares (or fund certificates, warrants) outstanding, in millions: the index weight.
    qint64 sharesMillions = 0;
    /// Brand colour RRGGBB.
    QString color;
    QStringList groups;
    /// A fund's largest constituents.
    QStringList holdings;
    std::optional<MarketWarrantTerms> warrant;
};

struct MarketIndexInfo
{
    QString code;
    /// The previous session's close: the first day's start value.
    double startValue = 0;
    /// Members: the exchange's shares, or the members of a listed group.
    std::optional<MarketExchange> exchange;
    QString group;
};

struct MarketGroupInfo
{
    QString code;
    QString title;
    QString category;
    int index = 0;
    /// A theme group holds an industry's shares.
    QString icb;
};

struct MarketNewsInfo
{
    QString id;
    QString source;
    QString title;
    QString subtitle;
    int hoursAgo = 0;
    QStringList stocks;
};

/// The market's reference data, read once from fixtures/market.json; never changes afterwards.
struct MarketCatalog
{
    std::vector<MarketIndustryInfo> industries;
    std::vector<MarketIndexInfo> indices;
    std::vector<MarketSymbolInfo> symbols;
    std::vector<MarketGroupInfo> groups;
    std::vector<std::pair<QString, QStringList>> tops;
    std::vector<MarketNewsInfo> news;
    QHash<QString, int> symbolIndex;

    [[nodiscard]] const MarketSymbolInfo *find(const QString &symbol) const;
    [[nodiscard]] const MarketIndustryInfo *industry(const QString &icbCode) const;
    [[nodiscard]] QStringList indexMembers(const MarketIndexInfo &index) const;
    /// The symbols of a group code, in table order: an index in lower case ("vnindex"), "etf",
    /// "covered_warrants" (also as stored, "coverred_warrants"), an ICB code, or a listed group.
    [[nodiscard]] QStringList groupMembers(const QString &code) const;
};

/// Reads `market.json` of the fixtures folder; throws std::runtime_error when it is missing or
/// malformed, or when a price is not on its tick.
[[nodiscard]] MarketCatalog loadMarketCatalog(const QString &fixturesDir);

} // namespace tovra::sandbox
