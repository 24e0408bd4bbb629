/*
 * Builds the JSON for queries and batched writes and turns error answers into exceptions. Query
 * gathers its parts through chained calls; structuredQuery() renders them for the server, while
 * lessThan() applies the same ordering locally to sort live results. WriteBatch merely records
 * writes, and writes() renders them in the order they were added once the documents root is
 * supplied. Sending is left to the caller.
 */
#include "platform/firestore/document_types.h"

#include "core/json/json_reader.h"

#include <stdexcept>

namespace tovra::firestore {

namespace {

const char *filterOpName(FilterOp op)
{
    switch (op) {
    case FilterOp::equal:
        return "EQUAL";
    case FilterOp::notEqual:
        return "NOT_EQUAL";
    case FilterOp::lessThan:
        return "LESS_THAN";
    case FilterOp::lessThanOrEqual:
        return "LESS_THAN_OR_EQUAL";
    case FilterOp::greaterThan:
        return "GREATER_THAN";
    case FilterOp::greaterThanOrEqual:
        return "GREATER_THAN_OR_EQUAL";
    case FilterOp::arrayContains:
        return "ARRAY_CONTAINS";
    case FilterOp::arrayContainsAny:
        return "ARRAY_CONTAINS_ANY";
    case FilterOp::in:
        return "IN";
    case FilterOp::notIn:
        return "NOT_IN";
    case FilterOp::isNull:
        return "IS_NULL";
    case FilterOp::isNotNull:
        return "IS_NOT_NULL";
    }
    // Reached when no case matches. Having no default label lets the compiler warn when a new
    // operator lacks a name.
    return "";
}

// Document order of values: null, booleans, numbers, timestamps, texts, then the rest by text.
int queryTypeRank(const Json &v)
{
    if (v.is_null())
        return 0;
    if (v.is_boolean())
        return 1;
    if (v.is_number())
        return 2;
    // Tested ahead of texts, so that a timestamp held as a string would still rank as a timestamp.
    if (readTimestamp(v))
        return 3;
    if (v.is_string())
        return 4;
    return 5;
}

int queryCompare(const Json &a, const Json &b)
{
    const int ra = queryTypeRank(a);
    const int rb = queryTypeRank(b);
    // Different ranks settle the order at once: the number 5 sorts before the text "1" because 2 <
    // 4. Past this point both values have the same rank, so the typed reads below suit both.
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1:
        return int(a.get<bool>()) - int(b.get<bool>());
    // Integers and fractions share this rank, so both are read as double and 1 sorts before 1.5.
    case 2: {
        const double x = a.get<double>();
        const double y = b.get<double>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 3: {
        const auto x = *readTimestamp(a);
        const auto y = *readTimestamp(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Compares bytes, so case matters and "Z" sorts before "a". The result can have a magnitude
    // other than 1; callers may use its sign only.
    case 4:
        return a.get<std::string>().compare(b.get<std::string>());
    // Lists and objects compare by their serialised text: [10] sorts before [9] because "1" is
    // below "9".
    default:
        return a.dump().compare(b.dump());
    }
}

// Follows a dotted path down through nested objects. The result points into `data` and is valid
// only as long as that is; it is null when a step is absent or its parent is not an object.
const Json *queryField(const Json &data, const QString &path)
{
    const Json *current = &data;
    for (const QString &segment : path.split(QLatin1Char('.'))) {
        const std::string key = segment.toStdString();
        if (!current->is_object() || !current->contains(key))
            return nullptr;
        current = &(*current)[key];
    }
    return current;
}

// Nests dotted keys of an update ("a.b": 1 → {"a": {"b": 1}}) and returns the field paths.
Json nestDottedKeys(const Json &data, QStringList &paths)
{
    Json nested = Json::object();
    for (const auto &[key, value] : data.items()) {
        const QStringList segments = QString::fromStdString(key).split(QLatin1Char('.'));
        QStringList quoted;
        Json *target = &nested;
        for (int i = 0; i < segments.size(); ++i) {
            // Quoting applies to the returned path only; the nested object keeps the plain segment
            // as its key.
            quoted.append(quoteFieldSegment(segments[i]));
            const std::string segment = segments[i].toStdString();
            if (i + 1 == segments.size())
                (*target)[segment] = value;
            else {
                // A level is created on first use and then shared, so {"a.b": 1, "a.c": 2} becomes
                // {"a": {"b": 1, "c": 2}} with the paths "a.b" and "a.c".
                if (!target->contains(segment) || !(*target)[segment].is_object())
                    (*target)[segment] = Json::object();
                target = &(*target)[segment];
            }
        }
        paths.append(quoted.join(QLatin1Char('.')));
    }
    return nested;
}

} // namespace

DocumentException DocumentException::fromAnswer(int httpStatus, const QByteArray &body)
{
    QString status;
    // The raw body serves as the message unless the answer holds a structured error with its own.
    // A body that is not JSON makes the parser throw, which is swallowed below so that the caller
    // still gets an exception carrying the HTTP status.
    QString message = QString::fromUtf8(body);
    try {
        const Json parsed = json::parse(body);
        if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_object()) {
            const Json &error = parsed["error"];
            status = json::optionalString(error, "status").value_or(QString());
            message = json::optionalString(error, "message").value_or(message);
        }
    } catch (const std::exception &) {
    }
    if (status.isEmpty())
        status = httpStatus == 404   ? QStringLiteral("NOT_FOUND")
                 : httpStatus == 403 ? QStringLiteral("PERMISSION_DENIED")
                 : httpStatus == 401 ? QStringLiteral("UNAUTHENTICATED")
                                     : QStringLiteral("UNKNOWN");
    // Codes are lower case with hyphens, so "NOT_FOUND" becomes "not-found".
    return DocumentException(status.toLower().replace(QLatin1Char('_'), QLatin1Char('-')), message,
                             httpStatus);
}

Query::Query(QString parentPath, QString collectionId, bool allDescendants)
    : m_parentPath(std::move(parentPath))
    , m_collectionId(std::move(collectionId))
    , m_allDescendants(allDescendants)
{}

Query Query::collection(const QString &collectionPath)
{
    // The last slash separates the parent document from the collection: "users/u1/orders" gives
    // "users/u1" and "orders". A plain "users" has no slash and gets an empty parent.
    const int slash = collectionPath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return Query(QString(), collectionPath);
    return Query(collectionPath.left(slash), collectionPath.mid(slash + 1));
}

Query &Query::where(const QString &fieldPath, FilterOp op, Json value)
{
    m_filters.append({fieldPath, op, std::move(value)});
    return *this;
}

Query &Query::orderBy(const QString &fieldPath, bool descending)
{
    m_orders.append({fieldPath, descending});
    return *this;
}

Query &Query::limit(int count)
{
    m_limit = count;
    return *this;
}

Query &Query::offset(int count)
{
    m_offset = count;
    return *this;
}

Json Query::structuredQuery() const
{
    Json query = Json::object();
    query["from"] = Json::array(
        {{{"collectionId", m_collectionId.toStdString()}, {"allDescendants", m_allDescendants}}});
    Json filters = Json::array();
    for (const Filter &filter : m_filters) {
        const Json field = {{"fieldPath", filter.field.toStdString()}};
        // Null tests take no operand, so they use the unary shape and the filter's stored value is
        // ignored.
        if (filter.op == FilterOp::isNull || filter.op == FilterOp::isNotNull)
            filters.push_back(
                {{"unaryFilter", {{"op", filterOpName(filter.op)}, {"field", field}}}});
        else
            filters.push_back({{"fieldFilter",
                                {{"field", field},
                                 {"op", filterOpName(filter.op)},
                                 {"value", encodeValue(filter.value)}}}});
    }
    // A single filter stands alone, several are joined with AND, and with none the "where" key is
    // left out.
    if (filters.size() == 1)
        query["where"] = filters.front();
    else if (filters.size() > 1)
        query["where"] = {{"compositeFilter", {{"op", "AND"}, {"filters", filters}}}};
    if (!m_orders.isEmpty()) {
        Json orders = Json::array();
        for (const Order &order : m_orders)
            orders.push_back({{"field", {{"fieldPath", order.field.toStdString()}}},
                              {"direction", order.descending ? "DESCENDING" : "ASCENDING"}});
        query["orderBy"] = orders;
    }
    if (m_offset)
        query["offset"] = *m_offset;
    // Tests whether a limit was set, not its value, so a limit of 0 is still sent.
    if (m_limit)
        query["limit"] = *m_limit;
    return query;
}

bool Query::lessThan(const DocumentSnapshot &a, const DocumentSnapshot &b) const
{
    // Stands in for a field the document lacks, which therefore ranks with explicit nulls: first
    // in ascending order, last in descending.
    static const Json missing;
    for (const Order &order : m_orders) {
        const Json *x = queryField(a.data, order.field);
        const Json *y = queryField(b.data, order.field);
        const int result = queryCompare(x ? *x : missing, y ? *y : missing);
        // The first field that differs decides, and later ones serve to break ties. Descending
        // order reverses the test instead of the comparison.
        if (result != 0)
            return order.descending ? result > 0 : result < 0;
    }
    return a.path < b.path;
}

WriteBatch &WriteBatch::set(const QString &path, const Json &data, bool merge)
{
    m_writes.push_back({merge ? Write::merge : Write::set, path, data});
    return *this;
}

WriteBatch &WriteBatch::update(const QString &path, const Json &data)
{
    m_writes.push_back({Write::update, path, data});
    return *this;
}

WriteBatch &WriteBatch::create(const QString &path, const Json &data)
{
    m_writes.push_back({Write::create, path, data});
    return *this;
}

WriteBatch &WriteBatch::remove(const QString &path)
{
    // A removal carries no data; the null value fills the slot and writes() does not read it.
    m_writes.push_back({Write::remove, path, Json()});
    return *this;
}

Json WriteBatch::writes(const QString &documentsRoot) const
{
    Json writes = Json::array();
    for (const Write &write : m_writes) {
        const std::string name =
            QString(documentsRoot + QLatin1Char('/') + write.path).toStdString();
        if (write.kind == Write::remove) {
            writes.push_back({{"delete", name}});
            continue;
        }
        QStringList maskPaths;
        Json data = write.data;
        // Update keys are paths, so "a.b" means field b inside a. Merge keys are plain top-level
        // names, each quoted as one segment even when it contains a dot.
        if (write.kind == Write::update)
            data = nestDottedKeys(write.data, maskPaths);
        else if (write.kind == Write::merge)
            for (const auto &[key, value] : write.data.items())
                maskPaths.append(quoteFieldSegment(QString::fromStdString(key)));

        QStringList timestampPaths;
        Json entry = {
            {"update", {{"name", name}, {"fields", encodeFields(data, &timestampPaths)}}}};
        if (write.kind == Write::update || write.kind == Write::merge) {
            // Server-timestamp fields are set by the transform, not by the mask.
            Json mask = Json::array();
            // Paths are matched as text, so both lists must quote segments alike. An update of
            // "name" and a server-timestamp "seen" yields the mask ["name"] and a transform for
            // "seen".
            for (const QString &path : maskPaths)
                if (!timestampPaths.contains(path))
                    mask.push_back(path.toStdString());
            // The mask is sent even when it is empty, as for a write holding nothing but server
            // timestamps. Without one the server would replace the whole document.
            entry["updateMask"] = {{"fieldPaths", mask}};
        }
        if (!timestampPaths.isEmpty()) {
            Json transforms = Json::array();
            for (const QString &path : timestampPaths)
                transforms.push_back(
                    {{"fieldPath", path.toStdString()}, {"setToServerValue", "REQUEST_TIME"}});
            entry["updateTransforms"] = transforms;
        }
        // The precondition makes an update fail on a missing document and a create fail on an
        // existing one. Set and merge carry none, so they work in both cases.
        if (write.kind == Write::update)
            entry["currentDocument"] = {{"exists", true}};
        else if (write.kind == Write::create)
            entry["currentDocument"] = {{"exists", false}};
        writes.push_back(entry);
    }
    return writes;
}

} // namespace tovra::firestore
