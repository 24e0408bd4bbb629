#pragma once

#include <QObject>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tovra::sandbox {

class SandboxBooksSource;
class SandboxContext;
class SandboxRouteTable;

/// The money backend: bank accounts, deposit and withdrawal orders and corporate actions, kept
/// in the sandbox store as JSON records per user. A user's records are seeded from
/// fixtures/money.json the first time the user reaches a money route.
///
/// Deposits: an order waits for the transfer; the transfer "arrives" when a test control asks,
/// or `kTransferMs` after the order was created. It then credits the ledger and writes a
/// "banking" result document to the user's notification stream.
/// Withdrawals hold the amount back in the ledger until they are paid (after `kPayoutMs`, or by
/// the test control) or cancelled. Each runs in one unit of work with what it writes; a transfer
/// still pending at start is due again then (at once when its time has passed). Records the
/// sandbox created carry the reference of their ledger entry ("ledger_ref", never shown), so
/// that the books can be checked against them. Runs on the server thread.
class SandboxMoney
{
public:
    static constexpr int kTransferMs = 60000;
    static constexpr int kPayoutMs = 90000;
    static constexpr qint64 kMinimumAmount = 10000;
    /// The most a payment gateway carries in one transfer.
    static constexpr qint64 kMaximumDeposit = 100'000'000'000;

    explicit SandboxMoney(SandboxContext &context);
    ~SandboxMoney();

    /// Creates the table and sets the pending transfers due again.
    void start();
    void reseed();
    /// Seeds the user's records once.
    void ensureSeeded(const QString &uid, const QString &email);

    [[nodiscard]] nlohmann::ordered_json banks() const;
    [[nodiscard]] nlohmann::ordered_json accounts(const QString &uid) const;
    [[nodiscard]] std::optional<nlohmann::ordered_json> account(const QString &uid,
                                                                qint64 id) const;
    /// The refusal text, or none once created.
    [[nodiscard]] std::optional<QString> createAccount(const QString &uid,
                                                       const nlohmann::ordered_json &body);
    [[nodiscard]] bool deleteAccount(const QString &uid, qint64 id);

    /// The gateway's answer for a new order.
    /// `origin` ("http://host:port") stands for "{origin}" in the banks' logo addresses.
    [[nodiscard]] nlohmann::ordered_json createDeposit(const QString &uid, qint64 amount,
                                                       const QString &origin);
    [[nodiscard]] std::optional<nlohmann::ordered_json> order(const char *kind, const QString &uid,
                                                              qint64 id) const;
    /// {"total","items"}: newest first, filtered as the app asks.
    [[nodiscard]] nlohmann::ordered_json orders(const char *kind, const QString &uid, int page,
                                                int limit, const QString &status) const;
    /// False when the order is not the user's or no longer pending.
    [[nodiscard]] bool cancel(const char *kind, const QString &uid, qint64 id);
    /// Completes the transfer of a pending deposit; false when there is none to complete.
    bool completeDeposit(qint64 id);
    bool completeWithdrawal(qint64 id);
    /// The newest pending order of the kind for the user, or none.
    [[nodiscard]] std::optional<qint64> newestPending(const char *kind, const QString &uid) const;
    [[nodiscard]] bool hasCompletedDeposit(const QString &uid) const;

    /// The refusal text, or the new order.
    struct Created
    {
        std::optional<QString> refusal;
        nlohmann::ordered_json order;
    };
    /// `confirmation` names the e-mail confirmation it is made with: the same confirmation
    /// again answers the order it made.
    [[nodiscard]] Created createWithdrawal(const QString &uid, const nlohmann::ordered_json &body,
                                           const QString &confirmation);
    /// The order made with the confirmation, if any.
    [[nodiscard]] std::optional<nlohmann::ordered_json>
    withdrawalOf(const QString &uid, const QString &confirmation) const;
    /// Every record the sandbox made that the ledger must show, as (kind, uid, record), for the
    /// reconciliation.
    [[nodiscard]] std::vector<std::tuple<QString, QString, nlohmann::ordered_json>>
    bookedRecords() const;

    [[nodiscard]] nlohmann::ordered_json dividends(const QString &uid) const;
    [[nodiscard]] Created registerRights(const QString &uid, const nlohmann::ordered_json &body);

private:
    [[nodiscard]] QString storageAddress(const std::string &pattern, const QString &origin) const;
    [[nodiscard]] std::optional<nlohmann::ordered_json>
    record(const char *table, const QString &uid, const QString &id) const;
    void save(const char *table, const QString &uid, const QString &id,
              const nlohmann::ordered_json &record);
    qint64 nextId(const char *table);
    void notify(const QString &uid, qint64 id, const char *type, const char *status);
    /// Completes the transfer at its due time, at once when that has passed.
    void schedule(const char *kind, qint64 id, qint64 dueMs);

    SandboxContext &m_context;
    /// Parent of the transfer timers; they die with it.
    QObject m_timers;
};

/// What the deposits, withdrawals and dividends keep against the ledger, for the reconciliation.
[[nodiscard]] const SandboxBooksSource &moneyBooksSource();

/// Bank accounts, deposits through the gateway stand-in, withdrawals and dividends.
void addMoneyRoutes(SandboxRouteTable &table);
/// "/__sandbox/money": completes a pending transfer; ahead of the other controls.
void addMoneyControlRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
