/*
 * Checks order placement and cancellation from both ends. Submission tests run SubmitOrderUseCase
 * against a repository that records what it is handed, so the balances put into an order can be
 * read back. The cancellation test runs BuySellRepositoryImpl against a service that plays a list
 * of outcomes, and compares the request ids the repository chose. Coroutines are driven through
 * test::runTask, which also lets their exceptions reach the test.
 */
#include "features/buysell/data/buy_sell_api_service.h"
#include "features/buysell/data/buy_sell_repository_impl.h"
#include "features/buysell/data/model/order_record.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/buysell/domain/buy_sell_transaction_api_service.h"
#include "features/buysell/domain/submit_order_use_case.h"
#include "features/market/domain/model/wallet.h"
#include "platform/api/network_exception.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra::buysell {
namespace {

class RecordingRepository final : public BuySellRepository
{
public:
    QCoro::Task<OrderSubmission> submitOrder(StockOrder order, QString requestId) override
    {
        // Order and request id are appended together, so the same index in both lists describes
        // one call.
        sent.push_back(order);
        ids.append(requestId);
        // The answer repeats the order exactly as it arrived here.
        co_return OrderSubmission{DataSuccess<QString>(QStringLiteral(R"({"data":"o1"})")), order};
    }
    QCoro::Task<UserOrdersResponse> getUserOrders(std::optional<OrderStatus>, int,
                                                  UserOrdersFilter) override
    {
        co_return {};
    }
    QCoro::Task<Order> getOrderDetail(QString) override { co_return {}; }
    QCoro::Task<> cancelUserOrders(QString) override { co_return; }

    std::vector<StockOrder> sent;
    QStringList ids;
};

// An order that already has a timestamp and both balances, as one that has been sent before. The
// balances 7 and 8 are far from what the wallet below yields, so a replaced value shows at once.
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
        (void)test::runTask(useCase.call(std::nullopt, QStringLiteral("r1")));
        // Without this a call that returns normally would skip the catch block and leave the
        // exception untested.
        FAIL() << "no exception";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "order null exception");
    }
    // The refusal has to come before the repository is called, not after.
    EXPECT_TRUE(repository.sent.empty());
}

TEST(SubmitOrderUseCase, BalancesComeFromTheOwnWalletWhenOneIsLoaded)
{
    RecordingRepository repository;
    (void)test::runTask(SubmitOrderUseCase(repository, [] {
                            return std::optional<market::Wallet>();
                        }).call(stamped(), QStringLiteral("r1")));
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(repository.sent.size(), 1u);
    EXPECT_EQ(repository.sent[0].cashBalance, 7); // no wallet yet: as the order had them
    EXPECT_EQ(repository.sent[0].stockBalance, 8);
    EXPECT_EQ(repository.ids, QStringList{QStringLiteral("r1")});

    market::Wallet wallet;
    wallet.amount = 1000000;
    wallet.pendingAmount = 200000;
    market::HoldingStock holding;
    holding.stockSymbol = QStringLiteral("FPT");
    holding.quantity = 0.1;
    holding.marketPrice = 35000007; // worth 3,500,000.7
    wallet.portfolio.holdings.push_back(holding);
    wallet.initialize();
    // The lambda owns a copy of the wallet and hands out the same content on each call.
    SubmitOrderUseCase withWallet(repository, [wallet] { return std::optional(wallet); });
    StockOrder fresh = stamped();
    // Only the balances are cleared. The timestamp stays, so a set timestamp alone does not stop
    // the wallet's figures from being filled in.
    fresh.cashBalance.reset();
    fresh.stockBalance.reset();
    const auto answer = test::runTask(withWallet.call(fresh, QStringLiteral("r2")));
    EXPECT_EQ(answer.response.statusCode(), 200);
    ASSERT_EQ(repository.sent.size(), 2u);
    // Cash is the amount plus the pending amount: 1,000,000 + 200,000.
    EXPECT_EQ(repository.sent[1].cashBalance, 1200000);
    // 0.1 x 35,000,007 is 3,500,000.7 and the fraction is cut off; rounding would give 3,500,001.
    EXPECT_EQ(repository.sent[1].stockBalance, 3500000);

    // A resend keeps the balances it first went out with: its body is the one confirmed.
    (void)test::runTask(withWallet.call(stamped(), QStringLiteral("r1")));
    // The wallet is loaded here and would have given 1,200,000 and 3,500,000, yet the balances
    // already in the order win.
    EXPECT_EQ(repository.sent[2].cashBalance, 7);
    EXPECT_EQ(repository.sent[2].stockBalance, 8);
}

/// The order book's service, whose cancellations answer as scripted.
class ScriptedCancellations final : public BuySellTransactionApiService
{
public:
    QCoro::Task<UserOrdersResponse> getUserOrders(std::optional<OrderStatus>, int,
                                                  UserOrdersFilter) override
    {
        co_return {};
    }
    QCoro::Task<Order> getOrderDetail(QString) override { co_return {}; }
    QCoro::Task<> cancelUserOrders(QString id, QString requestId) override
    {
        // Noted before the outcome is played, so failed attempts are listed too. An entry reads as
        // the order id, a space and the request id.
        sent.append(id + QLatin1Char(' ') + requestId);
        // Each call uses up one entry. A null entry or an exhausted script means success.
        const auto next = script.isEmpty() ? std::exception_ptr() : script.takeFirst();
        // The check is needed because rethrowing a null exception_ptr is undefined behaviour.
        if (next)
            std::rethrow_exception(next);
        co_return;
    }

    QList<std::exception_ptr> script;
    QStringList sent;
};

// Fills the constructor's other dependency. submitOrder is a plain function and not a coroutine,
// so a stray call throws immediately instead of when the task is awaited.
class NoSubmissions final : public BuySellApiService
{
public:
    QCoro::Task<std::optional<LegacyAnswer>> submitOrder(std::optional<QString>, StockOrder,
                                                         QString) override
    {
        throw std::logic_error("no orders placed here");
    }
};

TEST(BuySellRepositoryImpl, ACancellationWhoseAnswerWasLostIsRetriedUnderItsId)
{
    NoSubmissions submissions;
    ScriptedCancellations service;
    BuySellRepositoryImpl repository(submissions, service);
    // Both outcomes are NetworkExceptions. They differ in the error code and the extra flag, and
    // the repository has to treat them differently: this one keeps the request id for the next
    // try, the refused connection does not.
    const auto lostAnswer = std::make_exception_ptr(
        NetworkException(QNetworkReply::TimeoutError, QStringLiteral("timed out"), true));
    const auto noConnection = std::make_exception_ptr(
        NetworkException(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused")));
    // Four outcomes serve five calls: lost, lost, answered, refused, and then an empty script,
    // which succeeds.
    service.script = {lostAnswer, lostAnswer, std::exception_ptr(), noConnection};

    EXPECT_THROW(test::runTask(repository.cancelUserOrders(QStringLiteral("o1"))),
                 NetworkException);
    EXPECT_THROW(test::runTask(repository.cancelUserOrders(QStringLiteral("o1"))),
                 NetworkException);
    test::runTask(repository.cancelUserOrders(QStringLiteral("o1")));
    // Answered: a later cancellation is a new one.
    EXPECT_THROW(test::runTask(repository.cancelUserOrders(QStringLiteral("o1"))),
                 NetworkException);
    test::runTask(repository.cancelUserOrders(QStringLiteral("o1")));
    ASSERT_EQ(service.sent.size(), 5);
    // The order id is o1 in each entry, so equal entries mean equal request ids.
    EXPECT_EQ(service.sent[1], service.sent[0]);
    EXPECT_EQ(service.sent[2], service.sent[0]);
    EXPECT_NE(service.sent[3], service.sent[0]);
    // Never reached the server: nothing to keep.
    EXPECT_NE(service.sent[4], service.sent[3]);
}

} // namespace
} // namespace tovra::buysell
