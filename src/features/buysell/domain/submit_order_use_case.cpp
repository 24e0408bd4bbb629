#include "features/buysell/domain/submit_order_use_case.h"

#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/market/domain/model/wallet.h"

#include <stdexcept>

namespace tovra::buysell {

SubmitOrderUseCase::SubmitOrderUseCase(BuySellRepository &repository, CurrentWallet currentWallet)
    : m_repository(repository), m_currentWallet(std::move(currentWallet))
{}

QCoro::Task<BaseResponse<QString>> SubmitOrderUseCase::call(std::optional<StockOrder> order)
{
    if (!order)
        throw std::invalid_argument("order null exception");
    // Always the own account's wallet, also for a contest order.
    if (const auto wallet = m_currentWallet ? m_currentWallet() : std::nullopt) {
        order->cashBalance = wallet->amount + wallet->pendingAmount;
        order->stockBalance = qint64(wallet->getTotalStockValue());
    }
    auto &repository = m_repository;
    auto result = co_await repository.submitOrder(std::move(*order));
    co_return result;
}

} // namespace tovra::buysell
