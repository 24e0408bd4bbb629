#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace tovra::sandbox {

class SandboxContext;
struct HttpRequest;
struct HttpResponse;

/// One holding; quantities may be fractional. Prices in whole đồng.
struct LedgerHolding
{
    QString symbol;
    double quantity = 0;
    double averagePrice = 0;
    /// Held back by resting sell orders; never more than `quantity`.
    double reservedQuantity = 0;

    [[nodiscard]] double freeQuantity() const { return quantity - reservedQuantity; }
};

/// One movement of cash: "deposit", "buy", "sell", … with a readable description.
struct LedgerCashEntry
{
    qint64 timeMs = 0;
    qint64 amount = 0;
    QString kind;
    QString description;
    /// The record it belongs to ("deposit:1001", "rights:…"), for the reconciliation; may be empty.
    QString ref = {};
};

struct LedgerAccount
{
    qint64 cash = 0;
    /// Held back by resting buy orders; never more than `cash`.
    qint64 reservedCash = 0;
    std::vector<LedgerHolding> holdings;
    /// Oldest first.
    std::vector<LedgerCashEntry> cashLog;

    [[nodiscard]] qint64 freeCash() const { return cash - reservedCash; }
    [[nodiscard]] const LedgerHolding *holding(const QString &symbol) const;
};

/// Cash and holdings per uid, kept in the sandbox store so that they survive a restart. Seeded
/// from fixtures/ledger.json; a user without a seed starts with nothing. Every operation is one
/// write of the user's row, so callers run it inside their unit of work; the refusing ones
/// (short cash, a negative amount, a sum beyond 64 bits) change nothing and answer false. Runs on
/// the server thread.
class SandboxLedger
{
public:
    explicit SandboxLedger(SandboxContext &context);

    /// Creates the table and seeds it when the store has no ledger yet.
    void start();
    /// Drops every account and seeds again (after the sandbox went back to its seed).
    void reseed();

    [[nodiscard]] LedgerAccount account(const QString &uid) const;
    /// Every account by its key (a uid, a contest account), for the reconciliation.
    [[nodiscard]] std::vector<std::pair<QString, LedgerAccount>> allAccounts() const;

    /// Holds back cash for a resting buy; false when the free cash is short.
    bool reserveCash(const QString &uid, qint64 amount);
    void releaseCash(const QString &uid, qint64 amount);
    /// Holds back shares for a resting sell; false when the free quantity is short.
    bool reserveShares(const QString &uid, const QString &symbol, double quantity);
    void releaseShares(const QString &uid, const QString &symbol, double quantity);

    /// Pays `cost` (notional and fee) for `quantity` at `price`, first from `reservedCash` held
    /// for it; false when the cash is short or the cost negative.
    bool applyBuy(const QString &uid, const QString &symbol, double quantity, qint64 price,
                  qint64 cost, qint64 reservedCash, const QString &description);
    /// Takes `quantity` (first from `reservedQuantity`) and credits `proceeds` (notional less
    /// fee and tax); false when the holding is short or the proceeds negative.
    bool applySell(const QString &uid, const QString &symbol, double quantity,
                   double reservedQuantity, qint64 proceeds, const QString &description);
    /// Credits money coming in; false when the amount is negative or the cash would not fit.
    bool deposit(const QString &uid, qint64 amount, const QString &description,
                 const QString &ref = {});
    /// Takes `amount` (a fee, a subscription) from the free cash under `kind`; false when the
    /// free cash is short or the amount negative.
    bool charge(const QString &uid, qint64 amount, const QString &kind, const QString &description,
                const QString &ref = {});
    /// Pays out a withdrawal from the cash held back for it ("withdraw" in the log); false when
    /// less than `amount` is held.
    bool payOut(const QString &uid, qint64 amount, const QString &description, const QString &ref);
    /// Moves free cash from one account to another, logged under `kind` on both; false when
    /// the free cash of `from` is short or the amount negative.
    bool moveCash(const QString &from, const QString &to, qint64 amount, const QString &kind,
                  const QString &description);
    /// Moves all free cash and every share of `from` into `to` (shares join at their average
    /// price), leaving `from` empty; release what resting orders hold first. False when the
    /// cash of `to` would not fit.
    bool moveAll(const QString &from, const QString &to, const QString &kind,
                 const QString &description);
    /// Moves cash into (negative `amount`) or out of (positive) savings; false when the free
    /// cash is short or the cash would not fit.
    bool moveSavingsCash(const QString &uid, qint64 amount, const QString &description);

private:
    void save(const QString &uid, const LedgerAccount &account);
    void seed();

    SandboxContext &m_context;
};

/// The account as the store keeps it and the test control shows it.
[[nodiscard]] nlohmann::ordered_json ledgerAccountJson(const LedgerAccount &account);

/// "/__sandbox/ledger": GET ?uid= reads a user's cash and holdings; POST {"uid" or "email",
/// "amount"} deposits money for the user.
[[nodiscard]] HttpResponse handleLedgerControl(SandboxContext &context, const HttpRequest &request);

} // namespace tovra::sandbox
