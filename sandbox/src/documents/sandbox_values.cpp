/*
 * Typed JSON values, objects with one key such as "integerValue" that names the type, are ordered,
 * compared, checked and reached by field path here. compareValues ranks the types first and looks
 * inside only when the ranks agree, calling itself for arrays and maps; valuesEqual builds on it.
 * The field functions walk a split path through nested "mapValue"/"fields" objects, either
 * reading, creating or removing. validateValue reports bad input by throwing, and the comparisons
 * read their payloads on the assumption that they have the type their key names.
 */
#include "sandbox_values.h"

#include "sandbox_json_body.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

int valuesSign(double d)
{
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// Returns the number as a double in either case. For an integer it also sets the flag and hands
// out the exact 64-bit value; for a double `integer` is left untouched. Integers may be stored as
// text or as JSON numbers, and doubles as text for the values JSON cannot write.
double valuesNumber(const J &value, bool *isInteger, qint64 *integer)
{
    if (value.contains("integerValue")) {
        const J &raw = value["integerValue"];
        const qint64 v = raw.is_string() ? std::stoll(raw.get<std::string>()) : raw.get<qint64>();
        *isInteger = true;
        *integer = v;
        return double(v);
    }
    *isInteger = false;
    const J &raw = value["doubleValue"];
    if (raw.is_string()) {
        const std::string text = raw.get<std::string>();
        if (text == "NaN")
            return std::nan("");
        if (text == "Infinity")
            return INFINITY;
        if (text == "-Infinity")
            return -INFINITY;
        return std::stod(text);
    }
    return raw.get<double>();
}

int compareNumbers(const J &a, const J &b)
{
    bool ia = false, ib = false;
    qint64 va = 0, vb = 0;
    const double da = valuesNumber(a, &ia, &va);
    const double db = valuesNumber(b, &ib, &vb);
    // Two integers are compared exactly, because doubles merge neighbours beyond 2^53:
    // 9007199254740992 and 9007199254740993 would come out equal.
    if (ia && ib)
        return va < vb ? -1 : (va > vb ? 1 : 0);
    // NaN sorts before every other number and level with itself, which keeps the order consistent
    // for sorting.
    if (std::isnan(da) || std::isnan(db))
        return std::isnan(da) ? (std::isnan(db) ? 0 : -1) : 1;
    // Infinity minus Infinity is NaN, which valuesSign turns into 0, so equal infinities compare
    // as equal.
    return valuesSign(da - db);
}

// Times are compared in whole microseconds, so the last three of nine fraction digits play no
// part. A value that is not a string or does not parse leaves the key at 0, the epoch.
qint64 timestampKey(const J &value)
{
    qint64 micros = 0, nanos = 0;
    if (value["timestampValue"].is_string())
        (void)parseTimestampMicros(
            QString::fromStdString(value["timestampValue"].get<std::string>()), &micros, &nanos);
    return micros;
}

int compareTexts(const std::string &a, const std::string &b)
{
    // std::string compares its bytes as unsigned, which puts UTF-8 text in code point order.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

// Integers and doubles share rank 2 so that 1 and 1.5 compare as numbers. Anything that is not an
// object, is empty or has no known key gets -1, which validateValue uses to refuse it.
int valueTypeRank(const J &value)
{
    if (!value.is_object() || value.empty())
        return -1;
    if (value.contains("nullValue"))
        return 0;
    if (value.contains("booleanValue"))
        return 1;
    if (value.contains("integerValue") || value.contains("doubleValue"))
        return 2;
    if (value.contains("timestampValue"))
        return 3;
    if (value.contains("stringValue"))
        return 4;
    if (value.contains("bytesValue"))
        return 5;
    if (value.contains("referenceValue"))
        return 6;
    if (value.contains("geoPointValue"))
        return 7;
    if (value.contains("arrayValue"))
        return 8;
    if (value.contains("mapValue"))
        return 9;
    return -1;
}

int compareValues(const J &a, const J &b)
{
    const int ra = valueTypeRank(a);
    const int rb = valueTypeRank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1:
        return int(a["booleanValue"].get<bool>()) - int(b["booleanValue"].get<bool>());
    case 2:
        return compareNumbers(a, b);
    case 3: {
        const qint64 ta = timestampKey(a), tb = timestampKey(b);
        return ta < tb ? -1 : (ta > tb ? 1 : 0);
    }
    case 4:
        return compareTexts(a["stringValue"].get<std::string>(),
                            b["stringValue"].get<std::string>());
    case 5:
        return compareTexts(a["bytesValue"].get<std::string>(), b["bytesValue"].get<std::string>());
    case 6:
        return compareTexts(a["referenceValue"].get<std::string>(),
                            b["referenceValue"].get<std::string>());
    case 7: {
        const J &ga = a["geoPointValue"], &gb = b["geoPointValue"];
        const int lat = valuesSign(ga.value("latitude", 0.0) - gb.value("latitude", 0.0));
        // Latitude decides and longitude only breaks a tie; a missing coordinate counts as 0.
        return lat != 0 ? lat : valuesSign(ga.value("longitude", 0.0) - gb.value("longitude", 0.0));
    }
    case 8: {
        const J empty = J::array();
        // An array without "values" is an empty one. The check must come first, since operator[]
        // on a const object may not be given an absent key.
        const J &va = a["arrayValue"].contains("values") ? a["arrayValue"]["values"] : empty;
        const J &vb = b["arrayValue"].contains("values") ? b["arrayValue"]["values"] : empty;
        for (size_t i = 0; i < va.size() && i < vb.size(); ++i) {
            if (const int c = compareValues(va[i], vb[i]))
                return c;
        }
        // With an equal common prefix the shorter array comes first: [1] is before [1, 2], yet [2]
        // is after [1, 2], decided at the first item.
        return va.size() < vb.size() ? -1 : (va.size() > vb.size() ? 1 : 0);
    }
    case 9: {
        const J empty = J::object();
        const J &fa = a["mapValue"].contains("fields") ? a["mapValue"]["fields"] : empty;
        const J &fb = b["mapValue"].contains("fields") ? b["mapValue"]["fields"] : empty;
        std::vector<std::string> ka, kb;
        for (const auto &[key, value] : fa.items())
            ka.push_back(key);
        for (const auto &[key, value] : fb.items())
            kb.push_back(key);
        // ordered_json keeps insertion order, so without sorting, two maps with the same fields
        // written in another order would differ.
        std::sort(ka.begin(), ka.end());
        std::sort(kb.begin(), kb.end());
        for (size_t i = 0; i < ka.size() && i < kb.size(); ++i) {
            // Names are compared before values at each position: {a: 1, c: 1} comes after {a: 1,
            // b: 9} because "c" is after "b", whatever the values.
            if (const int c = compareTexts(ka[i], kb[i]))
                return c;
            if (const int c = compareValues(fa[ka[i]], fb[kb[i]]))
                return c;
        }
        return ka.size() < kb.size() ? -1 : (ka.size() > kb.size() ? 1 : 0);
    }
    default:
        return 0;
    }
}

bool valuesEqual(const J &a, const J &b)
{
    if (valueTypeRank(a) == 2 && valueTypeRank(b) == 2) {
        bool ia = false, ib = false;
        qint64 x = 0, y = 0;
        const double da = valuesNumber(a, &ia, &x), db = valuesNumber(b, &ib, &y);
        // compareValues calls two NaNs level for sorting, but as numbers they equal nothing,
        // themselves included.
        if (std::isnan(da) || std::isnan(db))
            return false;
    }
    return valueTypeRank(a) == valueTypeRank(b) && compareValues(a, b) == 0;
}

// Backticks switch quoting on and off and are dropped; a dot splits only outside them, and inside
// them a backslash takes the next character literally. So a.`b.c`.d gives "a", "b.c", "d". An
// empty path gives one empty part, not an empty list.
QStringList splitFieldPath(const QString &path)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (c == QLatin1Char('`')) {
            quoted = !quoted;
        } else if (c == QLatin1Char('\\') && quoted && i + 1 < path.size()) {
            current.append(path[++i]);
        } else if (c == QLatin1Char('.') && !quoted) {
            parts.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    parts.append(current);
    return parts;
}

// For the path a, b this reads "a" in `fields`, steps into its "mapValue"/"fields" and returns "b"
// there. The pointer refers into `fields`, so it lasts only while that object is neither changed
// nor destroyed. An empty path gives nullptr.
const J *fieldAt(const J &fields, const QStringList &path)
{
    const J *level = &fields;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const std::string key = path[i].toStdString();
        if (!level->is_object() || !level->contains(key))
            return nullptr;
        const J &value = (*level)[key];
        if (i + 1 == path.size())
            return &value;
        if (!value.contains("mapValue"))
            return nullptr;
        const J &map = value["mapValue"];
        if (!map.contains("fields"))
            return nullptr;
        level = &map["fields"];
    }
    return nullptr;
}

void setFieldAt(J &fields, const QStringList &path, const J &value)
{
    J *level = &fields;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const std::string key = path[i].toStdString();
        if (!level->is_object())
            *level = J::object();
        if (i + 1 == path.size()) {
            (*level)[key] = value;
            return;
        }
        J &next = (*level)[key];
        // A value on the way that is not a map is replaced: setting a.b while "a" holds an integer
        // loses the integer. An existing map is kept with its other fields.
        if (!next.is_object() || !next.contains("mapValue"))
            next = J{{"mapValue", J{{"fields", J::object()}}}};
        J &map = next["mapValue"];
        if (!map.contains("fields"))
            map["fields"] = J::object();
        level = &map["fields"];
    }
}

// Each step is checked before operator[] is used, because on a mutable object that would create
// the missing key. A path that leads nowhere changes nothing, and a map that loses its last field
// stays as an empty map.
void removeFieldAt(J &fields, const QStringList &path)
{
    J *level = &fields;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const std::string key = path[i].toStdString();
        if (!level->is_object() || !level->contains(key))
            return;
        if (i + 1 == path.size()) {
            level->erase(key);
            return;
        }
        J &next = (*level)[key];
        if (!next.contains("mapValue") || !next["mapValue"].contains("fields"))
            return;
        level = &next["mapValue"]["fields"];
    }
}

// On failure neither output is written. `nanos`, which may be null, receives only the fraction of
// the second, 0 to 999999999, not the whole time.
bool parseTimestampMicros(const QString &text, qint64 *micros, qint64 *nanos)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(?:\.(\d{1,9}))?(Z|[+-]\d{2}:\d{2})$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    QDateTime base =
        QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!base.isValid())
        return false;
    const QString zone = match.captured(3);
    int offsetSeconds = 0;
    if (zone != QLatin1String("Z")) {
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        // "+07:00" gives 25200 seconds, which are subtracted below because a clock at that offset
        // runs ahead of UTC.
        offsetSeconds = sign * (zone.mid(1, 2).toInt() * 3600 + zone.mid(4, 2).toInt() * 60);
    }
    // The text was parsed as local time; this keeps the clock reading and declares it UTC, so the
    // machine's own zone does not shift the result.
    base.setTimeZone(QTimeZone::utc());
    const qint64 seconds = base.toSecsSinceEpoch() - offsetSeconds;
    // Padding on the right turns the digits into nanoseconds: ".5" becomes 500000000, or 500000
    // microseconds, and no fraction at all becomes 0.
    const QString fraction = match.captured(2).leftJustified(9, QLatin1Char('0'));
    const qint64 fractionNanos = fraction.toLongLong();
    *micros = seconds * 1000000 + fractionNanos / 1000;
    if (nanos)
        *nanos = fractionNanos;
    return true;
}

void validateValue(const J &value, int depth)
{
    // An object with two type keys, such as "integerValue" and "stringValue", would be read by
    // whichever is tested first, so it is refused.
    if (valueTypeRank(value) < 0 || value.size() != 1)
        throw std::invalid_argument("Invalid value: exactly one typed value key is required.");
    if (value.contains("integerValue")) {
        const J &raw = value["integerValue"];
        if (raw.is_string()) {
            // Text must be an optional minus and up to 19 digits: "-42" passes, "4.0" and "+5" do
            // not.
            const std::string text = raw.get<std::string>();
            static const QRegularExpression integerPattern(QStringLiteral("^-?\\d{1,19}$"));
            if (!integerPattern.match(QString::fromStdString(text)).hasMatch())
                throw std::invalid_argument("Invalid integer value.");
        } else if (!raw.is_number_integer()) {
            throw std::invalid_argument("Invalid integer value.");
        }
    } else if (value.contains("doubleValue")) {
        if (!value["doubleValue"].is_number() && !value["doubleValue"].is_string())
            throw std::invalid_argument("Invalid double value.");
    } else if (value.contains("booleanValue")) {
        if (!value["booleanValue"].is_boolean())
            throw std::invalid_argument("Invalid boolean value.");
    } else if (value.contains("stringValue")) {
        if (!value["stringValue"].is_string())
            throw std::invalid_argument("Invalid string value.");
    } else if (value.contains("timestampValue")) {
        qint64 micros = 0;
        if (!value["timestampValue"].is_string() ||
            !parseTimestampMicros(
                QString::fromStdString(value["timestampValue"].get<std::string>()), &micros))
            throw std::invalid_argument("Invalid timestamp value.");
    } else if ((value.contains("arrayValue") || value.contains("mapValue")) &&
               depth >= kMaxDocumentDepth) {
        // This branch stands before the two container branches so that it can stop them at the
        // limit; plain values at the same depth still pass.
        throw std::invalid_argument("Maps and arrays nest deeper than " +
                                    std::to_string(kMaxDocumentDepth) + " levels.");
    } else if (value.contains("arrayValue")) {
        const J &array = value["arrayValue"];
        if (!array.is_object())
            throw std::invalid_argument("Invalid array value.");
        if (array.contains("values")) {
            for (const auto &item : array["values"]) {
                // Only direct nesting is refused; an array in a map in an array is accepted.
                if (item.contains("arrayValue"))
                    throw std::invalid_argument("Cannot have an array directly inside an array.");
                validateValue(item, depth + 1);
            }
        }
    } else if (value.contains("mapValue")) {
        const J &map = value["mapValue"];
        if (!map.is_object())
            throw std::invalid_argument("Invalid map value.");
        if (map.contains("fields")) {
            for (const auto &[key, item] : map["fields"].items())
                validateValue(item, depth + 1);
        }
    }
}

} // namespace tovra::sandbox
