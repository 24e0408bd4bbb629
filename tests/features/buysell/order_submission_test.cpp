#include "features/buysell/data/model/order_record.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/buysell/domain/submit_order_use_case.h"
#include "features/market/domain/model/wallet.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra::buysell {
namespace {

class RecordingRepository final : public BuySellRepository
{
public:
    QCoro::Task<BaseResponse<QString>> submitOrder(StockOrder order) override
    {
        sent.push_back(order);
        co_return DataSuccess<QString>(QStringLiteral(R"({"data":"o1"})"));
    }
    QCoro::Task<UserOrdersResponse> getUserOrders(std::optional<OrderStatus>, int,
                                                  UserOrdersFilter) override
    {
        co_return {};
    }
    QCoro::Task<Order> getOrderDetail(QString) override { co_return {}; }
    QCoro::Task<> cancelUserOrders(QString) override { co_return; }

    std::vector<StockOrder> sent;
};

StockOrder stamped()
{
    StockOrder order;
    order.stockSymbol = QStringLiteral("FPT");
    order.timestamp = 1765843200;
    order.cashBalance = 7;
    order.stockBalance = 8;
    return order;
}

TEST(SubmitOrderUseCase, ANullOrderSendsNothing)
{
    RecordingRepository repository;
    SubmitOrderUseCase useCase(repository, {});
    try {
        (void)test::runTask(useCase.call(std::nullopt));
        FAIL() << "no exception";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "order null exception");
    }
    EXPECT_TRUE(repository.sent.empty());
}

TEST(SubmitOrderUseCase, BalancesComeFromTheOwnWalletWhenOneIsLoaded)
{
    RecordingRepository repository;
    (void)test::runTask(SubmitOrderUseCase(repository, [] {
                            return std::optional<market::Wallet>();
                        }).call(stamped()));
    ASSERT_EQ(repository.sent.size(), 1u);
    EXPECT_EQ(repository.sent[0].cashBalance, 7); // no wallet yet: as the order had them
    EXPECT_EQ(repository.sent[0].stockBalance, 8);

    market::Wallet wallet;
    wallet.amount = 1000000;
    wallet.pendingAmount = 200000;
    market::HoldingStock holding;
    holding.stockSymbol = QStringLiteral("FPT");
    holding.quantity = 0.1;
    holding.marketPrice = 35000007; // worth 3,500,000.7
    wallet.portfolio.holdings.push_back(holding);
    wallet.initialize();
    const auto answer = test::runTask(
        SubmitOrderUseCase(repository, [wallet] { return std::optional(wallet); }).call(stamped()));
    EXPECT_EQ(answer.statusCode(), 200);
    ASSERT_EQ(repository.sent.size(), 2u);
    EXPECT_EQ(repository.sent[1].cashBalance, 1200000);
    EXPECT_EQ(repository.sent[1].stockBalance, 3500000);
}

} // namespace
} // namespace tovra::buysell
