#pragma once

#include "features/market/domain/model/close_price.h"
#include "features/market/domain/model/stock_type.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

class QVariant;

namespace tovra::market {

struct StockPrice;

/// One shareholder line; `percentage` is a fraction of 1.
struct ShareHolder
{
    QString name;
    double percentage = 0;
    QColor color;

    [[nodiscard]] static ShareHolder fromJson(const nlohmann::ordered_json &map);
    /// {"name", "percentage" as its decimal text}; the colour is not kept.
    [[nodiscard]] nlohmann::ordered_json toMap() const;

    friend bool operator==(const ShareHolder &, const ShareHolder &) = default;
};

/// One constituent of a fund; `percentage` is its weight in per cent.
struct EtfStock
{
    QString stockCode;
    double percentage = 0;
    QString companyName;
    QString superSector;
    /// Not stored; the stock detail gives it.
    QColor color;

    /// Throws `json::JsonFormatError` for a "percentage" that is not a JSON double.
    [[nodiscard]] static EtfStock fromJson(const nlohmann::ordered_json &map);
    [[nodiscard]] nlohmann::ordered_json toMap() const;
};

/// The statistics half of a company detail, with the chart series built from the close prices.
/// Figures stay the backend's texts until shown; prices are whole đồng.
struct StockStatistic
{
    QString mktCap;
    QString charterCapital;
    QString dividendYield;
    QString sharesOutstanding;
    QString beta;
    QString eps;
    QString epsRank;
    double pe = 0;
    QString peRank;
    QString revenue;
    QString revenueRank;
    QString revenueGrowth;
    QString revenueGrowthRank;
    QString profit;
    QString profitRank;
    double profitMargin = 0;
    double profitMarginRank = 0;
    QString ceilPrice = QStringLiteral("0");
    QString floorPrice = QStringLiteral("0");
    QString refPrice = QStringLiteral("0");
    QString volume = QStringLiteral("0.0");
    QString avgVolume;
    QString numberOfEmployees = QStringLiteral("-");
    QDateTime establishmentDate;
    /// Period code -> its chart series; prices in thousands of đồng.
    QHash<QString, QList<ClosePrice>> stockCharts;
    /// Codes in the order their series were built; a rebuilt code appears again.
    QStringList chartCodes;
    QList<ShareHolder> shareHolders;
    QList<ShareHolder> companyShareHolders;
    /// At most ten, heaviest first.
    QList<EtfStock> stocks;
    StockType stockType = StockType::stock;
    bool isLive = false;

    /// `fromCache` reads the establishment date as "dd/MM/yyyy" instead of ISO-8601. Throws
    /// `json::JsonFormatError` without a readable date, for an unknown "stock_type" or a value
    /// that is not a text where a text is required.
    [[nodiscard]] static StockStatistic fromJson(const nlohmann::ordered_json &map,
                                                 bool fromCache = false);
    /// The cache form; series, period list and live flag are not kept.
    [[nodiscard]] nlohmann::ordered_json toMap() const;

    /// A figure by its field name (`mktCap` … `establishmentDate`); null for any other name.
    [[nodiscard]] QVariant operator[](const QString &key) const;

    [[nodiscard]] double refValue() const;
    [[nodiscard]] double floorValue() const;
    [[nodiscard]] double ceilValue() const;
    /// Reference, ceiling and floor all above 0.
    [[nodiscard]] bool isValid() const;

    /// Whether the session was live; decides how the "1D" series is thinned.
    void setLive(bool live) { isLive = live; }
    /// Builds (or rebuilds) the series of the period's code.
    void addStockPrices(const StockPrice &price);
    /// The series at `index` of `chartCodes`; empty past the end.
    [[nodiscard]] QList<ClosePrice> getStockChart(qsizetype index) const;
    [[nodiscard]] QList<ClosePrice> getStockChartByCode(const QString &code) const;
    /// The first point's price of that period; 0 without one.
    [[nodiscard]] double getPrice(const QString &code) const;
    /// Appends a live point to the "1D" series as it is, when that series exists.
    void addClosePriceToPeriodLive(const ClosePrice &point);
    /// The first three holders recoloured from the palette, then the "other" line.
    [[nodiscard]] QList<ShareHolder> getTopShareHolder();

private:
    void generateStockChart(const QString &code, QList<ClosePrice> raw);
};

} // namespace tovra::market
