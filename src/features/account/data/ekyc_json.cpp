/*
 * Turns text from identity answers into Qt values, and throws a JSON format error naming the key
 * when a date cannot be read.
 */
#include "features/account/data/ekyc_json.h"

#include "core/json/json_reader.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

namespace tovra::account {

QString ekycText(const nlohmann::ordered_json &map, const char *key)
{
    return json::optionalString(map, key).value_or(QString());
}

QDateTime ekycParseDateTime(const QString &text, const char *key)
{
    QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!value.isValid())
        value = QDateTime::fromString(text, Qt::ISODate);
    if (!value.isValid())
        throw json::JsonFormatError(std::string("not a date-time under ") + key);
    return value;
}

QDate ekycParseDayMonthYear(const QString &text, const char *key)
{
    // Only the start is anchored, so "05-03-2024 10:00" is accepted.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{1,2})-(\d{1,2})-(\d{4}))"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        throw json::JsonFormatError(std::string("not a dd-MM-yyyy date under ") + key);
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int year = match.captured(3).toInt();
    // Counting on from 1 January makes overflow roll over instead of giving an invalid date:
    // "31-02-2024" becomes 1 February plus 30 days, which is 2 March 2024.
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

} // namespace tovra::account
