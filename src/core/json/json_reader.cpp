/*
 * Checks the shape of parsed JSON while reading it, and writes trees back to text. Lookups go
 * through one function that treats an absent key and a null alike; the required readers turn that
 * result into an error, the optional ones into an empty value. A type check then runs before the
 * conversion, so a wrong type is an exception that names the key. Walking a list is more lenient:
 * a failing item is recorded and the rest are still read.
 */
#include "core/json/json_reader.h"

#include "core/tracking_service.h"

#include <nlohmann/json.hpp>

#include <QByteArray>

namespace tovra::json {

namespace {

[[noreturn]] void refuse(const char *key, const char *expected, const Json &value)
{
    throw JsonFormatError(std::string("\"") + key + "\": expected " + expected + ", got " +
                          (value.is_null() ? std::string("null") : value.type_name()));
}

// Returns a pointer into the object, valid only while that object lives unchanged. A surrounding
// value that is not an object throws even for the optional readers.
const Json *find(const Json &object, const char *key)
{
    if (!object.is_object())
        throw JsonFormatError(std::string("expected an object around \"") + key + "\"");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

// A null is reported as missing too, because find does not tell the two apart.
const Json &need(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    if (!value)
        throw JsonFormatError(std::string("\"") + key + "\" is missing");
    return *value;
}

QString asString(const Json &value, const char *key)
{
    if (!value.is_string())
        refuse(key, "a string", value);
    return QString::fromStdString(value.get_ref<const std::string &>());
}

// Accepts both signed and unsigned integers, since the parser stores non-negative ones as
// unsigned.
qint64 asInt(const Json &value, const char *key)
{
    if (!value.is_number_integer())
        refuse(key, "an integer", value);
    return value.get<qint64>();
}

// Goes by the stored type, not the value. An integer too large for 64 bits was parsed as a double,
// so it passes here and is refused by asInt.
double asDouble(const Json &value, const char *key)
{
    if (!value.is_number_float())
        refuse(key, "a double", value);
    return value.get<double>();
}

// An integer is converted to double, so beyond 2^53 it may be rounded.
double asNum(const Json &value, const char *key)
{
    if (!value.is_number())
        refuse(key, "a number", value);
    return value.get<double>();
}

bool asBool(const Json &value, const char *key)
{
    if (!value.is_boolean())
        refuse(key, "a boolean", value);
    return value.get<bool>();
}

} // namespace

QString requireString(const Json &object, const char *key)
{
    return asString(need(object, key), key);
}

std::optional<QString> optionalString(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    return value ? std::optional(asString(*value, key)) : std::nullopt;
}

qint64 requireInt(const Json &object, const char *key)
{
    return asInt(need(object, key), key);
}

std::optional<qint64> optionalInt(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    return value ? std::optional(asInt(*value, key)) : std::nullopt;
}

double requireDouble(const Json &object, const char *key)
{
    return asDouble(need(object, key), key);
}

std::optional<double> optionalDouble(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    return value ? std::optional(asDouble(*value, key)) : std::nullopt;
}

double requireNum(const Json &object, const char *key)
{
    return asNum(need(object, key), key);
}

std::optional<double> optionalNum(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    return value ? std::optional(asNum(*value, key)) : std::nullopt;
}

bool requireBool(const Json &object, const char *key)
{
    return asBool(need(object, key), key);
}

std::optional<bool> optionalBool(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    return value ? std::optional(asBool(*value, key)) : std::nullopt;
}

// Returns a reference into the given object rather than a copy, so the result must not outlive it.
const Json &requireObject(const Json &object, const char *key)
{
    const Json &value = need(object, key);
    if (!value.is_object())
        refuse(key, "an object", value);
    return value;
}

// A null pointer means absent or null; a value of another type still throws.
const Json *optionalObject(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    if (value && !value->is_object())
        refuse(key, "an object", *value);
    return value;
}

const Json &requireArray(const Json &object, const char *key)
{
    const Json &value = need(object, key);
    if (!value.is_array())
        refuse(key, "a list", value);
    return value;
}

const Json *optionalArray(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    if (value && !value->is_array())
        refuse(key, "a list", *value);
    return value;
}

// The list check stands outside the try, so a wrong container reaches the caller while a bad item
// does not.
void forEachItem(const Json &array, const std::function<void(const Json &item)> &read)
{
    if (!array.is_array())
        throw JsonFormatError(std::string("expected a list, got ") + array.type_name());
    for (const auto &item : array) {
        // One try per item lets the loop go on: if the second of three items throws, the first and
        // third are still read. Exceptions not derived from std::exception pass through and end
        // the walk.
        try {
            read(item);
        } catch (const std::exception &) {
            // current_exception has to be taken inside the handler, where the exception is still
            // active.
            TrackingService::shared().recordError(std::current_exception());
        }
    }
}

// Indent -1 puts everything on one line, and non-ASCII text stays as UTF-8. Invalid UTF-8 in a
// string is written as the replacement character, where the default handler would throw.
std::string write(const Json &value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QByteArray writeBytes(const Json &value)
{
    return QByteArray::fromStdString(write(value));
}

} // namespace tovra::json
