#include "features/market/domain/model/stock_detail_records.h"

#include "core/json/json_reader.h"

namespace tovra::market {

namespace {

double real(const nlohmann::ordered_json &map, const char *key)
{
    return json::optionalDouble(map, key).value_or(0);
}

} // namespace

CompanyDetail CompanyDetail::fromJson(const nlohmann::ordered_json &map)
{
    return CompanyDetail{json::requireObject(map, "profile"),
                         json::requireObject(map, "statistic")};
}

StockPrice StockPrice::fromMap(const nlohmann::ordered_json &map)
{
    StockPrice price;
    price.period = json::optionalString(map, "period").value_or(QString());
    (void)json::optionalString(map, "description");
    if (const auto *prices = json::optionalArray(map, "prices"))
        for (const auto &point : *prices) {
            if (!point.is_object())
                throw json::JsonFormatError("\"prices\": expected maps");
            price.prices.append(ClosePrice::fromJsonBE(point));
        }
    return price;
}

IndustryIndicator IndustryIndicator::fromJson(const nlohmann::ordered_json &map)
{
    (void)json::optionalString(map, "name");
    return IndustryIndicator{real(map, "pb_ttm"), real(map, "pe_ttm"), real(map, "roe_ttm"),
                             real(map, "tt_doanhthu_ttm_yoy"), real(map, "tt_lairong_ttm_yoy")};
}

StockIndicator StockIndicator::fromJson(const nlohmann::ordered_json &map)
{
    StockIndicator indicator;
    indicator.pbTtm = real(map, "pb_ttm");
    indicator.peTtm = real(map, "pe_ttm");
    indicator.roeTtm = real(map, "roe_ttm");
    indicator.ttLairongTtmYoy = real(map, "tt_lairong_ttm_yoy");
    indicator.ttDoanhthuTtmYoy = real(map, "tt_doanhthu_ttm_yoy");
    indicator.minTargetPrice = real(map, "min_target_price");
    indicator.maxTargetPrice = real(map, "max_target_price");
    indicator.weightMean = real(map, "weight_mean");
    indicator.industry = json::optionalString(map, "industry").value_or(QString());
    if (const auto *technical = json::optionalObject(map, "technical_indicator"))
        indicator.technicalIndicator = *technical;
    return indicator;
}

Event Event::fromJson(const nlohmann::ordered_json &map)
{
    Event event;
    const QString date = json::requireString(map, "date_of_record");
    event.dateOfRecord = QDateTime::fromString(date, Qt::ISODateWithMs);
    if (!event.dateOfRecord.isValid())
        event.dateOfRecord = QDateTime::fromString(date, Qt::ISODate);
    if (!event.dateOfRecord.isValid())
        throw json::JsonFormatError("\"date_of_record\": not a date");
    event.description = json::optionalString(map, "description").value_or(QString());
    (void)json::optionalString(map, "id");
    return event;
}

} // namespace tovra::market
