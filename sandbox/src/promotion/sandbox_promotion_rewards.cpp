/*
 * Lists a user's awards page by page and marks a single one as received. The list picks the user's
 * documents through an SQL index, then filters, sorts and cuts out the page in memory. Receiving
 * reads one document by its path, checks its owner and state, and writes it back with a new status
 * and time. store::isReceived separates the two lists and also refuses a second receipt.
 */
#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_http.h"
#include "sandbox_promotion.h"
#include "sandbox_promotion_store.h"
#include "sandbox_route_table.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tovra::sandbox {

namespace {

namespace store = promotion_store;

// The awarded user of an award document: every user's awards share one collection, so a list
// reads the user's own off an index of this rather than the whole collection.
const QByteArray kAwardUid = "CASE WHEN json_valid(CAST(fields AS TEXT)) THEN "
                             "json_extract(CAST(fields AS TEXT), '$.uid.stringValue') END";

std::vector<StoredDocument> awardsOf(SandboxContext &context, const QString &uid)
{
    // SQLite uses an index on an expression only when the query has the same expression, so both
    // are built from kAwardUid, and the query repeats the parent condition for the partial index.
    // The json_valid guard gives NULL for malformed fields, where json_extract would raise an
    // error; NULL matches no uid.
    static const QByteArray index = "CREATE INDEX IF NOT EXISTS documents_award_uid ON documents(" +
                                    kAwardUid + ") WHERE parent = 'promotion_rewards'";
    static const QByteArray select = "SELECT path, fields, create_us, update_us FROM documents "
                                     "WHERE parent = 'promotion_rewards' AND " +
                                     kAwardUid + " = ? ORDER BY path";
    // Does nothing once the index exists, so it can run before each query.
    context.store.exec(index.constData());
    auto rows = context.store.prepare(select.constData());
    rows.bind(1, uid);
    std::vector<StoredDocument> awards;
    while (rows.step()) {
        StoredDocument award;
        award.path = rows.text(0);
        award.fieldsText = rows.blob(1);
        award.fields =
            nlohmann::ordered_json::parse(award.fieldsText.toStdString(), nullptr, false);
        // Fields that don't parse to an object are left out, and so don't count towards the total
        // either.
        if (!award.fields.is_object())
            continue;
        award.createUs = rows.integer(2);
        award.updateUs = rows.integer(3);
        awards.push_back(std::move(award));
    }
    return awards;
}

HttpResponse rewardsList(SandboxContext &context, const HttpRequest &request,
                         SandboxAccount &account)
{
    const QString status = request.queryValue(QStringLiteral("status"));
    if (status != QLatin1String("pending") && status != QLatin1String("received"))
        return HttpResponse::json(400, store::envelope(400, "status", "Invalid status"));
    const bool received = status == QLatin1String("received");
    // toInt gives 0 for missing or non-numeric text, so such a limit becomes 1 and such a page
    // becomes 1; a limit of 500 becomes 100.
    const int limit = std::clamp(request.queryValue(QStringLiteral("limit")).toInt(), 1, 100);
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    std::vector<StoredDocument> awards = awardsOf(context, account.uid);
    // Filtering comes before paging, so pages and the total count only awards of the requested
    // status.
    std::erase_if(awards, [&](const StoredDocument &award) {
        return store::text(award.fields, "uid") != account.uid.toStdString() ||
               store::isReceived(award.fields) != received;
    });
    // Pending: newest first; received: in the order they were received.
    std::stable_sort(awards.begin(), awards.end(),
                     [received](const StoredDocument &a, const StoredDocument &b) {
                         // The times are compared as text, which follows time order as long as
                         // they share one ISO-8601 form. Equal times keep the path order of the
                         // query, because the sort is stable.
                         const char *key = received ? "received_at" : "created_at";
                         const std::string left = store::text(a.fields, key);
                         const std::string right = store::text(b.fields, key);
                         return received ? left < right : left > right;
                     });
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    // Page 3 with a limit of 20 starts at index 40 and ends before 60. The casts come before the
    // multiplication, so a huge page number doesn't overflow int; a page past the end gives an
    // empty list with the real total.
    const std::size_t from = std::size_t(page - 1) * std::size_t(limit);
    for (std::size_t i = from; i < awards.size() && i < from + std::size_t(limit); ++i) {
        // Drops the collection name, leaving the id that the PUT route takes:
        // "promotion_rewards/code_x" gives "code_x".
        const QString id = awards[i].path.section(QLatin1Char('/'), 1);
        items.push_back(store::awardJson(id, awards[i].fields));
    }
    return HttpResponse::json(
        200, store::envelope(200, {{"total", qint64(awards.size())}, {"items", items}}, "OK"));
}

HttpResponse rewardReceive(SandboxContext &context, const HttpRequest &request,
                           SandboxAccount &account)
{
    const QString id = request.param(QStringLiteral("id"));
    const QString path = QStringLiteral("promotion_rewards/") + id;
    const DocumentPtr document = readDocument(context, path);
    // Another user's award gets the same answer as one that doesn't exist, so the reply doesn't
    // reveal that the id is in use.
    if (!document || store::text(document->fields, "uid") != account.uid.toStdString())
        return HttpResponse::json(404, store::envelope(404, nullptr, "Không tìm thấy phần thưởng"));
    // Refusing here also keeps the first received_at, which fixes the award's place in the
    // received list.
    if (store::isReceived(document->fields))
        return HttpResponse::json(
            400, store::envelope(400, "Phần thưởng đã được nhận", "Phần thưởng đã được nhận"));
    nlohmann::ordered_json fields = document->fields;
    fields["status"] = typedFromPlain("received");
    fields["received_at"] = typedFromPlain(isoFromMs(context.nowMs()).toStdString());
    // The creation time is carried over from the document; only the update time is new.
    writeDocumentRow(context, path, fields, document->createUs, context.nextMicros());
    // Has to follow the write: a copy cached earlier would still show the award as pending and let
    // it be received again.
    context.documentCache.remove(path);
    return HttpResponse::json(200, store::envelope(200, store::awardJson(id, fields), "OK"));
}

} // namespace

void addPromotionRewardRoutes(SandboxRouteTable &table)
{
    table.add("GET", QStringLiteral("/api/promotions/rewards"), signedInRoute(rewardsList));
    // The {id} part of the path is what rewardReceive reads with request.param.
    table.add("PUT", QStringLiteral("/api/promotions/rewards/{id}"), signedInRoute(rewardReceive));
}

} // namespace tovra::sandbox
