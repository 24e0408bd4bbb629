/*
 * Converts single JSON values to numbers and texts under two policies, and hex digits to colours.
 * The tolerant readers answer 0 for types they cannot use, while the strict ones take null as the
 * default and report other types through wrongType, which names the key and the type found.
 * Choosing a reader therefore decides whether one bad value is absorbed or stops the caller's
 * parse.
 */
#include "features/market/domain/model/market_json.h"

#include "core/json/json_reader.h"
#include "shared/text/text_helper.h"

#include <nlohmann/json.hpp>

#include <QVariant>

#include <cmath>

namespace tovra::market {

namespace {

[[noreturn]] void wrongType(const char *key, const char *expected, const nlohmann::ordered_json &v)
{
    throw json::JsonFormatError(std::string("\"") + key + "\": expected " + expected + ", got " +
                                v.type_name());
}

} // namespace

qint64 tolerantInt(const nlohmann::ordered_json &value)
{
    // Covers signed and unsigned integers. A real such as 1500.0 matches neither test and ends at
    // the final 0.
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_string())
        return text_helper::parseToInt(
            QVariant(QString::fromStdString(value.get_ref<const std::string &>())));
    return 0;
}

double tolerantDouble(const nlohmann::ordered_json &value)
{
    if (value.is_number_integer())
        return double(value.get<qint64>());
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // NaN is replaced because it would make later comparisons fail, even with itself.
        return std::isnan(number) ? 0 : number;
    }
    if (value.is_string())
        return text_helper::parseToDouble(
            QVariant(QString::fromStdString(value.get_ref<const std::string &>())));
    return 0;
}

std::optional<QColor> hexColor(const QString &digits)
{
    bool ok = false;
    // Six digits get an opaque alpha: "1A2B3C" gives 0xFF1A2B3C. With eight, "801A2B3C", the mask
    // below drops the prefix and the digits' own alpha 80 stays. Fourteen digits plus the prefix
    // fill the 64 bits.
    const quint64 value = QString(QStringLiteral("FF") + digits).toULongLong(&ok, 16);
    if (!ok || digits.isEmpty() || digits.size() > 14 || digits.startsWith(QLatin1Char('+')) ||
        digits.startsWith(QLatin1Char('-')))
        return std::nullopt;
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

qint64 strictInt(const nlohmann::ordered_json &value, const char *key)
{
    if (value.is_null())
        return 0;
    if (!value.is_number_integer())
        wrongType(key, "an integer", value);
    return value.get<qint64>();
}

QString strictText(const nlohmann::ordered_json &value, const char *key)
{
    if (value.is_null())
        return {};
    if (!value.is_string())
        wrongType(key, "a text", value);
    const auto &text = value.get_ref<const std::string &>();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace tovra::market
