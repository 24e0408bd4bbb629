/*
 * Holds the arithmetic and token checks that order handling relies on. Costs are worked out from
 * quantity and price, with none returned as soon as an amount leaves the range of qint64, and a
 * fill's costs are then copied into its JSON record. A token passes through its signature, expiry,
 * user and audience before any check tied to the order body. Accepting a token only reads the
 * store; recording it is a separate step, taken once the order itself is accepted.
 */
#include "sandbox_order_rules.h"

#include "sandbox_context.h"
#include "sandbox_jwt.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Halves go away from 0, so 2.5 gives 3. The range is tested before the cast, since converting a
// double outside the range of qint64 is undefined behaviour; NaN and infinity give none as well.
std::optional<qint64> roundHalfAway(double value)
{
    const double rounded = std::round(value);
    if (!std::isfinite(rounded) || rounded < 0 || rounded >= kWholeNumberLimit)
        return std::nullopt;
    return qint64(rounded);
}

// The key the app confirmed: its body before the token was put in. The balances are filled
// in after the confirmation, so the key may be over the body without them.
bool uniqueKeyMatches(const Json &body, const QString &uniqueKey)
{
    // ordered_json keeps the fields in the order they arrived, and assigning to a field already
    // there keeps its place. The dump therefore repeats the confirmed body's order, on which the
    // hash depends.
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

// For 100 shares at 25,000 the notional is 2,500,000 and the fee 6,250. A buy totals 2,506,250; a
// sale also pays 2,500 in tax and brings 2,491,250.
std::optional<OrderCosts> orderCosts(bool buy, double quantity, qint64 price)
{
    const auto notional = roundHalfAway(quantity * double(price));
    // The price needs its own test: a negative quantity times a negative price is a positive
    // notional, which the rounding would let through.
    if (!notional || price < 0)
        return std::nullopt;
    const auto fee = roundHalfAway(double(*notional) * kTransactionFeeRate);
    const auto tax =
        buy ? std::optional<qint64>(0) : roundHalfAway(double(*notional) * kSellTaxRate);
    if (!fee || !tax)
        return std::nullopt;
    OrderCosts costs{*notional, *fee, *tax, 0};
    // Fee plus tax is a small fraction of a notional that already fits, so that inner sum cannot
    // overflow; adding the fee to a notional near the limit can.
    if (buy ? __builtin_add_overflow(costs.notional, costs.fee, &costs.total)
            : __builtin_sub_overflow(costs.notional, costs.fee + costs.tax, &costs.total))
        return std::nullopt;
    return costs;
}

Json fillRecord(const OrderFill &fill)
{
    return Json{{"id", fill.id},
                {"user_id", fill.userId},
                {"order_id", fill.orderId},
                {"order_type", fill.orderType},
                {"order_buy_sell", fill.side},
                {"stock_symbol", fill.symbol},
                {"execution_price", fill.price},
                {"quantity", fill.quantity},
                {"total_quantity", fill.quantity},
                {"matched_quantity", fill.quantity},
                {"notional_value", fill.costs.notional},
                {"transaction_fee", fill.costs.fee},
                {"tax_fee", fill.costs.tax},
                {"fee_ratio", kTransactionFeeRate},
                {"tax_ratio", fill.buy ? 0.0 : kSellTaxRate},
                {"total_value", fill.costs.total},
                {"average_value", double(fill.price)},
                {"status", "Filled"},
                {"description", ""},
                {"created_at", fill.at},
                {"updated_at", fill.at},
                {"settled_at", fill.at}};
}

std::optional<qint64> wholeNumber(const Json &value)
{
    // is_number_integer() also holds for unsigned values, so those above INT64_MAX are turned away
    // before get<qint64>() could wrap them to a negative number.
    if (value.is_number_integer())
        return value.is_number_unsigned() && value.get<quint64>() > quint64(INT64_MAX)
                   ? std::nullopt
                   : std::optional<qint64>(value.get<qint64>());
    if (!value.is_number_float())
        return std::nullopt;
    const double number = value.get<double>();
    // 5.0 passes as 5 and 5.5 gives none. The lower bound itself is allowed because -2^63 fits in
    // qint64, while 2^63 does not.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -kWholeNumberLimit ||
        number >= kWholeNumberLimit)
        return std::nullopt;
    return qint64(number);
}

bool confirmationOfCurrentSessions(const Json &claims, const SandboxAccount &account)
{
    // Issued within the second of a change, a confirmation is told apart by the generation.
    const auto issued = claims.find("iat");
    if (issued != claims.end() && issued->is_number_integer() &&
        issued->get<qint64>() < account.validSinceS)
        return false;
    const auto generation = claims.find("token_generation");
    // A confirmation without an integer generation counts as generation 0, so it matches only an
    // account whose generation is still 0.
    const qint64 given = generation != claims.end() && generation->is_number_integer()
                             ? generation->get<qint64>()
                             : 0;
    return given == account.tokenGeneration;
}

bool orderTokenAccepted(SandboxContext &context, const QString &uid, const Json &body)
{
    const auto token = body.find("otp_token");
    if (token == body.end() || !token->is_string())
        return false;
    const QByteArray text = QByteArray::fromStdString(token->get<std::string>());
    const auto claims = verifyJwt(text, context.jwtKey);
    // A token whose "exp" equals the current second has already expired.
    if (!claims || !claims->contains("exp") || !(*claims)["exp"].is_number_integer() ||
        (*claims)["exp"].get<qint64>() <= context.nowMs() / 1000 ||
        claims->value("sub", "") != uid.toStdString())
        return false;
    const std::string audience = claims->value("aud", "");
    // Returns before the session and body checks, which apply to e-mail confirmations alone.
    if (audience == "sandbox-transaction")
        return true;
    if (audience != "sandbox-confirmation")
        return false;
    const auto account = context.accountByUid(uid);
    if (!account || !confirmationOfCurrentSessions(*claims, *account))
        return false;
    // This must come before the key comparison: a later order has a different body, so its hash
    // cannot match the key the token was confirmed for.
    if (tokenUsedBefore(context, uid, sha256Hex(text)))
        return true;
    return uniqueKeyMatches(body, QString::fromStdString(claims->value("unique_key", "")));
}

void orderRecordToken(SandboxContext &context, const QString &uid, const Json &body)
{
    const auto token = body.find("otp_token");
    if (token == body.end() || !token->is_string())
        return;
    const QByteArray text = QByteArray::fromStdString(token->get<std::string>());
    const auto claims = verifyJwt(text, context.jwtKey);
    if (!claims || claims->value("aud", "") != "sandbox-confirmation")
        return;
    // A token that serves several orders is recorded by the first one, and the later inserts are
    // ignored.
    context.store.prepare("INSERT OR IGNORE INTO order_tokens(hash, uid) VALUES(?, ?)")
        .bind(1, sha256Hex(text))
        .bind(2, uid)
        .run();
}

} // namespace tovra::sandbox
