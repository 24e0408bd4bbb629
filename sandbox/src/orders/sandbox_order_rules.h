#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace tovra::sandbox {

class SandboxContext;
struct SandboxAccount;

/// The fee every trade pays, a fraction of its notional value.
inline constexpr double kTransactionFeeRate = 0.0025;
/// The tax a sale pays on top of the fee.
inline constexpr double kSellTaxRate = 0.001;
/// The contest's fee of a buy: the transaction fee less the tax.
inline constexpr double kContestBuyFeeRate = kTransactionFeeRate - kSellTaxRate;

/// Buy: the fee. Sell: the fee and the tax. Rounded to whole đồng, halves away from 0.
struct OrderCosts
{
    qint64 notional = 0;
    qint64 fee = 0;
    qint64 tax = 0;
    /// What a buy pays or a sale brings.
    qint64 total = 0;
};
/// 2^63, exact as a double: every double below it converts to qint64 without overflow.
inline constexpr double kWholeNumberLimit = 0x1p63;

/// None when an amount does not fit in whole đồng (a quantity or price too large, or negative).
[[nodiscard]] std::optional<OrderCosts> orderCosts(bool buy, double quantity, qint64 price);

/// One whole fill of an order, as its "transactions" list keeps it.
struct OrderFill
{
    std::string id;
    std::string userId;
    std::string orderId;
    nlohmann::ordered_json orderType;
    nlohmann::ordered_json side;
    nlohmann::ordered_json symbol;
    qint64 price = 0;
    double quantity = 0;
    bool buy = true;
    OrderCosts costs;
    /// Created, updated and settled at once.
    std::string at;
};
[[nodiscard]] nlohmann::ordered_json fillRecord(const OrderFill &fill);

/// A JSON number as a whole number; none for a fraction or one outside the integer range.
[[nodiscard]] std::optional<qint64> wholeNumber(const nlohmann::ordered_json &value);

/// Whether an e-mail confirmation (its verified claims) was given in the account's current
/// sessions: a password change or reset since ends it, as it ends those sessions.
[[nodiscard]] bool confirmationOfCurrentSessions(const nlohmann::ordered_json &claims,
                                                 const SandboxAccount &account);

/// Checks the order's "otp_token": the e-mail confirmation token bound to this order's key (the
/// SHA-256 of its body with "otp_token" null, as confirmed) or, once a confirmation token has
/// confirmed an accepted order, that same token again until it expires; or a Smart OTP
/// transaction token. Tokens are the user's, signed by the sandbox and not expired. Nothing is
/// written: a refused order leaves its token as it was.
[[nodiscard]] bool orderTokenAccepted(SandboxContext &context, const QString &uid,
                                      const nlohmann::ordered_json &body);

/// Records that the order's e-mail confirmation confirmed an accepted order, so that it serves
/// the user's later orders; called in the unit of work that stores the order.
void orderRecordToken(SandboxContext &context, const QString &uid,
                      const nlohmann::ordered_json &body);

} // namespace tovra::sandbox
