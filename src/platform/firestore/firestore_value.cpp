/*
 * Translates document data between plain JSON with marker objects and the typed REST form, where
 * each value is wrapped in an object naming its kind. Both directions recurse in pairs: the field
 * functions walk an object's members and the value functions wrap or unwrap one value, calling
 * back for nested maps. Encoding throws on a value it has no form for, while decoding turns a kind
 * it does not know into null. Server timestamps have no typed value, so encoding reports them as
 * field paths beside the result.
 */
#include "platform/firestore/firestore_value.h"

#include "core/json/json_document.h"

#include <QRegularExpression>

#include <charconv>
#include <stdexcept>

namespace tovra::firestore {

namespace {

// `prefix` is already quoted and is extended by one segment per level, so a marker at b-c inside a
// is reported as a.`b-c`.
Json encodeFieldsAt(const Json &data, const QString &prefix, QStringList *serverTimestampPaths)
{
    Json fields = Json::object();
    for (const auto &[key, value] : data.items()) {
        const QString path = (prefix.isEmpty() ? QString() : prefix + QLatin1Char('.')) +
                             quoteFieldSegment(QString::fromStdString(key));
        if (isServerTimestamp(value)) {
            if (serverTimestampPaths)
                serverTimestampPaths->append(path);
            continue;
        }
        // Nested maps recurse here rather than through encodeValue, which would lose the prefix
        // and the path list. A map holding only a server timestamp still leaves an empty map in
        // the output. Empty maps and objects whose first key starts with '$' fall through to
        // encodeValue.
        if (value.is_object() && !value.empty() && !value.begin().key().starts_with('$')) {
            fields[key] = {
                {"mapValue", {{"fields", encodeFieldsAt(value, path, serverTimestampPaths)}}}};
            continue;
        }
        fields[key] = encodeValue(value);
    }
    return fields;
}

// An "integerValue" text: a decimal integer, nothing else.
qint64 integerText(std::string_view text)
{
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow and empty text set `error`. Trailing characters do not: "12x" parses as 12 and is
    // caught only because `end` stops short of the text's end.
    if (error != std::errc() || end != text.data() + text.size())
        throw json::JsonFormatError("\"integerValue\": expected a decimal integer, got \"" +
                                    std::string(text) + '"');
    return value;
}

} // namespace

Json serverTimestamp()
{
    // nlohmann reads a list of pairs with string first parts as an object, so the double braces
    // give one member, not an array.
    return {{"$serverTimestamp", true}};
}

Json timestampJson(const Timestamp &timestamp)
{
    return {{"$timestamp", timestamp.toRestText().toStdString()}};
}

bool isServerTimestamp(const Json &value)
{
    return value.is_object() && value.size() == 1 && value.contains("$serverTimestamp");
}

std::optional<Timestamp> readTimestamp(const Json &value)
{
    // The key must be tested before it is read: operator[] on a const value requires that the key
    // exists.
    if (!value.is_object() || !value.contains("$timestamp") || !value["$timestamp"].is_string())
        return std::nullopt;
    return Timestamp::fromRestText(QString::fromStdString(value["$timestamp"].get<std::string>()));
}

QString quoteFieldSegment(const QString &segment)
{
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z_0-9]*$"));
    if (simple.match(segment).hasMatch())
        return segment;
    QString escaped = segment;
    // Backslashes are doubled first; the other way round, those added before backticks would be
    // doubled too. A segment a`b becomes `a\`b`.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('`'), QStringLiteral("\\`"));
    return QLatin1Char('`') + escaped + QLatin1Char('`');
}

Json encodeValue(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return {{"nullValue", nullptr}};
    case Json::value_t::boolean:
        return {{"booleanValue", value.get<bool>()}};
    case Json::value_t::number_integer:
        return {{"integerValue", std::to_string(value.get<qint64>())}};
    // The parser stores non-negative literals as unsigned, so a parsed 12 arrives here and a
    // parsed -12 in the case above.
    case Json::value_t::number_unsigned:
        return {{"integerValue", std::to_string(value.get<quint64>())}};
    case Json::value_t::number_float:
        return {{"doubleValue", value.get<double>()}};
    case Json::value_t::string:
        return {{"stringValue", value.get<std::string>()}};
    case Json::value_t::array: {
        Json values = Json::array();
        for (const auto &item : value)
            values.push_back(encodeValue(item));
        return {{"arrayValue", {{"values", values}}}};
    }
    case Json::value_t::object: {
        // A marker counts only as the sole member; with other keys beside it, the object is
        // encoded as an ordinary map.
        if (value.size() == 1 && value.contains("$timestamp"))
            return {{"timestampValue", value["$timestamp"]}};
        if (value.size() == 1 && value.contains("$reference"))
            return {{"referenceValue", value["$reference"]}};
        if (value.size() == 1 && value.contains("$bytes"))
            return {{"bytesValue", value["$bytes"]}};
        if (value.size() == 1 && value.contains("$geoPoint"))
            return {{"geoPointValue", value["$geoPoint"]}};
        // Fields never bring a marker this far, since encodeFieldsAt takes it out first. Array
        // elements and direct calls do, and they have no field path to report.
        if (isServerTimestamp(value))
            throw std::invalid_argument("A server timestamp can only be a field of written data");
        return {{"mapValue", {{"fields", encodeFieldsAt(value, QString(), nullptr)}}}};
    }
    default:
        throw std::invalid_argument("This value cannot be stored in a document");
    }
}

Json encodeFields(const Json &data, QStringList *serverTimestampPaths)
{
    // items() also iterates arrays, with their indexes as keys, so without this check [5] would be
    // stored as a field named "0".
    if (!data.is_object())
        throw std::invalid_argument("Document data must be an object");
    return encodeFieldsAt(data, QString(), serverTimestampPaths);
}

Json decodeValue(json::Element typed)
{
    if (!typed.isObject() || typed.size() == 0)
        return nullptr;
    // The first member alone decides the kind; further members are not looked at.
    const auto [kind, value] = *typed.members().begin();
    if (kind == "nullValue")
        return nullptr;
    if (kind == "booleanValue")
        return value.boolean();
    if (kind == "integerValue")
        return value.isString() ? Json(integerText(value.string())) : Json(value.integer());
    if (kind == "doubleValue") {
        if (value.isString()) // "NaN", "Infinity"
            return std::stod(std::string(value.string()));
        return value.number();
    }
    if (kind == "stringValue")
        return value.toJson();
    if (kind == "timestampValue") {
        // Normalise to microseconds in UTC.
        const std::string text(value.string());
        // Text that does not parse is kept as it came, and readTimestamp later gives none for it.
        const auto timestamp = Timestamp::fromRestText(QString::fromStdString(text));
        return {{"$timestamp", timestamp ? timestamp->toRestText().toStdString() : text}};
    }
    if (kind == "referenceValue")
        return {{"$reference", value.toJson()}};
    if (kind == "bytesValue")
        return {{"$bytes", value.toJson()}};
    if (kind == "geoPointValue")
        return {{"$geoPoint", value.toJson()}};
    if (kind == "arrayValue") {
        Json items = Json::array();
        // An arrayValue without "values" is an empty array, just as a mapValue without "fields" is
        // an empty object.
        if (const auto values = value.find("values")) {
            for (const json::Element item : values->items())
                items.push_back(decodeValue(item));
        }
        return items;
    }
    if (kind == "mapValue") {
        const auto fields = value.find("fields");
        return fields ? decodeFields(*fields) : Json::object();
    }
    return nullptr;
}

Json decodeFields(json::Element fields)
{
    Json data = Json::object();
    json::ObjectFiller filler(data, fields.size());
    for (const auto &[key, value] : fields.members())
        filler.slot(key) = decodeValue(value);
    return data;
}

} // namespace tovra::firestore
