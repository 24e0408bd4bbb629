#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct SandboxAccount;

/// A user's VIP membership; times in milliseconds of the sandbox clock.
struct PremiumMembership
{
    qint64 planId = 0;
    qint64 startedMs = 0;
    /// The end of the paid month: the membership is renewed then.
    qint64 extendMs = 0;
    /// Whether it is renewed at its end (else it runs out).
    bool recurringBilling = false;
};

// Memberships live in the store's table "premium_memberships", one row per uid; the plans are
// fixtures/premium.json. Everything runs on the server thread.
namespace premium_store {

/// Creates the table when the store has none.
void start(SandboxContext &context);
/// Drops every membership (after the sandbox went back to its seed).
void clear(SandboxContext &context);

[[nodiscard]] std::optional<PremiumMembership> membership(const SandboxContext &context,
                                                          const QString &uid);
void save(SandboxContext &context, const QString &uid, const PremiumMembership &membership);

/// The plans as the backend lists them.
[[nodiscard]] nlohmann::ordered_json plans(const SandboxContext &context);
/// The plan of that id in `plans`, or nullptr.
[[nodiscard]] const nlohmann::ordered_json *planById(const nlohmann::ordered_json &plans,
                                                     qint64 id);

/// The same day of the next month in Vietnam, at the same time (the month's last day when the
/// next month is shorter).
[[nodiscard]] qint64 monthAfter(qint64 ms);

/// A membership whose month has ended and that renews is billed for one more month from the
/// free cash; without enough cash it stops renewing. Either way the user gets an in-app
/// notification whose payload "type" is "renew-premium". Nothing happens before the month ends.
void settleRenewal(SandboxContext &context, const QString &uid);

/// "recurring_billing" and "extend_time" (ISO-8601 UTC text) of the account's membership, once
/// a due renewal is settled; nothing for an account that never subscribed.
void addTokenClaims(SandboxContext &context, const SandboxAccount &account,
                    nlohmann::ordered_json &claims);

} // namespace premium_store

/// The VIP plans and the subscription to one, billed from the ledger.
void addPremiumRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
