/*
 * Answers a signed-in user's requests to change personal details, deactivate the account or have
 * it deleted. Each handler receives the account from signedInRoute, changes it in memory and
 * stores it with saveAccount before answering. A deletion request is first checked against the
 * document store for awards still to be received. It removes no data here: the reason and time go
 * into the account's profile and the account is disabled, just as deactivation does.
 */
#include "sandbox_ekyc.h"
#include "sandbox_request_body.h"

#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_http.h"

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using AccountJ = nlohmann::ordered_json;

// Both pointers refer to string literals, so the struct can be copied and returned freely.
struct DeletionRefusal
{
    const char *id;
    const char *message;
};

// Scans the whole promotion_rewards collection and matches the owner by uid. Values are typed,
// such as {"stringValue": "received"}, and the lambda unwraps them. An absent field reads as empty
// text, so an award without a status counts as not received and blocks the deletion.
bool accountHasUnreceivedReward(const SandboxContext &context, const SandboxAccount &account)
{
    for (const StoredDocument &reward :
         listCollection(context, QStringLiteral("promotion_rewards"))) {
        const AccountJ &fields = reward.fields;
        const auto text = [&fields](const char *key) {
            const auto it = fields.find(key);
            return it != fields.end() && it->is_object() ? it->value("stringValue", "")
                                                         : std::string();
        };
        if (text("uid") == account.uid.toStdString() && text("status") != "received")
            return true;
    }
    return false;
}

/// What stands in the way of deleting the account. Money, stocks and orders join these checks
/// when the sandbox keeps them.
std::optional<DeletionRefusal> accountDeletionRefusal(const SandboxContext &context,
                                                      const SandboxAccount &account)
{
    if (accountHasUnreceivedReward(context, account))
        return DeletionRefusal{
            "reward_is_not_received",
            "Bạn còn phần thưởng chưa nhận. Vui lòng nhận thưởng trước khi xóa tài khoản."};
    return std::nullopt;
}

// The status is repeated in the body, so it must be the same number as the HTTP status.
HttpResponse accountAnswer(int httpStatus, const AccountJ &data, const std::string &message)
{
    return HttpResponse::json(
        httpStatus, AccountJ{{"status", httpStatus}, {"data", data}, {"message", message}});
}

HttpResponse accountDeactivate(SandboxContext &context, const HttpRequest &,
                               SandboxAccount &account)
{
    // A deactivated account signs in no more; its tokens are refused from now on.
    account.disabled = true;
    context.saveAccount(account);
    return accountAnswer(200, nullptr, "OK");
}

HttpResponse accountDeletionRequest(SandboxContext &context, const HttpRequest &request,
                                    SandboxAccount &account)
{
    const AccountJ body = RequestBody(request).json();
    const auto reason = body.is_object() ? body.find("reason") : body.end();
    // A body that is not an object was turned into end() above, so it is refused here too, as is a
    // reason made only of spaces.
    if (reason == body.end() || !reason->is_string() ||
        QString::fromStdString(reason->get<std::string>()).trimmed().isEmpty())
        return accountAnswer(400, "Vui lòng cho biết lý do xóa tài khoản",
                             "Vui lòng cho biết lý do xóa tài khoản");
    if (const auto refusal = accountDeletionRefusal(context, account))
        return accountAnswer(400, AccountJ{{"ID", refusal->id}, {"message", refusal->message}},
                             refusal->message);
    // Written only after the refusal check, so a refused request leaves the account unchanged. The
    // request and the disabled flag are stored by the same save.
    account.profile["deletion_request"] =
        AccountJ{{"reason", reason->get<std::string>()},
                 {"requested_at", isoFromMs(context.nowMs()).toStdString()}};
    account.disabled = true;
    context.saveAccount(account);
    return accountAnswer(200, nullptr, "OK");
}

/// The back office gets the request as sent; the user's token says one is waiting.
HttpResponse accountUpdateRequest(SandboxContext &context, const HttpRequest &request,
                                  SandboxAccount &account)
{
    const AccountJ body = RequestBody(request).json();
    static const char *const texts[] = {"full_name",       "phone",         "email",
                                        "address_contact", "province_name", "district_name",
                                        "ward_name",       "front_image",   "back_image"};
    static const char *const numbers[] = {"province_id", "district_id", "ward_id"};
    if (!body.is_object())
        return accountAnswer(400, nullptr, "Yêu cầu không hợp lệ");
    for (const char *key : texts)
        if (!body.contains(key) || !body[key].is_string())
            return accountAnswer(400, nullptr, std::string("Thiếu thông tin: ") + key);
    // Ids must be JSON integers: 79 passes, while 79.0 and "79" are refused.
    for (const char *key : numbers)
        if (!body.contains(key) || !body[key].is_number_integer())
            return accountAnswer(400, nullptr, std::string("Thiếu thông tin: ") + key);
    // Keeps the body as sent, with any further keys. The time is set after the copy, so it
    // replaces a requested_at sent by the client. A newer request overwrites the earlier one.
    AccountJ stored = body;
    stored["requested_at"] = isoFromMs(context.nowMs()).toStdString();
    account.profile["update_info_request"] = stored;
    // Setting a key throws on a JSON value that is neither null nor an object, so claims are made
    // an object first. Claims already in an object are kept.
    if (!account.claims.is_object())
        account.claims = AccountJ::object();
    account.claims["is_send_update_info_request"] = true;
    context.saveAccount(account);
    return accountAnswer(200, nullptr, "OK");
}

} // namespace

void addEkycAccountRoutes(SandboxRouteTable &table)
{
    table.add("POST", QStringLiteral("/api/ekyc/users/account-update-request"),
              signedInRoute(accountUpdateRequest));
    table.add("POST", QStringLiteral("/api/ekyc/users/account/deactivate"),
              signedInRoute(accountDeactivate));
    table.add("POST", QStringLiteral("/api/ekyc/users/account-deletion-request"),
              signedInRoute(accountDeletionRequest));
}

} // namespace tovra::sandbox
