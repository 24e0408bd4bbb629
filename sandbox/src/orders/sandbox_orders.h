#pragma once

#include "sandbox_document_store.h"

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tovra::sandbox {

class SandboxBooksSource;

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// The ledger key of a user's contest account: its cash and shares live apart from the own
/// account's, so that own orders cannot spend them.
[[nodiscard]] QString contestLedgerKey(const QString &uid);

/// The order engine. An accepted order answers its id at once; its result document reaches
/// "users/{uid}/notification" after `kResultDelayMs`. Market orders fill at the simulator's
/// matched price, or end "Error" with "market_closed" outside the matching sessions; limit
/// orders rest ("Pending") with their cash or shares reserved until a tick's matched price
/// crosses them. Orders live in the sandbox store; all of it runs on the server thread.
class SandboxOrders
{
public:
    static constexpr int kResultDelayMs = 800;

    explicit SandboxOrders(SandboxContext &context);
    ~SandboxOrders();

    /// Whether `uid` may trade on the contest account now; contest orders are refused while it
    /// is not set.
    std::function<bool(SandboxContext &context, const QString &uid)> contestOpen;

    /// Creates the table; orders accepted before a restart and still waiting get their result.
    void start();
    /// Drops every order and seeds again (after the sandbox went back to its seed).
    void reseed();
    /// Fills the resting limit orders that the latest prices cross.
    void marketMoved();

    /// The refusal's message key, or the accepted order's id.
    struct Submission
    {
        std::optional<QString> refusal;
        QString orderId;
    };
    [[nodiscard]] Submission submit(const QString &uid, const nlohmann::ordered_json &body);
    /// The refusal's message key, or none when the order was cancelled.
    [[nodiscard]] std::optional<QString> cancel(const QString &uid, const QString &orderId);
    /// The order as the backend keeps it, none when it is not the user's.
    [[nodiscard]] std::optional<nlohmann::ordered_json> order(const QString &uid,
                                                              const QString &orderId) const;
    /// {"total", "items"} of one page, newest first; the query as the app sends it.
    [[nodiscard]] nlohmann::ordered_json list(const QString &uid, const HttpRequest &request) const;
    /// {"items"}: the user's contest orders, newest first, `take` at most, those older than the
    /// contest order `lastId` when given; filtered by type and status when they are not empty.
    [[nodiscard]] nlohmann::ordered_json eventOrders(const QString &uid,
                                                     std::optional<qint64> lastId, int take,
                                                     const QString &orderType,
                                                     const QString &status) const;
    /// Cancels the user's resting contest orders, releasing what they held (a stop).
    void cancelEventOrders(const QString &uid);

    /// What resting orders hold of one ledger account.
    struct Held
    {
        qint64 cash = 0;
        std::map<QString, double> shares;
    };
    /// By ledger account (a uid, a contest account), for the reconciliation.
    [[nodiscard]] std::map<QString, Held> heldByLedgerKey() const;

private:
    struct Stored
    {
        QString id;
        QString uid;
        nlohmann::ordered_json order;
        qint64 reservedCash = 0;
        double reservedQuantity = 0;
        /// Set at submission; later saves keep the stored one.
        QString uniqueKey;
    };

    [[nodiscard]] std::vector<Stored> ordersWhere(const char *sql, const QString &value) const;
    void save(const Stored &stored);
    void seed();
    /// Releases what the order holds and marks it cancelled; inside a transaction.
    void release(Stored &stored);
    /// Contest orders are numbered in the order they came, for paging.
    [[nodiscard]] qint64 nextEventOrderId() const;
    void scheduleResult(const QString &orderId);
    void settle(const QString &orderId);
    /// Fills the whole order at `price`; false when the ledger refuses (cash or shares gone).
    bool fill(Stored &stored, qint64 price);
    void finish(Stored &stored, const char *status, const QString &description);
    /// Writes the order's result document; listeners hear of it once the unit of work commits.
    void notify(const Stored &stored, const QString &status, const QString &description);
    /// Runs `work` as one transaction, then announces the result documents it wrote.
    void inTransaction(const std::function<void()> &work);

    SandboxContext &m_context;
    /// Owns the pending result timers, so that they die with the engine.
    QObject m_timers;
};

void addOrderRoutes(SandboxRouteTable &table);

/// What the resting orders keep against the ledger, for the reconciliation.
[[nodiscard]] const SandboxBooksSource &ordersBooksSource();

} // namespace tovra::sandbox
