/*
 * Lets a signed-in user receive one of their own awards. The award is read from the document
 * store, checked for owner and status, written back as received and answered with plain values in
 * place of typed fields. The status check makes this a one-time step, since a second request gets
 * 400.
 */
#include "sandbox_routes.h"

#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_http.h"

namespace tovra::sandbox {

namespace {

using RewardJson = nlohmann::ordered_json;

// Awards are kept as documents "promotion_rewards/{id}" owned by one uid.
std::string rewardText(const RewardJson &fields, const char *key)
{
    const auto it = fields.find(key);
    if (it == fields.end() || !it->contains("stringValue"))
        return {};
    return (*it)["stringValue"].get<std::string>();
}

// Integers are kept as text, so {"integerValue": "50000"} gives 50000. An absent field gives 0;
// the text must start with a number, or stoll throws.
qint64 rewardInt(const RewardJson &fields, const char *key)
{
    const auto it = fields.find(key);
    if (it == fields.end() || !it->contains("integerValue"))
        return 0;
    return std::stoll((*it)["integerValue"].get<std::string>());
}

HttpResponse rewardAnswer(int httpStatus, const RewardJson &data, const std::string &message)
{
    return HttpResponse::json(
        httpStatus, RewardJson{{"status", httpStatus}, {"data", data}, {"message", message}});
}

HttpResponse rewardReceive(SandboxContext &context, const HttpRequest &request,
                           SandboxAccount &account)
{
    const QString id = request.param(QStringLiteral("id"));
    const QString path = QStringLiteral("promotion_rewards/") + id;
    const DocumentPtr document = readDocument(context, path);
    // Another user's award gets the same 404 as one that does not exist.
    if (!document || rewardText(document->fields, "uid") != account.uid.toStdString())
        return rewardAnswer(404, nullptr, "Không tìm thấy phần thưởng");
    if (rewardText(document->fields, "status") == "received")
        return rewardAnswer(400, "Phần thưởng đã được nhận", "Phần thưởng đã được nhận");
    // The change is made on a copy, and createUs is passed on as it was, so the award keeps its
    // creation time.
    RewardJson fields = document->fields;
    fields["status"] = RewardJson{{"stringValue", "received"}};
    writeDocumentRow(context, path, fields, document->createUs, context.nextMicros());
    // The cached copy would still carry the old status, and a later read could then let the award
    // be received twice.
    context.documentCache.remove(path);
    const RewardJson award{{"id", id.toStdString()},
                           {"reward_unit", rewardText(fields, "reward_unit")},
                           {"amount", rewardInt(fields, "amount")},
                           {"reward_type", rewardText(fields, "reward_type")},
                           {"status", "received"}};
    return rewardAnswer(200, award, "OK");
}

} // namespace

void addEkycRewardRoutes(SandboxRouteTable &table)
{
    table.add("PUT", QStringLiteral("/api/promotions/rewards/{id}"), signedInRoute(rewardReceive));
}

} // namespace tovra::sandbox
