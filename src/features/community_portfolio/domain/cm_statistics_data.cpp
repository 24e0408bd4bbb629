/*
 * Parses a user's trading statistics and formats them for display. Parsing keeps the counts as
 * variants, so an integer and a decimal from the backend stay distinguishable when printed. The
 * text methods derive from the stored totals on each call, and the weekly rate also reads the
 * clock, so its result can change over time.
 */
#include "features/community_portfolio/domain/cm_statistics_data.h"

#include "core/clock.h"
#include "core/json/json_reader.h"
#include "shared/text/text_helper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tovra::community_portfolio {

namespace {

QVariant cmStatisticsNumber(const json::Json &map, const char *key)
{
    (void)json::optionalNum(map, key); // refuses a value that is no number
    // Absent and null both give an integer 0, so the ratio prints "0" and not "0.0".
    const auto found = map.find(key);
    if (found == map.end() || found->is_null())
        return qint64(0);
    if (found->is_number_integer())
        return found->get<qint64>();
    return found->get<double>();
}

/// An integer without decimals; a double in its shortest form, whole ones with ".0".
QString cmPlainNumber(const QVariant &number)
{
    // Integer 12 gives "12", double 12.0 gives "12.0" and 2.5 stays "2.5".
    if (number.typeId() != QMetaType::Double)
        return QString::number(number.toLongLong());
    const double value = number.toDouble();
    char buffer[32];
    // `to_chars` writes no terminating null, so the length comes from the returned end pointer; 32
    // characters hold the shortest form of a double.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    // Infinity, NaN and exponent forms such as "1e+20" get no suffix.
    if (std::isfinite(value) && value == std::trunc(value) && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QString cmPercentText(double percent)
{
    return text_helper::compatDoubleText(percent, 1) + QLatin1Char('%');
}

} // namespace

CmStatisticsData CmStatisticsData::fromJson(const json::Json &data)
{
    if (!data.is_object())
        throw json::JsonFormatError("the statistics are not an object");
    CmStatisticsData statistics;
    statistics.totalTransaction = cmStatisticsNumber(data, "total_transaction");
    statistics.totalGainTransaction = cmStatisticsNumber(data, "total_gain_transaction");
    statistics.totalLossTransaction = cmStatisticsNumber(data, "total_loss_transaction");
    statistics.totalGainPercentage = json::optionalNum(data, "total_gain_percentage").value_or(0);
    statistics.totalLossPercentage = json::optionalNum(data, "total_loss_percentage").value_or(0);
    // Read for their types only.
    (void)json::optionalNum(data, "total_pnl_percentage");
    (void)json::optionalString(data, "risk_appetite");
    const auto start = json::optionalString(data, "start_trade_order_at");
    const QDateTime at = start ? QDateTime::fromString(*start, Qt::ISODate) : QDateTime();
    // A missing or unreadable date becomes the current time, which `tradePerWeekStr` then treats
    // as a first week.
    statistics.startTradeOrderAt = at.isValid() ? at : clock().now();
    return statistics;
}

QString CmStatisticsData::gainLossTransactionRatioStr() const
{
    return cmPlainNumber(totalGainTransaction) + QLatin1Char(':') +
           cmPlainNumber(totalLossTransaction);
}

QString CmStatisticsData::gainTransactionAvgStr() const
{
    const double wins = totalGainTransaction.toDouble();
    // Guards the division: without wins there is no average. Otherwise a total of 0.3 over 4 wins
    // is 0.075, shown as 7.5 percent with a plus sign.
    if (wins <= 0)
        return QStringLiteral("0,0%");
    return QLatin1Char('+') + cmPercentText(totalGainPercentage / wins * 100);
}

QString CmStatisticsData::lossTransactionAvgStr() const
{
    const double losses = totalLossTransaction.toDouble();
    if (losses <= 0)
        return QStringLiteral("0,0%");
    // The sign is flipped: a total of 0.2 over 4 losses gives minus 5 percent.
    return cmPercentText(-(totalLossPercentage / losses) * 100);
}

QString CmStatisticsData::tradePerWeekStr() const
{
    // Integer division drops the part of a day that has not finished.
    const qint64 days = startTradeOrderAt.msecsTo(clock().now()) / (24 * 3600 * 1000);
    // At least one week, so a recent or future start neither inflates the rate nor divides by
    // zero. For 30 trades in 17 days, 30 / 2.43 is about 12.35, shown as "12".
    const double weeks = std::max(1.0, double(days) / 7.0);
    return QString::number(qint64(std::trunc(totalTransaction.toDouble() / weeks)));
}

} // namespace tovra::community_portfolio
