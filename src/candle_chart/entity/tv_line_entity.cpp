/*
 * Builds candles from plain numbers and writes them out as ordered JSON or as one line of text.
 * The optional figures pass through two small helpers, so an absent one shows up as null in either
 * output instead of vanishing.
 */
#include "candle_chart/entity/tv_line_entity.h"

#include "candle_chart/utils/number_util.h"

#include <nlohmann/json.hpp>

namespace tovra::candle_chart {

namespace {

QString optionalText(const std::optional<double> &value)
{
    return value ? NumberUtil::plainText(*value) : QStringLiteral("null");
}

nlohmann::ordered_json optionalJson(const std::optional<double> &value)
{
    // Both branches are wrapped because a double and nullptr have no common type for the
    // conditional.
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

} // namespace

// amount, change and ratio stay empty here and print as null until someone sets them.
TvLineEntity TvLineEntity::fromCustom(double open, double high, double low, double close,
                                      double vol, qint64 time)
{
    TvLineEntity entity;
    entity.open = open;
    entity.high = high;
    entity.low = low;
    entity.close = close;
    entity.vol = vol;
    entity.time = time;
    return entity;
}

nlohmann::ordered_json TvLineEntity::toJson() const
{
    // ordered_json keeps insertion order, so reordering these assignments reorders the keys in the
    // output.
    nlohmann::ordered_json json;
    json["time"] = time;
    json["open"] = open;
    json["close"] = close;
    json["high"] = high;
    json["low"] = low;
    json["vol"] = vol;
    json["amount"] = optionalJson(amount);
    json["ratio"] = optionalJson(ratio);
    json["change"] = optionalJson(change);
    return json;
}

QString TvLineEntity::toString() const
{
    return QStringLiteral("MarketModel{open: ") % NumberUtil::plainText(open) %
           QStringLiteral(", high: ") % NumberUtil::plainText(high) % QStringLiteral(", low: ") %
           NumberUtil::plainText(low) % QStringLiteral(", close: ") % NumberUtil::plainText(close) %
           QStringLiteral(", vol: ") % NumberUtil::plainText(vol) % QStringLiteral(", time: ") %
           QString::number(time) % QStringLiteral(", amount: ") % optionalText(amount) %
           QStringLiteral(", ratio: ") % optionalText(ratio) % QStringLiteral(", change: ") %
           optionalText(change) % QStringLiteral("}");
}

} // namespace tovra::candle_chart
