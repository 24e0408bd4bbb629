/*
 * Keeps JSON documents as rows of one SQL table and answers reads, writes, access checks and
 * structured queries on them. A path is the key; its parent and collection id are derived from it
 * on writing, and listings and queries search by those two columns. Single reads go through a
 * cache in the context, which the write and delete functions here clear for their path, while
 * listings and queries read the table. Access is decided first by the registered rules, in the
 * order they were added, then by the built-in rules. A query checks its filter, loads candidates,
 * drops what the user may not read, then filters, sorts and cuts.
 */
#include "sandbox_document_store.h"

#include "sandbox_context.h"
#include "sandbox_unit_of_work.h"
#include "sandbox_values.h"

#include "core/json/json_reader.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <set>
#include <string_view>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// "users/u1/posts/p1" gives "users/u1/posts". A path without a slash has no parent and gives an
// empty string.
QString storeParentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString storeLastSegment(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole path: "rooms" stays
    // "rooms".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Expects the columns in the order path, fields, create_us, update_us, so a SELECT passed in here
// must list them that way.
std::vector<StoredDocument> storeRows(SandboxStatement &statement)
{
    std::vector<StoredDocument> out;
    while (statement.step()) {
        StoredDocument document;
        document.path = statement.text(0);
        document.fieldsText = statement.blob(1);
        try {
            document.fields = json::parse(document.fieldsText);
        } catch (const std::exception &) {
            // A row whose fields do not parse is left out, so one bad row does not fail a whole
            // listing; readDocument then reports it as absent.
            continue;
        }
        document.createUs = statement.integer(2);
        document.updateUs = statement.integer(3);
        out.push_back(std::move(document));
    }
    return out;
}

// Reads a required string member; a missing key, another type or a non-object all end in the same
// 400 refusal.
std::string storeText(const J &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        throw DocumentError(400, "INVALID_ARGUMENT", std::string("Missing ") + key + ".");
    return object[key].get<std::string>();
}

QString storeFieldPathOf(const J &reference)
{
    return QString::fromStdString(storeText(reference, "fieldPath"));
}

// Returns a pointer into the document, or into `scratch` for the document's name, so both must
// outlive the result. It is nullptr when the document lacks the field.
const J *storeValueFor(const StoredDocument &document, const QString &fieldPath, J &scratch)
{
    if (fieldPath == QLatin1String("__name__")) {
        // The name is not among the stored fields, so it is built as a reference value. It uses
        // the fixed project "tovra", the same one storeNormaliseReference writes into operands, so
        // that the two can be equal.
        scratch = J{{"referenceValue", QString(documentsRoot(QStringLiteral("tovra")) +
                                               QLatin1Char('/') + document.path)
                                           .toStdString()}};
        return &scratch;
    }
    return fieldAt(document.fields, splitFieldPath(fieldPath));
}

J storeNormaliseReference(const J &value)
{
    // Names compare on their relative part, whatever project the client wrote.
    if (value.is_object() && value.contains("referenceValue") &&
        value["referenceValue"].is_string()) {
        // A reference that is not a full document name makes relativeFromName throw; the value is
        // then compared as the client wrote it.
        try {
            const QString relative = relativeFromName(
                QString::fromStdString(value["referenceValue"].get<std::string>()));
            return J{{"referenceValue",
                      QString(documentsRoot(QStringLiteral("tovra")) + QLatin1Char('/') + relative)
                          .toStdString()}};
        } catch (const DocumentError &) {
        }
    }
    return value;
}

bool storeArrayContains(const J *value, const J &needle)
{
    // A missing field, a field that is not an array and an array without "values" all contain
    // nothing.
    if (!value || !value->contains("arrayValue") || !(*value)["arrayValue"].contains("values"))
        return false;
    for (const auto &item : (*value)["arrayValue"]["values"]) {
        if (valuesEqual(item, needle))
            return true;
    }
    return false;
}

const J &storeArrayValues(const J &value)
{
    // Static because the function returns a reference, which must stay valid after the call. An
    // array value without "values" counts as an empty array.
    static const J empty = J::array();
    if (!value.contains("arrayValue"))
        throw DocumentError(400, "INVALID_ARGUMENT",
                            "IN and ARRAY_CONTAINS_ANY need an array value.");
    const J &array = value["arrayValue"];
    return array.contains("values") ? array["values"] : empty;
}

// Tests one document against a filter tree, calling itself for the parts of a composite filter.
// runStructuredQuery runs storeCheckFilter over the tree first, so unknown operators are refused
// there even when no document gets this far.
bool storeMatches(const StoredDocument &document, const J &filter)
{
    if (filter.contains("compositeFilter")) {
        const J &composite = filter["compositeFilter"];
        const std::string op = composite.value("op", "AND");
        const J filters = composite.value("filters", J::array());
        if (op == "OR") {
            for (const auto &inner : filters) {
                if (storeMatches(document, inner))
                    return true;
            }
            // Reached when no part matched: false if there were parts, true for an OR without
            // parts, which therefore filters nothing, like an empty AND.
            return filters.empty();
        }
        for (const auto &inner : filters) {
            if (!storeMatches(document, inner))
                return false;
        }
        return true;
    }
    if (filter.contains("unaryFilter")) {
        const J &unary = filter["unaryFilter"];
        J scratch;
        const J *value =
            storeValueFor(document, storeFieldPathOf(unary.value("field", J::object())), scratch);
        const std::string op = storeText(unary, "op");
        if (op == "IS_NULL")
            return value && value->contains("nullValue");
        if (op == "IS_NOT_NULL")
            return value && !value->contains("nullValue");
        // JSON has no NaN number, so the typed form carries it as the string "NaN" inside
        // "doubleValue".
        const auto isNan = [](const J *v) {
            return v && v->contains("doubleValue") && (*v)["doubleValue"].is_string() &&
                   (*v)["doubleValue"].get<std::string>() == "NaN";
        };
        if (op == "IS_NAN")
            return isNan(value);
        if (op == "IS_NOT_NAN")
            return value && valueTypeRank(*value) == 2 && !isNan(value);
        throw DocumentError(400, "INVALID_ARGUMENT", "Unknown unary operator.");
    }
    if (!filter.contains("fieldFilter"))
        throw DocumentError(400, "INVALID_ARGUMENT", "Unknown filter.");
    const J &field = filter["fieldFilter"];
    J scratch;
    const J *value =
        storeValueFor(document, storeFieldPathOf(field.value("field", J::object())), scratch);
    const std::string op = storeText(field, "op");
    if (!field.contains("value"))
        throw DocumentError(400, "INVALID_ARGUMENT", "A field filter needs a value.");
    // This rewrites a reference standing directly as the operand. References inside an array
    // operand are not reached here, so the IN and NOT_IN loop rewrites each candidate itself.
    const J operand = storeNormaliseReference(field["value"]);
    if (op == "EQUAL")
        return value && valuesEqual(*value, operand);
    // Not simply the opposite of EQUAL: a document without the field, or with null in it, matches
    // neither NOT_EQUAL nor NOT_IN.
    if (op == "NOT_EQUAL")
        return value && !value->contains("nullValue") && !valuesEqual(*value, operand);
    if (op == "IN" || op == "NOT_IN") {
        bool found = false;
        for (const auto &candidate : storeArrayValues(operand)) {
            if (value && valuesEqual(*value, storeNormaliseReference(candidate)))
                found = true;
        }
        if (op == "IN")
            return found;
        return value && !value->contains("nullValue") && !found;
    }
    if (op == "ARRAY_CONTAINS")
        return storeArrayContains(value, operand);
    if (op == "ARRAY_CONTAINS_ANY") {
        for (const auto &candidate : storeArrayValues(operand)) {
            if (storeArrayContains(value, candidate))
                return true;
        }
        return false;
    }
    // Ranges compare within one type rank only. A number is thus neither below nor above a string,
    // and a missing field matches no range operator.
    if (!value || valueTypeRank(*value) != valueTypeRank(operand))
        return false;
    // Negative, zero or positive, as the value sorts before, with or after the operand.
    const int c = compareValues(*value, operand);
    if (op == "LESS_THAN")
        return c < 0;
    if (op == "LESS_THAN_OR_EQUAL")
        return c <= 0;
    if (op == "GREATER_THAN")
        return c > 0;
    if (op == "GREATER_THAN_OR_EQUAL")
        return c >= 0;
    throw DocumentError(400, "INVALID_ARGUMENT", "Unknown operator " + nameForError(op) + ".");
}

/// Refuses an unknown operator before any document is matched: an empty collection must not
/// hide a malformed query.
void storeCheckFilter(const J &filter)
{
    if (!filter.is_object())
        throw DocumentError(400, "INVALID_ARGUMENT", "A filter must be an object.");
    // The kinds are tried in the same order as in storeMatches, and a missing "op" means AND in
    // both, so the part that is checked is the part that is later run.
    if (filter.contains("compositeFilter")) {
        const J &composite = filter["compositeFilter"];
        const std::string op = composite.value("op", "AND");
        if (op != "AND" && op != "OR")
            throw DocumentError(400, "INVALID_ARGUMENT",
                                "Unknown composite operator " + nameForError(op) + ".");
        for (const auto &inner : composite.value("filters", J::array()))
            storeCheckFilter(inner);
        return;
    }
    // These names must stay in step with the branches of storeMatches: one added there alone would
    // still be refused here.
    static const std::set<std::string> unary = {"IS_NULL", "IS_NOT_NULL", "IS_NAN", "IS_NOT_NAN"};
    static const std::set<std::string> field = {"EQUAL",
                                                "NOT_EQUAL",
                                                "IN",
                                                "NOT_IN",
                                                "ARRAY_CONTAINS",
                                                "ARRAY_CONTAINS_ANY",
                                                "LESS_THAN",
                                                "LESS_THAN_OR_EQUAL",
                                                "GREATER_THAN",
                                                "GREATER_THAN_OR_EQUAL"};
    if (filter.contains("unaryFilter")) {
        if (!unary.contains(storeText(filter["unaryFilter"], "op")))
            throw DocumentError(400, "INVALID_ARGUMENT", "Unknown unary operator.");
        return;
    }
    if (!filter.contains("fieldFilter"))
        throw DocumentError(400, "INVALID_ARGUMENT", "Unknown filter.");
    const std::string op = storeText(filter["fieldFilter"], "op");
    if (!field.contains(op))
        throw DocumentError(400, "INVALID_ARGUMENT", "Unknown operator " + nameForError(op) + ".");
}

/// "offset" and "limit" are whole numbers of at least 0 ("limit" also as {"value": n}).
qint64 storeCount(const J &query, const char *key, qint64 absent)
{
    // The caller picks the value for a missing key: 0 for "offset", and -1 for "limit", which no
    // client can send and which means no limit.
    if (!query.contains(key))
        return absent;
    const J *value = &query[key];
    // {"limit": {"value": 5}} and {"limit": 5} both give 5. An "offset" wrapped like this stays an
    // object and is refused below.
    if (std::string_view(key) == "limit" && value->is_object() && value->contains("value"))
        value = &(*value)["value"];
    // The type is tested before the value is read, so 2.5, "5" and null are refused along with -1.
    if (!value->is_number_integer() || value->get<qint64>() < 0)
        throw DocumentError(400, "INVALID_ARGUMENT",
                            std::string("Invalid ") + key + ": a whole number of at least 0.");
    return value->get<qint64>();
}

// An existing row keeps its place and its index entries (a path fixes its parent and collection):
// rewriting a large document then writes only its own pages.
constexpr const char *kStoreUpsert =
    "INSERT INTO documents(path, parent, collection_id, fields, create_us, update_us) "
    "VALUES(?,?,?,?,?,?) ON CONFLICT(path) DO UPDATE SET fields = excluded.fields, "
    "create_us = excluded.create_us, update_us = excluded.update_us";

// The same, keeping the create time of a row it replaces, which it returns.
constexpr const char *kStoreUpsertText =
    "INSERT INTO documents(path, parent, collection_id, fields, create_us, update_us) "
    "VALUES(?,?,?,?,?,?) ON CONFLICT(path) DO UPDATE SET fields = excluded.fields, "
    "update_us = excluded.update_us RETURNING create_us";

// Puts a document in the cache under its path, replacing an older copy.
void storeRemember(const SandboxContext &context, const DocumentPtr &document)
{
    constexpr qsizetype kCachedDocuments = 512;
    // The whole cache is emptied once it holds 512 documents, which bounds memory without tracking
    // use. Documents already handed out stay valid, since their holders share ownership.
    if (context.documentCache.size() >= kCachedDocuments)
        context.documentCache.clear();
    context.documentCache.insert(document->path, document);
}

// One sort key of a query: the field as the client wrote it, and its direction.
struct StoreOrder
{
    QString fieldPath;
    bool descending = false;
};

} // namespace

std::string nameForError(const QString &name)
{
    // Exactly 100 characters pass unchanged; 101 become the first 100 and an ellipsis, which shows
    // that something was cut.
    constexpr qsizetype kShown = 100;
    return name.size() <= kShown ? name.toStdString()
                                 : QString(name.left(kShown) + u'…').toStdString();
}

std::string nameForError(const std::string &name)
{
    // Converted before cutting, so that the cut counts characters rather than bytes and cannot
    // split a UTF-8 sequence.
    return nameForError(QString::fromStdString(name));
}

QString documentsRoot(const QString &project)
{
    return QStringLiteral("projects/") + project + QStringLiteral("/databases/(default)/documents");
}

QString relativeFromName(const QString &name)
{
    // "projects/p/databases/(default)/documents/users/u1" splits into seven parts, and those from
    // index 5 on give "users/u1". The project and database ids are not checked. A name that ends
    // at "documents" gives an empty path, the root.
    const QStringList parts = name.split(QLatin1Char('/'));
    if (parts.size() < 5 || parts[0] != QLatin1String("projects") ||
        parts[2] != QLatin1String("databases") || parts[4] != QLatin1String("documents"))
        throw DocumentError(400, "INVALID_ARGUMENT",
                            "Invalid document name: " + nameForError(name));
    return parts.mid(5).join(QLatin1Char('/'));
}

bool isValidPath(const QString &relative, bool document)
{
    if (relative.isEmpty())
        return false;
    const QStringList parts = relative.split(QLatin1Char('/'));
    // Collections and ids alternate, so "users" (one part) is a collection and "users/u1" (two
    // parts) is a document.
    if ((parts.size() % 2 == 0) != document)
        return false;
    // An empty part comes from a doubled, leading or trailing slash. Names both starting and
    // ending in "__" are refused, which keeps ids apart from "__name__". The length limit counts
    // UTF-8 bytes, not characters.
    return std::all_of(parts.begin(), parts.end(), [](const QString &part) {
        return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..") &&
               !(part.startsWith(QLatin1String("__")) && part.endsWith(QLatin1String("__"))) &&
               part.toUtf8().size() <= 1500;
    });
}

DocumentPtr readDocument(const SandboxContext &context, const QString &path)
{
    // A cached document is returned without touching the table, so code that changes a row must
    // also drop or replace its cache entry.
    if (const auto it = context.documentCache.constFind(path);
        it != context.documentCache.constEnd())
        return *it;
    auto statement = context.store.prepare(
        "SELECT path, fields, create_us, update_us FROM documents WHERE path = ?");
    statement.bind(1, path);
    auto rows = storeRows(statement);
    // Absence is not cached: the next read of this path asks the table again.
    if (rows.empty())
        return nullptr;
    auto document = std::make_shared<const StoredDocument>(std::move(rows.front()));
    storeRemember(context, document);
    return document;
}

void writeDocument(SandboxContext &context, const DocumentPtr &document)
{
    // Dropped before the write and put back after it. If the write throws, no entry is left and
    // the next read goes to the table.
    context.documentCache.remove(document->path);
    // For "users/u1/posts/p1" the parent is "users/u1/posts" and the collection id "posts".
    // listCollection searches by the first, queries over all descendants by the second.
    context.store.cached(kStoreUpsert)
        .bind(1, document->path)
        .bind(2, storeParentOf(document->path))
        .bind(3, storeLastSegment(storeParentOf(document->path)))
        .bind(4, document->fieldsJson())
        .bind(5, document->createUs)
        .bind(6, document->updateUs)
        .run();
    storeRemember(context, document);
}

void writeDocumentAnnounced(SandboxContext &context, const DocumentPtr &document)
{
    // The row is written before the announcement, so the table already holds what the listeners
    // are told about.
    writeDocument(context, document);
    announceDocuments(context, {{document->path, document}});
}

DocumentPtr writeDocumentText(SandboxContext &context, const QString &path, QByteArray fieldsText,
                              qint64 updateUs)
{
    // The old copy must go, and the new one is not cached because its fields are unparsed. The
    // next readDocument loads and parses the row.
    context.documentCache.remove(path);
    auto document = std::make_shared<StoredDocument>();
    document->path = path;
    document->fieldsText = std::move(fieldsText);
    // Tells readers that `fields` is not filled: canReadStoredDocument then parses the text if it
    // needs to, and documentJson must not be given this document.
    document->hasFields = false;
    document->updateUs = updateUs;
    // The update time is bound as the create time too, but that counts for a new row only. A row
    // created at 100 and rewritten at 250 returns 100; a new one returns 250.
    auto &statement = context.store.cached(kStoreUpsertText)
                          .bind(1, path)
                          .bind(2, storeParentOf(path))
                          .bind(3, storeLastSegment(storeParentOf(path)))
                          .bind(4, document->fieldsText)
                          .bind(5, updateUs)
                          .bind(6, updateUs);
    document->createUs = statement.step() ? statement.integer(0) : updateUs;
    statement.run(); // done, so that the transaction can commit
    return document;
}

QByteArray documentJsonText(const QString &project, const StoredDocument &document)
{
    // Written through the JSON writer so that the name is quoted and escaped. The times are
    // appended raw between quotes written out below.
    const QByteArray name = json::writeBytes(
        J(QString(documentsRoot(project) + QLatin1Char('/') + document.path).toStdString()));
    // Already JSON text, so it is inserted as it stands, without parsing or quoting.
    const QByteArray &fields = document.fieldsJson();
    const QByteArray created = isoFromMicros(document.createUs).toLatin1();
    const QByteArray updated = isoFromMicros(document.updateUs).toLatin1();
    // Appended rather than built with '+', which copies the large fields a byte at a time.
    QByteArray text;
    // The fixed pieces below add up to 51 characters, so the spare 64 hold them and the text grows
    // without reallocating.
    text.reserve(name.size() + fields.size() + created.size() + updated.size() + 64);
    text.append("{\"name\":")
        .append(name)
        .append(",\"fields\":")
        .append(fields)
        .append(",\"createTime\":\"")
        .append(created)
        .append("\",\"updateTime\":\"")
        .append(updated)
        .append("\"}");
    return text;
}

// Stores the create time it is given, even over an existing row, unlike writeDocumentText. It
// clears the cache entry without filling it and tells no listeners.
void writeDocumentRow(SandboxContext &context, const QString &path, const J &fields,
                      qint64 createUs, qint64 updateUs)
{
    context.documentCache.remove(path);
    context.store.cached(kStoreUpsert)
        .bind(1, path)
        .bind(2, storeParentOf(path))
        .bind(3, storeLastSegment(storeParentOf(path)))
        .bind(4, json::writeBytes(fields))
        .bind(5, createUs)
        .bind(6, updateUs)
        .run();
}

// Removes exactly this row: documents below the path stay, and a path without a row is no error.
void deleteDocumentRow(SandboxContext &context, const QString &path)
{
    context.documentCache.remove(path);
    context.store.prepare("DELETE FROM documents WHERE path = ?").bind(1, path).run();
}

std::vector<StoredDocument> listCollection(const SandboxContext &context,
                                           const QString &collectionPath)
{
    // The parent must match exactly: listing "rooms" finds "rooms/r1" but not "rooms/r1/posts/p1".
    auto statement = context.store.prepare(
        "SELECT path, fields, create_us, update_us FROM documents WHERE parent = ? ORDER BY path");
    statement.bind(1, collectionPath);
    return storeRows(statement);
}

J documentJson(const QString &project, const StoredDocument &document)
{
    // A document from writeDocumentText has no parsed fields and would come out without its
    // content; documentJsonText is the one for those.
    Q_ASSERT(document.hasFields);
    return J{
        {"name", QString(documentsRoot(project) + QLatin1Char('/') + document.path).toStdString()},
        {"fields", document.fields},
        {"createTime", isoFromMicros(document.createUs).toStdString()},
        {"updateTime", isoFromMicros(document.updateUs).toStdString()}};
}

namespace {

// The list shared by the whole process, created on first use. It holds addresses, not copies,
// which is why a rule must outlive the servers.
std::vector<const SandboxDocumentRule *> &documentRules()
{
    static std::vector<const SandboxDocumentRule *> rules;
    return rules;
}

} // namespace

void addDocumentRule(const SandboxDocumentRule &rule)
{
    // Compared by address, so adding the same rule object twice keeps one entry in its first
    // place.
    auto &rules = documentRules();
    if (std::find(rules.begin(), rules.end(), &rule) == rules.end())
        rules.push_back(&rule);
}

bool canReadDocument(SandboxContext &context, const QString &uid, const QString &path)
{
    // Checked ahead of the rules, which may therefore count on a signed-in user.
    if (uid.isEmpty())
        return false;
    // The condition tests whether the rule has an answer, not what it is. The first rule to answer
    // decides, so a refusal also ends the search.
    for (const SandboxDocumentRule *rule : documentRules())
        if (const std::optional<bool> readable = rule->pathReadable(context, uid, path))
            return *readable;
    const QStringList parts = path.split(QLatin1Char('/'));
    // For user "u1", "users/u1/posts/p1" is readable, while "users/u2" and the bare collection
    // "users" are not.
    if (parts.value(0) == QLatin1String("users"))
        return parts.size() >= 2 && parts[1] == uid;
    return true;
}

bool canWriteDocument(const QString &uid, const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    // The length check also guards parts[1] in the last line.
    if (uid.isEmpty() || parts.size() < 2)
        return false;
    for (const SandboxDocumentRule *rule : documentRules())
        if (const std::optional<bool> writable = rule->pathWritable(uid, path))
            return *writable;
    // Answers name their owner in "user_id"; the write itself checks it.
    if (parts.size() == 2 && parts[0] == QLatin1String("ekyc_answers"))
        return true;
    return parts[0] == QLatin1String("users") && parts[1] == uid;
}

namespace {

/// The field naming the owner of a collection's documents, or nullptr for a shared collection.
const char *documentOwnerField(const QString &path)
{
    // The slash keeps collections with a longer name out, while paths deeper below the collection
    // are included.
    if (path.startsWith(QLatin1String("ekyc_answers/")))
        return "user_id";
    if (path.startsWith(QLatin1String("promotion_rewards/")))
        return "uid";
    return nullptr;
}

} // namespace

bool ownsDocumentFields(const QString &uid, const QString &path, const J &fields)
{
    for (const SandboxDocumentRule *rule : documentRules())
        if (const std::optional<bool> addressed = rule->addressedTo(uid, path, fields))
            return *addressed;
    const char *ownerField = documentOwnerField(path);
    if (!ownerField)
        return true;
    // Fields are typed, so the owner looks like {"stringValue": "u1"}. A missing field or a value
    // of another type does not match a signed-in user.
    const auto owner = fields.find(ownerField);
    return owner != fields.end() && owner->is_object() &&
           owner->value("stringValue", "") == uid.toStdString();
}

bool closedBelow(SandboxContext &context, const QString &uid, const QString &path)
{
    // Rules that do not close what lies below them are passed over, even if they would refuse this
    // path. Among the others the first answer decides; with none, nothing is closed.
    for (const SandboxDocumentRule *rule : documentRules())
        if (rule->closesBelow())
            if (const std::optional<bool> readable = rule->pathReadable(context, uid, path))
                return !*readable;
    return false;
}

bool canReadStoredDocument(SandboxContext &context, const QString &uid,
                           const StoredDocument &document)
{
    // The path is the cheaper test and can refuse without looking at the fields.
    if (!canReadDocument(context, uid, document.path))
        return false;
    if (document.hasFields)
        return ownsDocumentFields(uid, document.path, document.fields);
    // Written as text: parsed only where the fields name the reader.
    static const J none = J::object();
    const auto &rules = documentRules();
    // Each rule is asked with empty fields, just to see whether it answers for this path at all.
    // With no answer and no owner field the content cannot change the result, so a large text is
    // not parsed.
    const bool namesReader =
        documentOwnerField(document.path) ||
        std::any_of(rules.begin(), rules.end(), [&](const SandboxDocumentRule *rule) {
            return rule->addressedTo(uid, document.path, none).has_value();
        });
    return !namesReader || ownsDocumentFields(uid, document.path, json::parse(document.fieldsText));
}

std::vector<StoredDocument> runStructuredQuery(SandboxContext &context, const QString &parentPath,
                                               const J &query, const QString &uid)
{
    if (!query.is_object())
        throw DocumentError(400, "INVALID_ARGUMENT", "structuredQuery must be an object.");
    const J from = query.value("from", J::array());
    if (!from.is_array() || from.size() != 1)
        throw DocumentError(400, "INVALID_ARGUMENT",
                            "A query needs exactly one collection selector.");
    const QString collectionId = QString::fromStdString(storeText(from[0], "collectionId"));
    // Done before any row is loaded, so a bad filter costs no read.
    if (query.contains("where"))
        storeCheckFilter(query["where"]);
    const qint64 offset = storeCount(query, "offset", 0);
    const qint64 limit = storeCount(query, "limit", -1);
    const bool allDescendants = from[0].value("allDescendants", false);

    std::vector<StoredDocument> candidates;
    if (allDescendants) {
        auto statement = context.store.prepare("SELECT path, fields, create_us, update_us FROM "
                                               "documents WHERE collection_id = ? ORDER BY path");
        statement.bind(1, collectionId);
        // The trailing slash keeps "rooms/r1" from also taking in "rooms/r10/posts/p1".
        const QString prefix = parentPath.isEmpty() ? QString() : parentPath + QLatin1Char('/');
        for (auto &document : storeRows(statement)) {
            if (prefix.isEmpty() || document.path.startsWith(prefix))
                candidates.push_back(std::move(document));
        }
    } else {
        candidates = listCollection(context, parentPath.isEmpty()
                                                 ? collectionId
                                                 : parentPath + QLatin1Char('/') + collectionId);
    }

    std::vector<StoredDocument> matched;
    const J *where = query.contains("where") ? &query["where"] : nullptr;
    for (auto &document : candidates) {
        // Unreadable documents go before filtering and cutting, so offset and limit count only
        // what this user may see.
        if (!canReadStoredDocument(context, uid, document))
            continue;
        if (where && !storeMatches(document, *where))
            continue;
        matched.push_back(std::move(document));
    }

    std::vector<StoreOrder> orders;
    if (query.contains("orderBy")) {
        for (const auto &item : query["orderBy"]) {
            StoreOrder order;
            order.fieldPath = storeFieldPathOf(item.value("field", J::object()));
            order.descending = item.value("direction", "ASCENDING") == "DESCENDING";
            orders.push_back(order);
        }
    }
    // Ordering by a field leaves out documents without it.
    for (const auto &order : orders) {
        if (order.fieldPath == QLatin1String("__name__"))
            continue;
        const QStringList path = splitFieldPath(order.fieldPath);
        // This must come before the sort, whose comparison dereferences the field of both
        // documents without a null check.
        std::erase_if(matched, [&path](const StoredDocument &document) {
            return !fieldAt(document.fields, path);
        });
    }
    // Ties are broken by path in the direction of the last key: ordering by "score" descending
    // becomes "score" descending, then "__name__" descending. The order is then fully determined,
    // which paging by offset relies on.
    const bool lastDescending = !orders.empty() && orders.back().descending;
    if (orders.empty() || orders.back().fieldPath != QLatin1String("__name__"))
        orders.push_back({QStringLiteral("__name__"), lastDescending});
    // Split once here rather than in every comparison; the indexes match those of `orders`.
    std::vector<QStringList> orderPaths;
    for (const auto &order : orders)
        orderPaths.push_back(splitFieldPath(order.fieldPath));
    std::stable_sort(matched.begin(), matched.end(),
                     [&](const StoredDocument &a, const StoredDocument &b) {
                         for (size_t i = 0; i < orders.size(); ++i) {
                             int c = 0;
                             if (orders[i].fieldPath == QLatin1String("__name__")) {
                                 c = a.path < b.path ? -1 : (a.path > b.path ? 1 : 0);
                             } else {
                                 c = compareValues(*fieldAt(a.fields, orderPaths[i]),
                                                   *fieldAt(b.fields, orderPaths[i]));
                             }
                             // The first key that differs decides; later keys count only on a tie.
                             if (c != 0)
                                 return orders[i].descending ? c > 0 : c < 0;
                         }
                         return false;
                     });

    // The offset goes before the limit: of 10 matches, offset 8 and limit 5 leave 2. An offset
    // beyond the end is capped at the size and leaves none.
    if (offset > 0)
        matched.erase(matched.begin(),
                      matched.begin() + std::min<qint64>(offset, qint64(matched.size())));
    if (limit >= 0 && qint64(matched.size()) > limit)
        matched.resize(size_t(limit));
    return matched;
}

// Judges by place alone and ignores the filter, so it may report a change that leaves the result
// as it was. For parent "rooms/r1" and collection "posts", a change of "rooms/r1/posts/p1" is
// covered and one of "rooms/r2/posts/p1" is not.
bool queryCovers(const QString &parentPath, const J &query, const QString &changedPath)
{
    try {
        const J &from = query.at("from").at(0);
        const QString collectionId =
            QString::fromStdString(from.at("collectionId").get<std::string>());
        const QString collection = storeParentOf(changedPath);
        if (from.value("allDescendants", false)) {
            return storeLastSegment(collection) == collectionId &&
                   (parentPath.isEmpty() || changedPath.startsWith(parentPath + QLatin1Char('/')));
        }
        return collection ==
               (parentPath.isEmpty() ? collectionId : parentPath + QLatin1Char('/') + collectionId);
    } catch (const std::exception &) {
        // The lookups above throw on a query without a usable "from"; such a query covers nothing.
        return false;
    }
}

void seedFixtureDocuments(SandboxContext &context)
{
    const QDir fixtures(context.fixturesDir);
    // Each feature keeps its seed documents in a file of its own: documents*.json.
    const QStringList documentFiles =
        fixtures.entryList({QStringLiteral("documents*.json")}, QDir::Files, QDir::Name);
    // Files are taken in name order, so if two hold the same path, the later file's document
    // replaces the earlier one.
    for (const QString &name : documentFiles) {
        QFile documentsFile(fixtures.filePath(name));
        if (!documentsFile.open(QIODevice::ReadOnly))
            continue;
        const auto documents = json::parse(documentsFile.readAll());
        for (const auto &item : documents) {
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            // Fixtures hold plain JSON. Times are resolved against the current clock first, and
            // the result is then turned into the typed form that the store keeps.
            for (const auto &[key, value] : item["fields"].items())
                fields[key] = typedFromPlain(seedTimesResolved(value, context.nowMs()));
            // One timestamp serves as both create and update time, as for a document that was
            // never changed.
            const qint64 micros = context.nextMicros();
            writeDocumentRow(context, QString::fromStdString(item["path"].get<std::string>()),
                             fields, micros, micros);
        }
    }
}

void announceOnCommit(SandboxContext &context, const DocumentPtr &document)
{
    writeDocumentAnnounced(context, document);
}

} // namespace tovra::sandbox
