/*
 * Answers document requests over HTTP with JSON: reading, listing, querying, creating, patching,
 * deleting and committing batches. handleDocumentsRequest authenticates first, then
 * documentsHandle picks the operation from the path, its verb suffix and the method; the
 * exceptions for bad input become JSON errors. POST, PATCH and DELETE on plain paths are rephrased
 * as a one-element write list, so they share documentsCommit with the commit verb. There
 * documentsPrepareWrite checks and computes the writes in order against an in-memory map of
 * pending documents. Only then does one transaction store that map, after which the listeners are
 * told.
 */
#include "sandbox_documents.h"

#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_http.h"
#include "sandbox_jwt.h"
#include "sandbox_request_body.h"
#include "sandbox_unit_of_work.h"
#include "sandbox_values.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <set>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// The HTTP code is repeated inside the body next to its status name, for example 404 with
// "NOT_FOUND", so a client can read the failure from the JSON alone.
HttpResponse documentsError(int code, const QByteArray &status, const std::string &message)
{
    return HttpResponse::json(
        code,
        J{{"error", {{"code", code}, {"message", message}, {"status", status.toStdString()}}}});
}

// What one write did: the document as it stood just before that write and as it stands after it.
// For the second write to a path in the same commit, `before` is the outcome of the first, not the
// stored row.
struct PendingWrite
{
    QString path;
    DocumentPtr before;
    DocumentPtr after; // nullptr: deleted
    // One value per transform, in request order; it stays empty for a write without transforms,
    // and the commit answer then leaves the key out.
    J transformResults = J::array();
};

// Computes the new value of one transformed field without changing anything. `current` is null
// when the field does not exist yet; the increment then starts from 0 and the array transforms
// from an empty array.
J documentsServerValue(const J &transform, const J *current, qint64 commitUs)
{
    if (transform.contains("setToServerValue")) {
        if (transform["setToServerValue"] != "REQUEST_TIME")
            throw DocumentError(400, "INVALID_ARGUMENT", "Unknown server value.");
        return J{{"timestampValue", isoFromMicros(commitUs).toStdString()}};
    }
    if (transform.contains("increment")) {
        const J &by = transform["increment"];
        validateValue(by);
        const bool currentNumeric = current && valueTypeRank(*current) == 2;
        // The sum stays an integer only if the operand is one and the current value is an integer
        // or not a number at all. Integer 5 plus integer 3 gives "8", and a string field
        // incremented by 3 becomes "3". Double 1.5 plus integer 2 takes the double branch below
        // and gives 3.5.
        if (by.contains("integerValue") && (!currentNumeric || current->contains("integerValue"))) {
            // An integer value may arrive as a JSON string or as a JSON number, so both forms are
            // read; results are written back as strings.
            const auto asInt = [](const J &v) {
                const J &raw = v["integerValue"];
                return raw.is_string() ? std::stoll(raw.get<std::string>()) : raw.get<qint64>();
            };
            const qint64 base = currentNumeric ? asInt(*current) : 0;
            qint64 sum = 0;
            // Signed overflow is undefined behaviour in C++, so the builtin does the addition and
            // reports the overflow. Adding 1 to 9223372036854775807 is refused instead of
            // wrapping.
            if (__builtin_add_overflow(base, asInt(by), &sum))
                throw DocumentError(400, "INVALID_ARGUMENT",
                                    "The increment leaves the range of a 64-bit integer.");
            return J{{"integerValue", std::to_string(sum)}};
        }
        const auto asDouble = [](const J &v) {
            if (v.contains("integerValue")) {
                const J &raw = v["integerValue"];
                return double(raw.is_string() ? std::stoll(raw.get<std::string>())
                                              : raw.get<qint64>());
            }
            return v["doubleValue"].get<double>();
        };
        return J{{"doubleValue", (currentNumeric ? asDouble(*current) : 0.0) + asDouble(by)}};
    }
    if (transform.contains("appendMissingElements") || transform.contains("removeAllFromArray")) {
        const bool append = transform.contains("appendMissingElements");
        const J &operand =
            append ? transform["appendMissingElements"] : transform["removeAllFromArray"];
        // A field that is missing or holds something other than an array counts as an empty array,
        // so the transform replaces it.
        J values = current && current->contains("arrayValue")
                       ? current->at("arrayValue").value("values", J::array())
                       : J::array();
        // `values` is updated as the loop runs, so duplicates within the operand are caught too:
        // appending [2, 2] to [1] gives [1, 2]. Removal drops every equal copy: [1, 2, 1] without
        // [1] gives [2]. Duplicates that were already in the field survive an append.
        for (const auto &element : operand.value("values", J::array())) {
            if (append) {
                const bool present = std::any_of(values.begin(), values.end(), [&](const J &v) {
                    return valuesEqual(v, element);
                });
                if (!present)
                    values.push_back(element);
            } else {
                J kept = J::array();
                for (const auto &v : values) {
                    if (!valuesEqual(v, element))
                        kept.push_back(v);
                }
                values = kept;
            }
        }
        return J{{"arrayValue", J{{"values", values}}}};
    }
    throw DocumentError(400, "INVALID_ARGUMENT", "Unknown field transform.");
}

// Runs the transforms in order on `fields`, so a later one sees the result of an earlier one: two
// increments by 1 on a field holding 5 report 6 and then 7. A throw half way leaves `fields`
// partly changed, which is harmless here because documentsPrepareWrite passes a copy not yet put
// into the pending state.
void documentsApplyTransforms(J &fields, const J &transforms, qint64 commitUs, J &results)
{
    for (const auto &transform : transforms) {
        const QStringList path =
            splitFieldPath(QString::fromStdString(transform.value("fieldPath", "")));
        // The value is finished and copied out before setFieldAt runs, because fieldAt hands out a
        // pointer into the same tree that setFieldAt is about to change.
        const J value = documentsServerValue(transform, fieldAt(fields, path), commitUs);
        setFieldAt(fields, path, value);
        results.push_back(value);
    }
}

// Refuses a field map before anything is merged from it. The error is rethrown with the top-level
// field name in front, since validateValue is given only the value and cannot name the field.
void documentsValidateFields(const J &fields)
{
    if (!fields.is_object())
        throw DocumentError(400, "INVALID_ARGUMENT", "fields must be an object.");
    for (const auto &[key, value] : fields.items()) {
        try {
            validateValue(value);
        } catch (const std::invalid_argument &e) {
            throw DocumentError(400, "INVALID_ARGUMENT", nameForError(key) + ": " + e.what());
        }
    }
}

/// Applies one write of a commit (or of a single-document call) on top of what earlier writes did.
PendingWrite documentsPrepareWrite(SandboxContext &context, const QString &uid, const J &write,
                                   qint64 commitUs, std::map<QString, DocumentPtr> &state)
{
    // Pending documents win over stored ones. An entry holding nullptr means an earlier write of
    // this commit deleted the document, so it is returned as missing and the store is not asked;
    // falling through would bring the old row back.
    const auto current = [&](const QString &path) -> DocumentPtr {
        if (const auto it = state.find(path); it != state.end())
            return it->second;
        return readDocument(context, path);
    };
    PendingWrite pending;
    QString name;
    if (write.contains("update"))
        name = QString::fromStdString(write["update"].value("name", ""));
    else if (write.contains("delete"))
        name = QString::fromStdString(write["delete"].get<std::string>());
    else if (write.contains("transform"))
        name = QString::fromStdString(write["transform"].value("document", ""));
    else
        throw DocumentError(400, "INVALID_ARGUMENT", "A write needs update, delete or transform.");
    // The checks run from cheap to specific: path shape, permission by path, ownership of the
    // existing fields, then the precondition. A caller who does not own the document therefore
    // gets 403 whatever its precondition says.
    pending.path = relativeFromName(name);
    if (!isValidPath(pending.path, true))
        throw DocumentError(400, "INVALID_ARGUMENT",
                            "Invalid document path: " + nameForError(pending.path));
    if (!canWriteDocument(uid, pending.path))
        throw DocumentError(403, "PERMISSION_DENIED", "Missing or insufficient permissions.");
    pending.before = current(pending.path);
    if (pending.before && !ownsDocumentFields(uid, pending.path, pending.before->fields))
        throw DocumentError(403, "PERMISSION_DENIED", "Missing or insufficient permissions.");

    // Preconditions are judged against the pending state, so a create with exists=false succeeds
    // after a delete of the same path earlier in the commit, and fails with 409 after an earlier
    // create.
    if (write.contains("currentDocument")) {
        const J &precondition = write["currentDocument"];
        if (precondition.contains("exists")) {
            const bool mustExist = precondition["exists"].get<bool>();
            if (mustExist && !pending.before)
                throw DocumentError(404, "NOT_FOUND",
                                    "No document to update: " + nameForError(name));
            if (!mustExist && pending.before)
                throw DocumentError(409, "ALREADY_EXISTS",
                                    "Document already exists: " + nameForError(name));
        }
    }

    // A null entry is kept in the map rather than erasing the path, because documentsCommit reads
    // null as "delete this row". `after` stays null as well, so callers may dereference it only
    // for updates and transforms.
    if (write.contains("delete")) {
        state[pending.path] = nullptr;
        return pending;
    }

    StoredDocument after;
    after.path = pending.path;
    // The creation time survives an update. A document deleted and written again within one commit
    // has no `before` at that point and gets a new creation time.
    after.createUs = pending.before ? pending.before->createUs : commitUs;
    after.updateUs = commitUs;
    // Starting from the existing fields serves masked updates and plain transforms; a transform on
    // a missing document starts from an empty object and so creates the document.
    after.fields = pending.before ? pending.before->fields : J::object();
    if (write.contains("update")) {
        const J fields = write["update"].value("fields", J::object());
        documentsValidateFields(fields);
        if (write.contains("updateMask")) {
            // The mask decides what is touched: a path in the mask with a value in the request is
            // set, a path in the mask without one is removed, and the rest is left as it was.
            // Stored {a:1, b:2, c:3} with fields {a:9} and mask [a, b] becomes {a:9, c:3}.
            for (const auto &pathValue : write["updateMask"].value("fieldPaths", J::array())) {
                const QStringList path =
                    splitFieldPath(QString::fromStdString(pathValue.get<std::string>()));
                if (const J *value = fieldAt(fields, path))
                    setFieldAt(after.fields, path, *value);
                else
                    removeFieldAt(after.fields, path);
            }
        } else {
            // Without a mask the request's fields replace the whole map, so stored fields it does
            // not mention are gone.
            after.fields = fields;
        }
        // Transforms run after the merge, so an increment works on the value the same write has
        // just set.
        documentsApplyTransforms(after.fields, write.value("updateTransforms", J::array()),
                                 commitUs, pending.transformResults);
    } else {
        documentsApplyTransforms(after.fields,
                                 write["transform"].value("fieldTransforms", J::array()), commitUs,
                                 pending.transformResults);
    }
    // Ownership is checked a second time on the finished fields, because the update or the
    // transforms may have changed the very fields the first check looked at.
    if (!ownsDocumentFields(uid, pending.path, after.fields))
        throw DocumentError(403, "PERMISSION_DENIED", "Missing or insufficient permissions.");
    // The finished document is const and shared: the pending state and the returned result point
    // to the same object, so nothing may alter it from here on.
    pending.after = std::make_shared<const StoredDocument>(std::move(after));
    state[pending.path] = pending.after;
    return pending;
}

/// Runs the writes as one transaction, tells the listeners, and returns the pending results.
std::vector<PendingWrite> documentsCommit(SandboxContext &context, const QString &uid,
                                          const J &writes, qint64 *commitUs)
{
    *commitUs = context.nextMicros();
    // Maps each written path to its final document, or to nullptr for a deletion. Three writes to
    // one path leave one entry, so only the last outcome reaches the store.
    std::map<QString, DocumentPtr> state;
    std::vector<PendingWrite> results;
    // The whole list is prepared before the transaction opens. A refusal in any write throws here,
    // while nothing has been stored or announced, which makes the commit all or nothing.
    for (const auto &write : writes)
        results.push_back(documentsPrepareWrite(context, uid, write, *commitUs, state));
    try {
        SandboxTransaction transaction(context.store);
        for (const auto &[path, document] : state) {
            if (document)
                writeDocument(context, document);
            else
                deleteDocumentRow(context, path);
        }
        // If this or a write before it throws, `transaction` is destroyed before the handler below
        // runs, so the cache is cleared only once the transaction has ended.
        transaction.commit();
    } catch (...) {
        context.documentCache.clear(); // the rollback may have undone what the cache holds
        throw;
    }
    // Announcing comes after the commit so that listeners are never told of a change that did not
    // get stored. The map is moved away, but the results keep their own pointers to the documents.
    announceDocuments(context, std::move(state));
    return results;
}

HttpResponse documentsAnswer(const QString &project, const StoredDocument &document,
                             const QStringList &mask);

/// A paging parameter: absent gives `absent`; anything but a whole number of at least 0 is refused.
qint64 documentsPageNumber(const HttpRequest &request, const QString &key, qint64 absent)
{
    if (!request.hasQuery(key))
        return absent;
    bool ok = false;
    // The whole text must be a number: an empty value, "12abc" or a number beyond 64 bits leaves
    // `ok` false. "-1" parses and is refused by the range check instead.
    const qint64 value = request.queryValue(key).toLongLong(&ok);
    if (!ok || value < 0)
        throw DocumentError(400, "INVALID_ARGUMENT",
                            "Invalid " + nameForError(key) + ": a whole number of at least 0.");
    return value;
}

// Builds the full JSON and then swaps in a field map holding only the masked paths. A path the
// document lacks is skipped, so a mask that matches nothing gives an empty `fields` object, not an
// error.
J documentsMaskedJson(const QString &project, const StoredDocument &document,
                      const QStringList &mask)
{
    J out = documentJson(project, document);
    if (!mask.isEmpty()) {
        J fields = J::object();
        for (const QString &pathText : mask) {
            const QStringList path = splitFieldPath(pathText);
            if (const J *value = fieldAt(document.fields, path))
                setFieldAt(fields, path, *value);
        }
        out["fields"] = fields;
    }
    return out;
}

// With a mask the answer has to be built as a JSON tree. Without one the document's ready text
// becomes the body directly, and the status and headers are those of a default HttpResponse.
HttpResponse documentsAnswer(const QString &project, const StoredDocument &document,
                             const QStringList &mask)
{
    if (!mask.isEmpty())
        return HttpResponse::json(200, documentsMaskedJson(project, document, mask));
    HttpResponse response;
    response.body = documentJsonText(project, document);
    return response;
}

// Routes one authenticated request: first the verbs at the end of the path, then plain document
// and collection paths by method. Some refusals are returned and others thrown as DocumentError;
// handleDocumentsRequest gives both the same shape.
HttpResponse documentsHandle(SandboxContext &context, const HttpRequest &request,
                             const QString &uid)
{
    QStringList segments = request.segments();
    // v1 projects <p> databases <d> documents…
    if (segments.size() < 6 || segments[1] != QLatin1String("projects") ||
        segments[3] != QLatin1String("databases"))
        return documentsError(404, "NOT_FOUND", "Unknown path.");
    const QString project = segments[2];
    QString verb;
    // A reference into `segments`, so chopping the verb also cleans the path used below.
    // "documents:commit" becomes "documents" with verb "commit" and an empty relative path;
    // "documents/users/u1:runQuery" leaves "users/u1" as the parent.
    QString &last = segments.last();
    for (const char *candidate : {":runQuery", ":commit", ":batchGet"}) {
        if (last.endsWith(QLatin1String(candidate))) {
            verb = QLatin1String(candidate + 1);
            last.chop(qsizetype(std::strlen(candidate)));
        }
    }
    // This check has to wait until the verb is cut off, since the sixth segment may be the one
    // that carried it.
    if (segments[5] != QLatin1String("documents"))
        return documentsError(404, "NOT_FOUND", "Unknown path.");
    const QString relative = segments.mid(6).join(QLatin1Char('/'));
    const QByteArray &method = request.method;

    if (verb == QLatin1String("runQuery") && method == "POST") {
        // An empty parent means the root of the documents and is allowed; any other parent must be
        // a document path.
        if (!relative.isEmpty() && !isValidPath(relative, true))
            return documentsError(400, "INVALID_ARGUMENT", "Invalid parent.");
        if (closedBelow(context, uid, relative))
            return documentsError(403, "PERMISSION_DENIED", "Missing or insufficient permissions.");
        const J body = RequestBody(request).json();
        const auto documents =
            runStructuredQuery(context, relative, body.value("structuredQuery", J::object()), uid);
        // isoFromMicros takes microseconds, so the millisecond clock is multiplied by 1000. One
        // read time is taken for the whole answer.
        const std::string readTime = isoFromMicros(context.nowMs() * 1000).toStdString();
        J out = J::array();
        for (const auto &document : documents)
            out.push_back(J{{"document", documentJson(project, document)}, {"readTime", readTime}});
        // An empty result is still answered with one element, which carries only the read time.
        if (out.empty())
            out.push_back(J{{"readTime", readTime}});
        return HttpResponse::json(200, out);
    }
    if (verb == QLatin1String("commit") && method == "POST" && relative.isEmpty()) {
        const J body = RequestBody(request).json();
        qint64 commitUs = 0;
        const auto results =
            documentsCommit(context, uid, body.value("writes", J::array()), &commitUs);
        J writeResults = J::array();
        // The answer has one entry per write in request order, deletions included. They share one
        // update time because the commit takes a single timestamp.
        for (const auto &result : results) {
            J item = {{"updateTime", isoFromMicros(commitUs).toStdString()}};
            if (!result.transformResults.empty())
                item["transformResults"] = result.transformResults;
            writeResults.push_back(item);
        }
        return HttpResponse::json(200, J{{"writeResults", writeResults},
                                         {"commitTime", isoFromMicros(commitUs).toStdString()}});
    }
    if (verb == QLatin1String("batchGet") && method == "POST" && relative.isEmpty()) {
        const J body = RequestBody(request).json();
        const std::string readTime = isoFromMicros(context.nowMs() * 1000).toStdString();
        J out = J::array();
        // The batch fails as a whole: one invalid or forbidden name throws, and the documents
        // collected so far are dropped with `out`.
        for (const auto &nameValue : body.value("documents", J::array())) {
            const QString path =
                relativeFromName(QString::fromStdString(nameValue.get<std::string>()));
            if (!isValidPath(path, true))
                throw DocumentError(400, "INVALID_ARGUMENT", "Invalid document name.");
            if (!canReadDocument(context, uid, path))
                throw DocumentError(403, "PERMISSION_DENIED",
                                    "Missing or insufficient permissions.");
            // Permission is checked twice, by path before the read and on the stored document
            // after it, because the second check needs the document itself.
            const auto document = readDocument(context, path);
            if (document && !canReadStoredDocument(context, uid, *document))
                throw DocumentError(403, "PERMISSION_DENIED",
                                    "Missing or insufficient permissions.");
            if (document)
                out.push_back(
                    J{{"found", documentJson(project, *document)}, {"readTime", readTime}});
            else
                out.push_back(J{{"missing", nameValue}, {"readTime", readTime}});
        }
        return HttpResponse::json(200, out);
    }
    // Reached when a known verb comes with the wrong method, or when commit or batchGet is called
    // below the root.
    if (!verb.isEmpty())
        return documentsError(404, "NOT_FOUND", "Unknown method.");

    const bool isDocument = isValidPath(relative, true);
    const bool isCollection = isValidPath(relative, false);
    if (!isDocument && !isCollection)
        return documentsError(400, "INVALID_ARGUMENT", "Invalid path.");
    const QString name = documentsRoot(project) + QLatin1Char('/') + relative;
    const QStringList mask = request.queryValues(QStringLiteral("mask.fieldPaths"));

    if (isDocument && method == "GET") {
        if (!canReadDocument(context, uid, relative))
            return documentsError(403, "PERMISSION_DENIED", "Missing or insufficient permissions.");
        const auto document = readDocument(context, relative);
        if (!document)
            return documentsError(404, "NOT_FOUND",
                                  "Document \"" + nameForError(name) + "\" not found.");
        // The path alone did not settle access, so the loaded document is checked before anything
        // of it is sent.
        if (!canReadStoredDocument(context, uid, *document))
            return documentsError(403, "PERMISSION_DENIED", "Missing or insufficient permissions.");
        return documentsAnswer(project, *document, mask);
    }
    if (isCollection && method == "GET") {
        if (closedBelow(context, uid, relative))
            return documentsError(403, "PERMISSION_DENIED", "Missing or insufficient permissions.");
        const QStringList parts = relative.split(QLatin1Char('/'));
        std::vector<StoredDocument> documents;
        // Unreadable documents are dropped before paging, so offsets and page sizes count only
        // what this user may see and a page is not thinned out afterwards.
        for (auto &document : listCollection(context, relative)) {
            if (canReadStoredDocument(context, uid, document))
                documents.push_back(std::move(document));
        }
        const QString orderBy = request.queryValue(QStringLiteral("orderBy")).trimmed();
        if (orderBy.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive))
            std::reverse(documents.begin(), documents.end());
        // The page token is simply the decimal offset of the next document. With 650 readable
        // documents and the default size, the pages hold 300, 300 and 50; the tokens are "300" and
        // "600", and the last page has none. A page size of 0 means the default as well.
        const qint64 offset = documentsPageNumber(request, QStringLiteral("pageToken"), 0);
        const qint64 pageSize = documentsPageNumber(request, QStringLiteral("pageSize"), 300);
        J list = J::array();
        qint64 index = 0;
        for (const auto &document : documents) {
            if (index >= offset && index < offset + (pageSize > 0 ? pageSize : 300))
                list.push_back(documentsMaskedJson(project, document, mask));
            ++index;
        }
        J out = J::object();
        if (!list.empty())
            out["documents"] = list;
        const qint64 next = offset + (pageSize > 0 ? pageSize : 300);
        if (next < qint64(documents.size()))
            out["nextPageToken"] = std::to_string(next);
        return HttpResponse::json(200, out);
    }
    if (isCollection && method == "POST") {
        QString id = request.queryValue(QStringLiteral("documentId"));
        if (id.isEmpty())
            id = randomId(20);
        const QString path = relative + QLatin1Char('/') + id;
        if (!isValidPath(path, true))
            return documentsError(400, "INVALID_ARGUMENT", "Invalid document id.");
        const J body = RequestBody(request).json();
        // Creation is an update that requires the document not to exist, so a documentId already
        // taken ends in the 409 of documentsPrepareWrite instead of overwriting.
        J write = {
            {"update",
             {{"name", QString(documentsRoot(project) + QLatin1Char('/') + path).toStdString()},
              {"fields", body.value("fields", J::object())}}},
            {"currentDocument", {{"exists", false}}}};
        qint64 commitUs = 0;
        const auto results = documentsCommit(context, uid, J::array({write}), &commitUs);
        // Dereferencing `after` is sound because the only write was an update, and `after` is null
        // only for a deletion.
        return documentsAnswer(project, *results.front().after, mask);
    }
    if (isDocument && method == "PATCH") {
        const J body = RequestBody(request).json();
        J write = {{"update",
                    {{"name", name.toStdString()}, {"fields", body.value("fields", J::object())}}}};
        // Not to be confused with `mask`: this one limits which fields are written, while `mask`
        // limits which fields the answer shows.
        const QStringList updateMask = request.queryValues(QStringLiteral("updateMask.fieldPaths"));
        if (!updateMask.isEmpty()) {
            J paths = J::array();
            for (const QString &path : updateMask)
                paths.push_back(path.toStdString());
            write["updateMask"] = {{"fieldPaths", paths}};
        }
        // The precondition is added only when the parameter is present. Without it a PATCH on a
        // missing document creates it.
        if (request.hasQuery(QStringLiteral("currentDocument.exists")))
            write["currentDocument"] = {
                {"exists", request.queryValue(QStringLiteral("currentDocument.exists")) ==
                               QLatin1String("true")}};
        qint64 commitUs = 0;
        const auto results = documentsCommit(context, uid, J::array({write}), &commitUs);
        return documentsAnswer(project, *results.front().after, mask);
    }
    if (isDocument && method == "DELETE") {
        J write = {{"delete", name.toStdString()}};
        if (request.hasQuery(QStringLiteral("currentDocument.exists")))
            write["currentDocument"] = {
                {"exists", request.queryValue(QStringLiteral("currentDocument.exists")) ==
                               QLatin1String("true")}};
        qint64 commitUs = 0;
        (void)documentsCommit(context, uid, J::array({write}), &commitUs);
        return HttpResponse::json(200, J::object());
    }
    return documentsError(405, "INVALID_ARGUMENT", "Method not allowed.");
}

} // namespace

// Entry point for document requests. Nothing is parsed or looked up before the token has been
// verified; an expired token gets its own message, so a client can tell it from a missing or bad
// one.
HttpResponse handleDocumentsRequest(SandboxContext &context, const HttpRequest &request)
{
    const SandboxAuth auth = context.authenticate(request);
    if (!auth.ok())
        return documentsError(
            401, "UNAUTHENTICATED",
            auth.state == SandboxAuth::State::Expired
                ? "Request had invalid authentication credentials: the token has expired."
                : "Request is missing valid authentication credentials.");
    // Handlers are tried from top to bottom. DocumentError comes first because it brings its own
    // code and status, while the broader types below are all reported as 400.
    try {
        return documentsHandle(context, request, auth.uid);
    } catch (const DocumentError &e) {
        return documentsError(e.code, e.status, e.what());
    } catch (const json::JsonFormatError &e) {
        return documentsError(400, "INVALID_ARGUMENT",
                              std::string("Invalid JSON payload: ") + e.what());
    } catch (const nlohmann::json::exception &e) {
        // Covers JSON that parses but has the wrong shape, such as a number where
        // get<std::string>() expects a name.
        return documentsError(400, "INVALID_ARGUMENT",
                              std::string("Invalid JSON payload: ") + e.what());
    } catch (const std::invalid_argument &e) {
        return documentsError(400, "INVALID_ARGUMENT", e.what());
    } catch (const std::out_of_range &e) {
        // std::stoll throws this for an integer string that does not fit 64 bits, so such input is
        // answered as a client error.
        return documentsError(400, "INVALID_ARGUMENT", e.what());
    }
}

} // namespace tovra::sandbox
