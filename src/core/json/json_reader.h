#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace tovra::json {

using Json = nlohmann::ordered_json;

/// A wire document that does not have the shape a reader requires.
class JsonFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Checked readers over one object. "required" refuses an absent key, a null and a wrong type;
// "optional" gives no value for an absent key or a null and refuses a wrong type.
// Integers and doubles are told apart: `requireDouble` refuses 100 and `requireInt` refuses 100.0;
// `requireNum` takes either (a number of any kind).
[[nodiscard]] QString requireString(const Json &object, const char *key);
[[nodiscard]] std::optional<QString> optionalString(const Json &object, const char *key);
[[nodiscard]] qint64 requireInt(const Json &object, const char *key);
[[nodiscard]] std::optional<qint64> optionalInt(const Json &object, const char *key);
[[nodiscard]] double requireDouble(const Json &object, const char *key);
[[nodiscard]] std::optional<double> optionalDouble(const Json &object, const char *key);
[[nodiscard]] double requireNum(const Json &object, const char *key);
[[nodiscard]] std::optional<double> optionalNum(const Json &object, const char *key);
[[nodiscard]] bool requireBool(const Json &object, const char *key);
[[nodiscard]] std::optional<bool> optionalBool(const Json &object, const char *key);
[[nodiscard]] const Json &requireObject(const Json &object, const char *key);
[[nodiscard]] const Json *optionalObject(const Json &object, const char *key);
[[nodiscard]] const Json &requireArray(const Json &object, const char *key);
[[nodiscard]] const Json *optionalArray(const Json &object, const char *key);

/// Calls `read` for every item of `array`; an item whose read throws is skipped and recorded
/// through the error tracker. A value that is not an array is refused.
void forEachItem(const Json &array, const std::function<void(const Json &item)> &read);

template<class T>
[[nodiscard]] QList<T> readList(const Json &array, const std::function<T(const Json &)> &read)
{
    QList<T> items;
    forEachItem(array, [&](const Json &item) { items.push_back(read(item)); });
    return items;
}

/// Parses UTF-8 JSON text; malformed text is a `JsonFormatError`.
[[nodiscard]] Json parse(const QByteArray &text);
/// Writes compact JSON keeping key order; doubles in the shortest form that reads back,
/// whole ones with ".0" (100.0, 1.5).
[[nodiscard]] std::string write(const Json &value);
[[nodiscard]] QByteArray writeBytes(const Json &value);

[[nodiscard]] inline QString toQString(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace tovra::json
