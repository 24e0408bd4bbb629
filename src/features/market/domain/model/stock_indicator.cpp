/*
 * Reads a stock's and an industry's financial figures from JSON and hands them out rounded to two
 * decimals. The stored fields keep the unrounded values, and twoDecimals is applied on each call.
 * Stock figures are read through the tolerant readers, industry figures through the stricter
 * optionalDouble, so the same input can pass for one and fail for the other. The two emptiness
 * checks tell separately whether there are figures and whether there is a technical summary.
 */
#include "features/market/domain/model/stock_indicator.h"

#include "core/json/json_reader.h"
#include "features/market/domain/model/market_json.h"
#include "shared/text/text_helper.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tovra::market {

namespace {

/// Rounded the way the figures are shown: printed with two decimals and read back.
double twoDecimals(double value)
{
    // NaN is handed back as it is and does not equal 0, so isEmptyIndicators would not count it as
    // empty.
    if (std::isnan(value))
        return value;
    bool ok = false;
    // 1.239 is printed as "1.24" and read back as 1.24, while 0.004 becomes 0.
    const double rounded = QString::number(value, 'f', 2).toDouble(&ok);
    return ok ? rounded : 0;
}

double lenientFigure(const nlohmann::ordered_json &map, const char *key)
{
    const auto it = map.find(key);
    // An absent key gives the same 0 as a value that cannot be read.
    return it == map.end() ? 0 : tolerantDouble(*it);
}

double strictFigure(const nlohmann::ordered_json &map, const char *key)
{
    return json::optionalDouble(map, key).value_or(0.0);
}

} // namespace

StockIndicator StockIndicator::fromJson(const nlohmann::ordered_json &map)
{
    StockIndicator indicator;
    indicator.pb = lenientFigure(map, "pb_ttm");
    indicator.pe = lenientFigure(map, "pe_ttm");
    indicator.roe = lenientFigure(map, "roe_ttm");
    indicator.profitGrowth = lenientFigure(map, "tt_lairong_ttm_yoy");
    indicator.revenueGrowth = lenientFigure(map, "tt_doanhthu_ttm_yoy");
    const auto industry = map.find("industry");
    // An absent and a null industry both end as an empty text; strictText handles the null.
    indicator.industry = industry == map.end() ? QString() : strictText(*industry, "industry");
    indicator.minTargetPrice = lenientFigure(map, "min_target_price");
    indicator.maxTargetPrice = lenientFigure(map, "max_target_price");
    indicator.weightMean = lenientFigure(map, "weight_mean");
    // Without the object the member stays unset, which isEmptyTechIndicators relies on.
    if (const auto *technical = json::optionalObject(map, "technical_indicator"))
        indicator.technicalIndicator = TechnicalIndicator(*technical);
    return indicator;
}

double StockIndicator::pbValue() const
{
    return twoDecimals(pb);
}

double StockIndicator::peValue() const
{
    return twoDecimals(pe);
}

double StockIndicator::roeValue() const
{
    return twoDecimals(roe);
}

double StockIndicator::revenueValue() const
{
    return twoDecimals(revenueGrowth);
}

double StockIndicator::profitValue() const
{
    return twoDecimals(profitGrowth);
}

bool StockIndicator::isEmptyIndicators() const
{
    // Tests the rounded figures, so a stock whose only figure is 0.004 counts as empty.
    return pbValue() == 0 && peValue() == 0 && roeValue() == 0 && revenueValue() == 0 &&
           profitValue() == 0;
}

bool StockIndicator::isEmptyTechIndicators() const
{
    // A summary read from JSON has its four entries even when no period was sent, so it does not
    // count as empty here.
    return !technicalIndicator || technicalIndicator->isEmpty();
}

QString StockIndicator::targetPrice() const
{
    // The targets are stored in whole đồng: 25000 and 30500 are passed on as 25 and 30.5.
    return text_helper::compactLongText(minTargetPrice / 1000) + QStringLiteral(" - ") +
           text_helper::compactLongText(maxTargetPrice / 1000);
}

IndustryIndicator IndustryIndicator::fromJson(const nlohmann::ordered_json &map)
{
    (void)json::optionalString(map, "name");
    // Filled by position with revenue growth before profit growth, the reverse of StockIndicator's
    // fields. All members are doubles, so a wrong order would compile and swap the figures
    // silently.
    return {strictFigure(map, "pb_ttm"), strictFigure(map, "pe_ttm"), strictFigure(map, "roe_ttm"),
            strictFigure(map, "tt_doanhthu_ttm_yoy"), strictFigure(map, "tt_lairong_ttm_yoy")};
}

// Rounded by the same helper as the stock's figure, so the two can be compared at equal precision.
double IndustryIndicator::pbValue() const
{
    return twoDecimals(pb);
}

double IndustryIndicator::peValue() const
{
    return twoDecimals(pe);
}

double IndustryIndicator::roeValue() const
{
    return twoDecimals(roe);
}

double IndustryIndicator::revenueValue() const
{
    return twoDecimals(revenueGrowth);
}

double IndustryIndicator::profitValue() const
{
    return twoDecimals(profitGrowth);
}

} // namespace tovra::market
