/*
 * Stands in for the order backend and keeps its state in public fields that a test sets before a
 * call and reads after it. One held order is both the detail answer and the pattern for the list
 * rows. Each list, detail or cancel call is noted first and may then throw, so refused calls are
 * recorded too.
 */
#pragma once

#include "features/buysell/data/model/order_record.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "support/recording_navigation.h"

#include <QStringList>

#include <stdexcept>

namespace tovra::buysell {

/// The order book over a held order; counts what was asked of it.
class FakeOrderBook final : public BuySellRepository
{
public:
    QCoro::Task<OrderSubmission> submitOrder(StockOrder order, QString) override
    {
        co_return OrderSubmission{BaseResponse<QString>(std::nullopt, -1), order};
    }
    QCoro::Task<UserOrdersResponse> getUserOrders(std::optional<OrderStatus> status, int page,
                                                  UserOrdersFilter filter) override
    {
        pages.append(page);
        queries.append({status, filter});
        // The call was just appended, so the size is its number counted from 1, whatever page it
        // asks for. Calls after the failing one succeed again, which lets a retry work.
        if (pages.size() == failAtCall)
            throw std::runtime_error("list down");
        const UserOrdersResponse answer = pageAnswer(page);
        co_return answer;
    }
    QCoro::Task<Order> getOrderDetail(QString id) override
    {
        detailIds.append(id);
        if (failDetail)
            throw std::runtime_error("detail down");
        const Order held = order;
        co_return held;
    }
    QCoro::Task<> cancelUserOrders(QString id) override
    {
        cancelIds.append(id);
        // Stays -1 when no navigation was set, which tells "not measured" from 0 open overlays.
        openLoadingsAtCancel = navigation ? navigation->openLoadings() : -1;
        if (failCancel)
            throw std::runtime_error("cancel refused");
        co_return;
    }

    /// Page n of `total` orders named "o1", "o2", ….
    [[nodiscard]] UserOrdersResponse pageAnswer(int page) const
    {
        UserOrdersResponse answer{total, {}};
        // With 25 orders, page 2 gives o11 to o20 and page 3 gives o21 to o25; a page past the end
        // has no items but still reports the total.
        for (qint64 n = (page - 1) * 10 + 1; n <= qMin<qint64>(total, page * 10); ++n) {
            Order row = order;
            row.id = QStringLiteral("o%1").arg(n);
            answer.items.append(row);
        }
        return answer;
    }

    Order order;
    qint64 total = 0;
    /// The list call (counted from 1) that fails; 0 for none.
    qsizetype failAtCall = 0;
    QList<int> pages;
    QList<std::pair<std::optional<OrderStatus>, UserOrdersFilter>> queries;
    bool failDetail = false;
    bool failCancel = false;
    QStringList detailIds;
    QStringList cancelIds;
    // Not owned; it has to outlive the calls to cancelUserOrders.
    tovra::test::RecordingNavigation *navigation = nullptr;
    int openLoadingsAtCancel = -1;
};

} // namespace tovra::buysell
