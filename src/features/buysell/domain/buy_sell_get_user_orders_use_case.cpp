/*
 * Fetches one page of the user's orders by packing the query's optional filters for the repository
 * and awaiting its answer.
 */
#include "features/buysell/domain/buy_sell_get_user_orders_use_case.h"

#include "features/buysell/data/model/order_record.h"

namespace tovra::buysell {

BuySellGetUserOrdersUseCase::BuySellGetUserOrdersUseCase(BuySellRepository &repository)
    : m_repository(repository)
{}

QCoro::Task<UserOrdersResponse> BuySellGetUserOrdersUseCase::call(BuySellGetUserOrdersDto query)
{
    UserOrdersFilter filter;
    filter.orderTypes = query.orderTypes;
    filter.stockType = query.stockType;
    // Taken before the suspension, so the coroutine does not touch this object after it resumes.
    auto &repository = m_repository;
    auto page = co_await repository.getUserOrders(query.status, query.page, std::move(filter));
    co_return page;
}

} // namespace tovra::buysell
