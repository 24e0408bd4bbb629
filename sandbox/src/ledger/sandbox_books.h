#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace tovra::sandbox {

class SandboxContext;
struct HttpRequest;
struct HttpResponse;

/// What an area keeps against the ledger, as the reconciliation reads it. Each answer is empty
/// unless the area keeps such a thing.
class SandboxBooksSource
{
public:
    struct Held
    {
        qint64 cash = 0;
        std::map<QString, double> shares;
    };
    virtual ~SandboxBooksSource() = default;
    /// What its resting orders hold back, by ledger account (a uid, a contest account).
    [[nodiscard]] virtual std::map<QString, Held> heldByLedgerKey(SandboxContext &context) const;
    /// Its records that move cash as (kind, uid, record): "deposit", "withdraw", "dividend".
    [[nodiscard]] virtual std::vector<std::tuple<QString, QString, nlohmann::ordered_json>>
    bookedRecords(SandboxContext &context) const;
    /// Each user's savings state, by uid.
    [[nodiscard]] virtual std::vector<std::pair<QString, nlohmann::ordered_json>>
    savingsStates(SandboxContext &context) const;
};

/// Reads `source` after those added before it; the composition adds each area's source once,
/// before any server starts. `source` outlives every server.
void addBooksSource(const SandboxBooksSource &source);

/// Checks that the books add up: every account's cash is what its log adds up to; what an
/// account holds back is what its resting orders and pending withdrawals hold; every deposit,
/// withdrawal and rights registration the sandbox made has its one ledger entry exactly when it
/// is done; the cash that went into savings is what the savings recorded, and every contract
/// holds what its movements left in it; money moved between a user's accounts left one and
/// reached the other. One readable line per fault; none when everything reconciles. The
/// sandbox runs it at start as its self-test.
[[nodiscard]] std::vector<QString> reconcileBooks(SandboxContext &context);

/// "/__sandbox/books": GET answers {"faults": [...]} of `reconcileBooks`.
[[nodiscard]] HttpResponse handleBooksControl(SandboxContext &context, const HttpRequest &request);

} // namespace tovra::sandbox
