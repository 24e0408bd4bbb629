/*
 * Reads the records behind a stock's details from JSON: close prices of a period, dividend events
 * and technical signal counts. The technical summary is nested, with TechnicalIndicator holding
 * periods, each period three groups, and each group its three counts. Groups turn their counts
 * into a translated signal when asked, so only the counts are stored. A malformed entry throws and
 * the record is not built.
 */
#include "features/market/domain/model/stock_detail_records.h"

#include "core/i18n.h"
#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::market {

StockPrice StockPrice::fromMap(const nlohmann::ordered_json &map)
{
    StockPrice price;
    price.period = json::optionalString(map, "period").value_or(QString());
    (void)json::optionalString(map, "description");
    if (const auto *prices = json::optionalArray(map, "prices"))
        for (const auto &point : *prices) {
            // One entry that is not a map rejects the whole record; without a list the prices stay
            // empty.
            if (!point.is_object())
                throw json::JsonFormatError("\"prices\": expected maps");
            price.prices.append(ClosePrice::fromJsonBE(point));
        }
    return price;
}

Event Event::fromJson(const nlohmann::ordered_json &map)
{
    Event event;
    const QString date = json::requireString(map, "date_of_record");
    event.dateOfRecord = QDateTime::fromString(date, Qt::ISODateWithMs);
    // The second format is tried only when the first gives no valid date; if both fail, the event
    // is rejected.
    if (!event.dateOfRecord.isValid())
        event.dateOfRecord = QDateTime::fromString(date, Qt::ISODate);
    if (!event.dateOfRecord.isValid())
        throw json::JsonFormatError("\"date_of_record\": not a date");
    event.description = json::optionalString(map, "description").value_or(QString());
    (void)json::optionalString(map, "id");
    return event;
}

TechnicalIndicatorValue TechnicalIndicatorValue::fromJson(const nlohmann::ordered_json &map)
{
    const auto count = [&map](const char *key) {
        return json::optionalString(map, key).value_or(QStringLiteral("0")).toInt();
    };
    // Filled by position, so the order must follow the members: buy, neutral, sell.
    return {count("buy"), count("neutral"), count("sell")};
}

QString TechnicalIndicatorValue::technicalIndicatorStr() const
{
    // With no signals the score is 0/0; it then compares with nothing and gives "--".
    const double score = double(buy * 80 - sell * 80) / double(buy + sell + neutral);
    // The score runs from -80, all sells, to 80, all buys, and neutral signals pull it towards 0.
    // With 10 buys, 5 neutral and 3 sells it is 560 / 18, about 31.1, which gives "Buy".
    if (score == 0)
        return QStringLiteral("--");
    // The bounds must be tested in rising order, as each test relies on the earlier ones having
    // failed. A bound belongs to the lower band: -48 is still "Strong sell".
    if (score <= -48)
        return i18n(QStringLiteral("Strong sell"));
    if (score <= -16)
        return i18n(QStringLiteral("Sell"));
    if (score <= 16)
        return i18n(QStringLiteral("Hold"));
    if (score <= 48)
        return i18n(QStringLiteral("Buy"));
    if (score <= 80)
        return i18n(QStringLiteral("Strong buy"));
    return QStringLiteral("--");
}

TechnicalIndicatorPeriod TechnicalIndicatorPeriod::fromJson(const nlohmann::ordered_json &map)
{
    // Also filled by position: moving averages, oscillators, summary. All three have the same
    // type, so a swap would compile unnoticed.
    return {TechnicalIndicatorValue::fromJson(json::requireObject(map, "moving_averages")),
            TechnicalIndicatorValue::fromJson(json::requireObject(map, "oscillators")),
            TechnicalIndicatorValue::fromJson(json::requireObject(map, "summary"))};
}

TechnicalIndicator::TechnicalIndicator(const nlohmann::ordered_json &map)
{
    // A period that was not sent still gets an entry, with no value, so a summary built here has
    // four entries and isEmpty is false even for an empty map.
    for (const char *key : {"daily", "hourly", "weekly", "monthly"}) {
        const auto *period = json::optionalObject(map, key);
        m_periods.append(
            {QString::fromLatin1(key),
             period ? std::optional(TechnicalIndicatorPeriod::fromJson(*period)) : std::nullopt});
    }
}

std::optional<TechnicalIndicatorPeriod>
TechnicalIndicator::getIndicatorPeriod(const QString &key) const
{
    for (const auto &[name, period] : m_periods)
        if (name == key)
            return period;
    // An unknown key and a known period without data both give no value, so the caller cannot tell
    // them apart.
    return std::nullopt;
}

} // namespace tovra::market
