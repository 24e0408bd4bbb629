#pragma once

#include "features/market/domain/model/close_price.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::market {

// The stock detail's records that the market's backend client reads.

/// A company's detail: the answer's "profile" and "statistic" maps, as the detail screen reads
/// them.
struct CompanyDetail
{
    nlohmann::ordered_json profile;
    nlohmann::ordered_json statistic;

    [[nodiscard]] static CompanyDetail fromJson(const nlohmann::ordered_json &map);
};

/// The close prices of one chart period.
struct StockPrice
{
    QString period;
    QList<ClosePrice> prices;

    [[nodiscard]] static StockPrice fromMap(const nlohmann::ordered_json &map);
};

/// An industry's averages; ratios as reals.
struct IndustryIndicator
{
    double pbTtm = 0;
    double peTtm = 0;
    double roeTtm = 0;
    double ttDoanhthuTtmYoy = 0;
    double ttLairongTtmYoy = 0;

    [[nodiscard]] static IndustryIndicator fromJson(const nlohmann::ordered_json &map);
};

/// A stock's indicators and targets.
struct StockIndicator
{
    double pbTtm = 0;
    double peTtm = 0;
    double roeTtm = 0;
    double ttLairongTtmYoy = 0;
    double ttDoanhthuTtmYoy = 0;
    double minTargetPrice = 0;
    double maxTargetPrice = 0;
    double weightMean = 0;
    QString industry;
    std::optional<nlohmann::ordered_json> technicalIndicator;

    [[nodiscard]] static StockIndicator fromJson(const nlohmann::ordered_json &map);
};

/// A dividend event of the calendar.
struct Event
{
    QDateTime dateOfRecord;
    QString description;

    [[nodiscard]] static Event fromJson(const nlohmann::ordered_json &map);
};

} // namespace tovra::market
