#include "features/buysell/domain/submit_order_use_case.h"

#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/market/domain/model/wallet.h"

#include <stdexcept>

namespace tovra::buysell {

SubmitOrderUseCase::SubmitOrderUseCase(BuySellRepository &repository, CurrentWallet currentWallet)
    : m_repository(repository), m_currentWallet(std::move(currentWallet))
{}

QCoro::Task<OrderSubmission> SubmitOrderUseCase::call(std::optional<StockOrder> order,
                                                      QString requestId)
{
    if (!order)
        throw std::invalid_argument("order null exception");
    // Always the own account's wallet, also for a contest order. A resend carries the balances
    // of its first sending: its body must stay the one confirmed and sent.
    const bool sentBefore = order->cashBalance || order->stockBalance;
    if (const auto wallet = m_currentWallet && !sentBefore ? m_currentWallet() : std::nullopt) {
        order->cashBalance = wallet->amount + wallet->pendingAmount;
        order->stockBalance = qint64(wallet->getTotalStockValue());
    }
    auto &repository = m_repository;
    auto submitting = repository.submitOrder(std::move(*order), std::move(requestId));
    auto result = co_await std::move(submitting);
    co_return result;
}

} // namespace tovra::buysell
