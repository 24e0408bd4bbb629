#pragma once

#include "core/registry/per_request.h"
#include "features/mox/data/mox_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace tovra::buysell {
struct Order;
}
namespace tovra::market {
struct HoldingStock;
struct Portfolio;
} // namespace tovra::market
namespace tovra::portfolio {
struct BalanceOverview;
}

namespace tovra::mox {

/// The contest's only backend client, over `ApiManagerV2` and the backend address it is given.
/// Backend and network failures reach the caller as the client's exceptions; a list answer
/// skips (and records) a bad item and goes on. Virtual so that tests can stand in for it.
class MoxService
{
public:
    /// `baseUrl` ends with "/".
    explicit MoxService(QString baseUrl);
    virtual ~MoxService() = default;

    /// GET "community/mx-leaderboard/event-config"; an unreadable answer fails.
    [[nodiscard]] virtual QCoro::Task<MoxConfigData> fetchMoxConfig();
    /// GET "community/mx-leaderboard".
    [[nodiscard]] virtual QCoro::Task<MoxLeaderboardResponse> getLeaderboard();
    /// GET "community/mx-leaderboard/" + uid; a null answer is a contestant of defaults.
    [[nodiscard]] virtual QCoro::Task<MoxContestant> getContestant(QString uid);
    /// Ten at most, after `lastId` when given.
    [[nodiscard]] virtual QCoro::Task<QList<MoxFollowee>>
    getFollowees(QString uid, std::optional<QString> lastId = std::nullopt);
    /// The contest account's cash; no "account_no" when the user has no contest account.
    [[nodiscard]] virtual QCoro::Task<portfolio::BalanceOverview> getBalance();
    /// The signed-in user's contest holdings, or another contestant's.
    [[nodiscard]] virtual QCoro::Task<market::Portfolio>
    getPortfolio(std::optional<QString> uid = std::nullopt);
    /// Ten contest orders, after the order with `eventOrderId` when given; an empty page at the
    /// end.
    [[nodiscard]] virtual QCoro::Task<QList<buysell::Order>>
    getOrderHistory(std::optional<qint64> eventOrderId = std::nullopt,
                    std::optional<QString> uid = std::nullopt);
    [[nodiscard]] virtual QCoro::Task<QList<buysell::Order>> getLatestPendingLoOrders();
    /// Opens the contest account with a first transfer of `amount` đồng. Needs the community
    /// user's information (its full name goes with the request).
    [[nodiscard]] virtual QCoro::Task<> registerMox(qint64 amount);
    /// `requestId` is the user's confirmation, sent as "Idempotency-Key" on every retry of it.
    [[nodiscard]] virtual QCoro::Task<> transferBalance(qint64 amount, QString requestId);
    /// Closes the contest account; each holding goes with its symbol and current price.
    [[nodiscard]] virtual QCoro::Task<> cancel(QList<market::HoldingStock> holdings);

private:
    QString m_baseUrl;
};

PerRequest registryKind(const MoxService *);

} // namespace tovra::mox
