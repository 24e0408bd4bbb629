#include "sandbox_order_rules.h"

#include "sandbox_context.h"
#include "sandbox_jwt.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

qint64 roundHalfAway(double value)
{
    return qint64(std::round(value));
}

// The key the app confirmed: its body before the token was put in. The balances are filled
// in after the confirmation, so the key may be over the body without them.
bool uniqueKeyMatches(const Json &body, const QString &uniqueKey)
{
    Json confirmed = body;
    confirmed["otp_token"] = nullptr;
    if (sha256Hex(QByteArray::fromStdString(confirmed.dump())) == uniqueKey)
        return true;
    confirmed["cash_balance"] = nullptr;
    confirmed["stock_balance"] = nullptr;
    return sha256Hex(QByteArray::fromStdString(confirmed.dump())) == uniqueKey;
}

bool tokenUsedBefore(const SandboxContext &context, const QString &uid, const QString &hash)
{
    auto row = context.store.prepare("SELECT 1 FROM order_tokens WHERE hash = ? AND uid = ?");
    row.bind(1, hash).bind(2, uid);
    return row.step();
}

} // namespace

OrderCosts orderCosts(bool buy, double quantity, qint64 price)
{
    OrderCosts costs;
    costs.notional = roundHalfAway(quantity * double(price));
    costs.fee = roundHalfAway(double(costs.notional) * 0.0025);
    costs.tax = buy ? 0 : roundHalfAway(double(costs.notional) * 0.001);
    costs.total = buy ? costs.notional + costs.fee : costs.notional - costs.fee - costs.tax;
    return costs;
}

bool orderTokenAccepted(SandboxContext &context, const QString &uid, const Json &body)
{
    const auto token = body.find("otp_token");
    if (token == body.end() || !token->is_string())
        return false;
    const QByteArray text = QByteArray::fromStdString(token->get<std::string>());
    const auto claims = verifyJwt(text, context.jwtKey);
    if (!claims || !claims->contains("exp") || !(*claims)["exp"].is_number_integer() ||
        (*claims)["exp"].get<qint64>() <= context.nowMs() / 1000 ||
        claims->value("sub", "") != uid.toStdString())
        return false;
    const std::string audience = claims->value("aud", "");
    if (audience == "sandbox-transaction")
        return true;
    if (audience != "sandbox-confirmation")
        return false;
    const QString hash = sha256Hex(text);
    if (tokenUsedBefore(context, uid, hash))
        return true;
    if (!uniqueKeyMatches(body, QString::fromStdString(claims->value("unique_key", ""))))
        return false;
    context.store.prepare("INSERT OR IGNORE INTO order_tokens(hash, uid) VALUES(?, ?)")
        .bind(1, hash)
        .bind(2, uid)
        .run();
    return true;
}

} // namespace tovra::sandbox
