/*
 * Answers the ledger's control requests: GET reads an account, POST deposits into one and returns
 * its new state. Both go through the running `SandboxLedger`.
 */
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_ledger.h"
#include "sandbox_request_body.h"

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

HttpResponse handleLedgerControl(SandboxContext &context, const HttpRequest &request)
{
    using Json = nlohmann::ordered_json;
    // Checked first, because the code below takes the ledger part for granted.
    if (!context.findPart<SandboxLedger>())
        return HttpResponse::json(404, Json{{"error", "the ledger is not running"}});
    if (request.method == "GET") {
        const QString uid = request.queryValue(QStringLiteral("uid"));
        return HttpResponse::json(200,
                                  ledgerAccountJson(context.part<SandboxLedger>().account(uid)));
    }
    if (request.method != "POST")
        return HttpResponse::json(400, Json{{"error", "GET or POST"}});
    const RequestBody body(request);
    QString uid = QString::fromStdString(body.text("uid"));
    // The uid wins when both are given; the email is looked up only without one.
    if (uid.isEmpty()) {
        const auto account = context.accountByEmail(QString::fromStdString(body.text("email")));
        if (account)
            uid = account->uid;
    }
    const std::optional<qint64> amount = body.optionalInteger("amount");
    // Zero is refused here although `deposit` would accept it. An unknown email also ends here, as
    // `uid` is still empty.
    if (uid.isEmpty() || !amount || *amount <= 0)
        return HttpResponse::json(400, Json{{"error", "a user and a positive whole amount"}});
    if (!context.part<SandboxLedger>().deposit(uid, *amount,
                                               QStringLiteral("Nạp tiền vào tài khoản")))
        return HttpResponse::json(400, Json{{"error", "the cash would not fit"}});
    // Reads the account again, so the answer shows the stored state including the new log entry.
    return HttpResponse::json(200, ledgerAccountJson(context.part<SandboxLedger>().account(uid)));
}

} // namespace tovra::sandbox
