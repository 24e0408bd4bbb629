/*
 * Redeems a promotion code for the signed-in user. The code is normalised, looked up in a fixture
 * and checked against the uses listed in the account's profile; then the use is saved and a
 * pending award document is written under promotion_rewards. The reward routes list and receive
 * that document, relying on its uid, status and created_at fields.
 */
#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_http.h"
#include "sandbox_jwt.h"
#include "sandbox_promotion.h"
#include "sandbox_promotion_store.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tovra::sandbox {

namespace {

namespace store = promotion_store;

// The codes stay out of the document store, which every signed-in user may read.
std::optional<nlohmann::ordered_json> promotionCode(const SandboxContext &context,
                                                    const std::string &code)
{
    // The file is read on each call, so an edited fixture applies from the next request.
    QFile file(QDir(context.fixturesDir).filePath(QStringLiteral("promotion_codes.json")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Parsing with exceptions off turns a malformed file into a value that isn't an object, which
    // ends as an unknown code. The contains check must precede codes[code], since [] on a const
    // object requires the key to exist.
    const auto codes = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    if (!codes.is_object() || !codes.contains(code) || !codes[code].is_object())
        return std::nullopt;
    return codes[code];
}

// A missing key or a value that isn't a string gives empty text, so an incomplete fixture entry
// still makes an award.
std::string promotionCodeText(const nlohmann::ordered_json &code, const char *key)
{
    return code.contains(key) && code[key].is_string() ? code[key].get<std::string>()
                                                       : std::string();
}

// Refusals come as HTTP 200 with the envelope's own status and the reason in "data".
HttpResponse promotionRefusal(int status, const std::string &reason)
{
    return HttpResponse::json(200, store::envelope(status, reason, reason));
}

HttpResponse promotionRedeem(SandboxContext &context, const HttpRequest &request,
                             SandboxAccount &account)
{
    const nlohmann::ordered_json body = RequestBody(request).json();
    const auto sent = body.find("code");
    // " abc10 " becomes "ABC10", so the fixture's keys have to be in upper case to be found. A
    // missing or non-string code becomes empty and is refused below.
    const std::string code =
        sent != body.end() && sent->is_string()
            ? QString::fromStdString(sent->get<std::string>()).trimmed().toUpper().toStdString()
            : std::string();
    if (code.empty())
        return promotionRefusal(400, "Vui lòng nhập mã khuyến mãi");
    const std::optional<nlohmann::ordered_json> promotion = promotionCode(context, code);
    if (!promotion)
        return promotionRefusal(404, "Mã khuyến mãi không tồn tại");
    // One use of a code per user, kept on the account where no client can write it.
    nlohmann::ordered_json &uses = account.profile["promotion_code_uses"];
    // Asking for a key the profile lacks creates it as null, which becomes an empty list here.
    // uses refers into the account itself, so the push below changes what saveAccount stores.
    if (!uses.is_array())
        uses = nlohmann::ordered_json::array();
    // The normalised form is compared, so changing case or adding spaces doesn't allow a second
    // use.
    if (std::find(uses.begin(), uses.end(), code) != uses.end())
        return promotionRefusal(400, "Mã khuyến mãi đã được sử dụng");
    // The use is saved before the award is written, so a failure in between can't leave an award
    // whose code is still free to use.
    uses.push_back(code);
    context.saveAccount(account);

    // Two clocks are used: the microsecond value fills the row's create and update columns, while
    // the ISO text goes into created_at, which the pending list sorts by.
    const qint64 now = context.nextMicros();
    const std::string createdAt = isoFromMs(context.nowMs()).toStdString();
    nlohmann::ordered_json award = nlohmann::ordered_json::object();
    award["uid"] = typedFromPlain(account.uid.toStdString());
    for (const char *key : {"name", "short_description", "description", "campaign_id",
                            "campaign_name", "reward_type", "reward_unit", "code"})
        award[key] = typedFromPlain(promotionCodeText(*promotion, key));
    award["amount"] = typedFromPlain(promotion->value("amount", qint64(0)));
    award["status"] = typedFromPlain("pending");
    award["created_at"] = typedFromPlain(createdAt);
    // The part after the slash, "code_" included, is the id the reward routes hand out and accept.
    const QString awardPath = QStringLiteral("promotion_rewards/code_") + randomId(20);
    writeDocumentRow(context, awardPath, award, now, now);
    // The answer is built from the fixture's plain values, because the award's fields are already
    // in the store's typed form.
    return HttpResponse::json(
        200, store::envelope(200,
                             {{"promotion_id", promotion->value("promotion_id", qint64(0))},
                              {"amount", promotion->value("amount", qint64(0))},
                              {"description", promotionCodeText(*promotion, "description")},
                              {"campaign_name", promotionCodeText(*promotion, "campaign_name")},
                              {"status", "success"}},
                             "OK"));
}

} // namespace

void addPromotionCodeRoutes(SandboxRouteTable &table)
{
    // The portfolio's older client: the bare ID token, and a base that may double the "/".
    table.add("POST", QStringLiteral("/api/promotions/rewards"), signedInRoute(promotionRedeem));
}

} // namespace tovra::sandbox
