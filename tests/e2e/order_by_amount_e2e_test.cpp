// A market buy by amount through the real pages while the simulator moves prices under the
// e-mail code sheet: the order confirmed by the code is the order sent, and it fills.

#include "order_flow_steps.h"

#include "app/app_scope.h"
#include "features/live_stock/kit/live_stock_bloc.h"

namespace tovra::test {
namespace {

using Json = nlohmann::ordered_json;

class OrderByAmountE2E : public OrderFlowPages
{
protected:
    [[nodiscard]] qint64 shownOffer(const QString &symbol) const
    {
        const market::LivePrices map = m_app->scope().liveStockBloc().state();
        const market::Stock *quote = map ? map->find(symbol) : nullptr;
        return quote ? quote->orderBook.front().offer : 0;
    }

    /// Ticks the simulator until the app has seen `symbol`'s best offer move away from `from`.
    void moveTheOffer(const QString &symbol, qint64 from)
    {
        for (int tick = 0; tick < 200; ++tick) {
            postSandboxControl(m_server, QStringLiteral("/__sandbox/market"), Json{{"steps", 1}});
            if (liveQuote(symbol).orderBook.front().offer != from)
                break;
        }
        ASSERT_TRUE(pagesWaitFor([&] { return shownOffer(symbol) != from; }))
            << "the offer never moved from " << from;
    }
};

TEST_F(OrderByAmountE2E, MarketBuyByAmountFillsWhilePricesMoveUnderTheCodeSheet)
{
    const QString symbol = QStringLiteral("FPT");
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    const Json before = ledger();

    trading::TradingScreen *screen = openTrading(liveQuote(symbol));
    chooseOrderType(screen, 0);
    typeInto(screen, "amountField", QStringLiteral("5000000"));
    qint64 askedPrice = 0;
    double askedQuantity = 0;
    buysell::BuySellProcess *process = confirmByMail(screen, [&] {
        auto *confirm = qobject_cast<buysell::BuySellConfirm *>(topPage());
        ASSERT_NE(confirm, nullptr);
        askedPrice = confirm->order().quotedPrice;
        askedQuantity = confirm->order().quantity;
        moveTheOffer(symbol, askedPrice);
        // The confirmation hears the moved quote on its own subscription.
        ASSERT_TRUE(pagesWaitFor([&] {
            return confirm->latestQuote() &&
                   confirm->latestQuote()->orderBook.front().offer != askedPrice;
        }));
        EXPECT_EQ(confirm->order().quotedPrice, askedPrice);
        EXPECT_EQ(confirm->order().quantity, askedQuantity);
    });
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Match order succeed"); }))
        << "shown: " << process->view().title.toStdString() << " / "
        << process->view().description.toStdString();

    const Json after = ledger();
    EXPECT_DOUBLE_EQ(heldQuantity(after, "FPT"), heldQuantity(before, "FPT") + askedQuantity);
    EXPECT_LT(after["cash"].get<qint64>(), before["cash"].get<qint64>());
}

} // namespace
} // namespace tovra::test
