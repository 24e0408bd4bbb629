#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace tovra::sandbox {

class SandboxBooksSource;

class SandboxContext;

// A user's savings as one JSON state: {"flexi": account or null, "contracts": [...],
// "transactions": [...] newest first}. Times are milliseconds of the sandbox clock.
namespace savings_store {

using Json = nlohmann::ordered_json;

/// The user's state with interest and maturities settled up to now; seeded from
/// fixtures/savings.json the first time (and again after the sandbox went back to its seed).
[[nodiscard]] Json load(SandboxContext &context, const QString &uid);
void save(SandboxContext &context, const QString &uid, const Json &state);

/// Every user's state as last stored (none settled, those of an earlier seed left out), for the
/// reconciliation.
[[nodiscard]] std::vector<std::pair<QString, Json>> storedStates(SandboxContext &context);

/// A plan of fixtures/home.json ("1D" or "2M"); null when missing.
[[nodiscard]] Json plan(const SandboxContext &context, const char *code);
/// The yearly rate text of a plan as a percentage.
[[nodiscard]] double ratePercent(const Json &plan, const char *key);
/// The backend's net interest: gross truncated, less 5 % tax truncated.
[[nodiscard]] qint64 netInterest(double ratePercent, double days, qint64 amount);

/// The flexible plan counts the account's free cash while it is on and nothing while it is off:
/// run after every movement of the cash so that the answer follows the money.
void followCash(SandboxContext &context, const QString &uid, Json &state);

/// Appends a transaction (newest first) and returns it.
Json &addTransaction(SandboxContext &context, Json &state, Json transaction);

// The answers' shapes.
[[nodiscard]] Json flexiJson(const Json &state, int transactionLimit);
[[nodiscard]] Json contractJson(const Json &contract);
[[nodiscard]] Json flexiTransactionJson(const Json &transaction, const QString &uid);
[[nodiscard]] Json fixedTransactionJson(const Json &transaction, const QString &uid);

} // namespace savings_store

/// What the savings keep against the ledger, for the reconciliation.
[[nodiscard]] const SandboxBooksSource &savingsBooksSource();

} // namespace tovra::sandbox
