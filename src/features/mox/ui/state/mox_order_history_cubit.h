#pragma once

#include "core/registry/per_request.h"
#include "features/buysell/data/model/order_record.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <memory>
#include <variant>

namespace tovra::mox {

class MoxService;

struct MoxOrderHistoryLoading
{
    bool operator==(const MoxOrderHistoryLoading &) const = default;
};
struct MoxOrderHistorySuccess
{
    /// Earlier pages first, each in the order received.
    QList<buysell::Order> orders;
    bool hasMore = false;

    bool operator==(const MoxOrderHistorySuccess &) const = default;
};
/// The first page failed.
struct MoxOrderHistoryFailure
{
    bool operator==(const MoxOrderHistoryFailure &) const = default;
};
using MoxOrderHistoryState =
    std::variant<MoxOrderHistoryLoading, MoxOrderHistorySuccess, MoxOrderHistoryFailure>;

/// The contest order history of the application, page by page.
class MoxOrderHistoryCubit final : public QObject
{
    Q_OBJECT

public:
    explicit MoxOrderHistoryCubit(std::unique_ptr<MoxService> service, QObject *parent = nullptr);
    ~MoxOrderHistoryCubit() override;

    [[nodiscard]] const MoxOrderHistoryState &state() const { return m_state; }

    /// The first page, without a loading state first.
    [[nodiscard]] QCoro::Task<> getData();
    /// The next page; after a failed first page, the first page again.
    [[nodiscard]] QCoro::Task<> loadMore();
    /// Replaces the loaded order with the same id, if any.
    void updateOrder(const buysell::Order &order);
    /// "didChangePortfolios" reloads the first page; "did_update_order_detail" with an order
    /// replaces it.
    void subscribeNotiCenter();
    void unsubscribeNotiCenter();
    /// Back to loading; the holder stays usable.
    void dispose();

Q_SIGNALS:
    void stateChanged();

private:
    void emitState(MoxOrderHistoryState state);

    std::unique_ptr<MoxService> m_service;
    MoxOrderHistoryState m_state;
};

PerRequest registryKind(const MoxOrderHistoryCubit *);

} // namespace tovra::mox
