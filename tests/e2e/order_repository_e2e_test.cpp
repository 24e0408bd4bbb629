// The order repository and the result listen against the sandbox's order engine.

#include "core/json/json_reader.h"
#include "core/rx/subscription.h"
#include "e2e_pages.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/buysell/data/model/order_record.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/buysell/domain/get_balances_use_case.h"
#include "features/buysell/domain/notification_use_case.h"
#include "features/buysell/domain/submit_order_use_case.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "platform/api/request_id.h"
#include "platform/firestore/document_client.h"
#include "shared/config/config.h"

namespace tovra::test {
namespace {

using Json = nlohmann::ordered_json;

const QString kOrderTrader = QStringLiteral("demo@tovra.vn");

// Each test starts with the trading session open and the trader launched in the app. A test builds
// an order with marketBuy, puts a token in its otpToken and then submits it, so the helpers here
// are meant to be called in that order.
class OrderRepositoryE2E : public PagesE2E
{
protected:
    void SetUp() override
    {
        PagesE2E::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the rest would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        openTheTradingSession(20261216);
        launch(kOrderTrader);
    }

    [[nodiscard]] static Container &orders() { return buysell::buySellInjector(); }

    // Reads the whole document of quotes and picks one symbol from it. The at() lookups throw on a
    // missing key, so an unknown symbol ends the test instead of giving a price of 0.
    [[nodiscard]] qint64 matchedPrice(const QString &symbol) const
    {
        const auto all =
            runTask(platformClients().documents->get(QStringLiteral("live_stocks/all_stocks")));
        return all.data.at("data").at(symbol.toStdString()).at("matchedPrice").get<qint64>();
    }

    /// Confirms the order as the confirmation screen does: an e-mail code for its key.
    [[nodiscard]] QString confirmationToken(const buysell::StockOrder &order) const
    {
        // Counted before the code is requested, so that mailedCode can tell the new mail from
        // those already received.
        const int before = mailCount(kOrderTrader);
        const QString base = Config::baseUrl();
        APIInput send(base + QStringLiteral("ekyc/v1/user/email/send/otp"), HTTPMethodAPI::post,
                      {.body = Json::object()});
        (void)runTask(ApiManagerV2::shared().request(std::move(send)));
        const QString code = mailedCode(kOrderTrader, before);
        APIInput verify(base + QStringLiteral("ekyc/v1/user/email/verify/otp"), HTTPMethodAPI::post,
                        {.body = Json{{"otp", code.toStdString()},
                                      {"unique_key", order.uniqueKey().toStdString()}}});
        // The body of the verify answer is itself a JSON string, and that string is the token.
        return QString::fromStdString(
            runTask(ApiManagerV2::shared().request(std::move(verify))).get<std::string>());
    }

    // The price is the matched price at the time of the call. otpToken is left unset, and the
    // caller fills it before submitting.
    [[nodiscard]] buysell::StockOrder marketBuy(const QString &symbol, double quantity) const
    {
        buysell::StockOrder order;
        order.orderType = buysell::OrderType::MO;
        order.orderBuySell = buysell::OrderBuySell::Buy;
        order.orderUnit = OrderUnit::Shares;
        order.stockSymbol = symbol;
        order.quotedPrice = matchedPrice(symbol);
        order.quantity = quantity;
        order.exchange = QStringLiteral("HOSE");
        order.timestamp = QDateTime::currentSecsSinceEpoch();
        order.isAdvanced = false;
        return order;
    }
};

TEST_F(OrderRepositoryE2E, ConfirmedMarketBuyIsFilledAndItsResultArrives)
{
    // Declared before the subscription, and so destroyed after it, because the callback keeps a
    // reference to this vector.
    std::vector<buysell::NotificationMsg> results;
    rx::CompositeSubscription listens;
    listens.add(orders().create<buysell::NotificationUseCase>()->call().listen(
        [&results](const buysell::NotificationMsg &m) { results.push_back(m); }));

    auto order = marketBuy(QStringLiteral("FPT"), 100);
    order.otpToken = confirmationToken(order);
    // The baseline has to be read before the submit, since a market order may fill at once.
    const auto cashBefore =
        runTask(orders().create<buysell::GetBalancesUseCase>()->call()).data()->amount.value_or(0);

    const auto answer =
        runTask(orders().create<buysell::SubmitOrderUseCase>()->call(order, newRequestId()))
            .response;
    ASSERT_EQ(answer.statusCode(), 200);
    // The next statement dereferences the body, so a missing one must stop the test here.
    ASSERT_TRUE(answer.data());
    const QString orderId =
        QString::fromStdString(json::parse(answer.data()->toUtf8()).at("data").get<std::string>());

    ASSERT_TRUE(pagesWaitFor([&] {
        return std::any_of(results.begin(), results.end(), [&](const auto &m) {
            return m.referId == orderId && m.type == QLatin1String("StockExchange");
        });
    }));
    // Matches on the order id alone and so takes the earliest notification for the order. The wait
    // above has already found one with this id, so the iterator is valid.
    const auto first = std::find_if(results.begin(), results.end(),
                                    [&](const auto &m) { return m.referId == orderId; });
    EXPECT_EQ(first->status(), QStringLiteral("Filled"));

    auto &repository = orders().get<buysell::BuySellRepository>();
    const buysell::Order filled = runTask(repository.getOrderDetail(orderId));
    EXPECT_EQ(filled.status, buysell::OrderStatus::Filled);
    // Fatal because front() on an empty list is undefined.
    ASSERT_EQ(filled.transactions.size(), 1);
    EXPECT_EQ(filled.transactions.front().quantity, 100.0);
    const auto cashAfter =
        runTask(orders().create<buysell::GetBalancesUseCase>()->call()).data()->amount.value_or(0);
    // An exact comparison: the balance must have dropped by totalValue and nothing else.
    EXPECT_EQ(cashAfter, cashBefore - filled.totalValue);

    // The same confirmation serves a later order while it lasts.
    auto later = marketBuy(QStringLiteral("HPG"), 10);
    // This token was issued for the FPT order's unique key, yet the HPG order is accepted with it.
    later.otpToken = order.otpToken;
    EXPECT_EQ(runTask(orders().create<buysell::SubmitOrderUseCase>()->call(later, newRequestId()))
                  .response.statusCode(),
              200);
    // The total must be 6, so it changes if this test places another order or the seed data grows.
    const auto page = runTask(repository.getUserOrders(std::nullopt, 1));
    EXPECT_EQ(page.total, 2 + 4); // and the four seeded ones
}

TEST_F(OrderRepositoryE2E, RefusedOrderIsAFailureWithTheBackendsKey)
{
    auto order = marketBuy(QStringLiteral("FPT"), 100);
    order.otpToken = QStringLiteral("not-a-confirmation");
    const auto answer =
        runTask(orders().create<buysell::SubmitOrderUseCase>()->call(order, newRequestId()))
            .response;
    // The refusal comes back as an ordinary answer with its status and body, not as an exception.
    EXPECT_EQ(answer.statusCode(), 400);
    ASSERT_TRUE(answer.data());
    EXPECT_EQ(json::parse(answer.data()->toUtf8()).at("data"), "order_invalid_otp_token");
}

} // namespace
} // namespace tovra::test
