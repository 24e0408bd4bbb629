// Orders through the real pages against the sandbox: the trading screen, the confirmation with
// the mailed code, processing and its result, and a resting limit order cancelled from its
// detail.

#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/buysell/domain/order_labels.h"
#include "features/buysell/ui/order_history/order_detail_screen.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_flag.h"
#include "order_flow_steps.h"
#include "support/held_timer_clock.h"
#include "widgets/dialogs/confirm_dialog.h"
#include "widgets/inputs/input_suggestion.h"

#include <QLabel>

namespace tovra::test {
namespace {

using Json = nlohmann::ordered_json;

// Drives orders through the app's pages against a sandbox that belongs to the run, then checks
// each outcome on the pages, in the sandbox's ledger or among the events the app posted. Every
// test opens a seeded trading session and launches the signed-in trader before placing an order,
// since the steps inherited from OrderFlowPages need live quotes and a mailbox. Those steps lead
// from the trading form through the mailed code to the processing page, whose view the tests read.
// The inherited fixture also counts portfolio changes and collects updated orders, so the tests
// can tell what was announced as well as what was shown.
class OrderFlowE2E : public OrderFlowPages
{};

TEST_F(OrderFlowE2E, MarketBuyOfAHundredSharesIsFilledAndMovesTheMoneyOnce)
{
    // The seed fixes the quotes, and the exact amounts asserted below hold only for it.
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    const Json before = ledger();

    buysell::BuySellProcess *process = marketBuy(QStringLiteral("FPT"), QStringLiteral("100"));
    // The steps return null when a page or sheet on the way did not open, so the test stops here
    // before the pointer is used.
    ASSERT_NE(process, nullptr);
    // shows() needs both a final result and this title, so an interim view while the order is
    // being matched does not end the wait.
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Match order succeed"); }))
        << "shown: " << process->view().title.toStdString();
    EXPECT_EQ(process->view().description, i18n(QStringLiteral("order_buy_successfully")));
    EXPECT_EQ(process->view().image, buysell::OrderResultImage::Success);
    EXPECT_EQ(process->view().buttons, buysell::OrderResultButtons::Success);
    EXPECT_TRUE(pagesButton(process, i18n(QStringLiteral("View portfolio"))));
    EXPECT_FALSE(pagesButton(process, i18n(QStringLiteral("Try again"))));

    // The still market of this seed matches FPT at 118,500 đ: 100 shares are 11,850,000 đ, and
    // the buy fee of 0.25 % adds 29,625 đ, paid from the seeded 200,000,000 đ.
    ASSERT_EQ(before["cash"].get<qint64>(), 200'000'000);
    ASSERT_EQ(liveQuote(QStringLiteral("FPT")).matchedPrice, 118'500);
    const Json after = ledger();
    // The log entry is signed, with money leaving the account negative: -(11,850,000 + 29,625) =
    // -11,879,625. The balance after it is 200,000,000 - 11,879,625 = 188,120,375.
    EXPECT_EQ(after["cash_log"].back()["amount"].get<qint64>(), -11'879'625);
    EXPECT_EQ(after["cash"].get<qint64>(), 188'120'375);
    EXPECT_EQ(after["reserved_cash"].get<qint64>(), 0);
    // The seeded account holds 300 FPT, so buying 100 gives 400.
    EXPECT_EQ(heldQuantity(after, "FPT"), 400);
    finishRequestsInFlight(); // a second change would come with the answers still on their way
    EXPECT_EQ(m_portfolioChanges, 1);
}

TEST_F(OrderFlowE2E, TheGiftsFirstTradeEndsOnTheHomeTabAndLaterOrdersAreTypedFreely)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    // As the verification's congratulation leaves it for the first trade.
    ekyc::setIsFromCongratulationFinish(true);

    trading::TradingScreen *first = openTrading(liveQuote(QStringLiteral("FPT")));
    QLineEdit *amount = pagesField(first->buyPage(), QStringLiteral("amountField"));
    ASSERT_NE(amount, nullptr);
    // While the congratulation flag is set the amount cannot be typed; a suggestion chip is the
    // way to fill it.
    EXPECT_FALSE(amount->isEnabled());
    auto *chips = first->buyPage()->findChild<InputSuggestion *>();
    // The chips get their values some time after the page opens, and tapping index 0 needs at
    // least one.
    ASSERT_TRUE(pagesWaitFor([&] { return !chips->values().isEmpty(); }));
    chips->tapChip(0);
    buysell::BuySellProcess *process = confirmByMail(first);
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Match order succeed"); }))
        << "shown: " << process->view().title.toStdString();
    pagesTap(pagesButton(process, QStringLiteral("Trang Chủ")));
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QLatin1String("main_tab_bar"); }));

    // The next order is an ordinary one: its amount is typed and its type chosen.
    trading::TradingScreen *next = openTrading(liveQuote(QStringLiteral("FPT")));
    // An enabled field shows that the first trade's lock did not carry over to this new screen.
    EXPECT_TRUE(pagesField(next->buyPage(), QStringLiteral("amountField"))->isEnabled());
    chooseOrderType(next, 2);
    EXPECT_TRUE(pagesWaitFor([&] {
        // The field is looked up on every poll because the limit form may not be there yet; a null
        // result just means waiting on.
        QLineEdit *price = pagesField(next->buyPage(), QStringLiteral("limitPriceField"));
        return price && price->isVisible();
    })) << "the order-type chooser did not open";
}

TEST_F(OrderFlowE2E, MarketSaleOfAHundredSharesPaysTheProceedsLessFeeAndTax)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    ASSERT_EQ(ledger()["cash"].get<qint64>(), 200'000'000);

    buysell::BuySellProcess *process = marketSell(QStringLiteral("FPT"), QStringLiteral("100"));
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Match order succeed"); }))
        << "shown: " << process->view().title.toStdString();

    // 100 FPT at 118,500 đ are 11,850,000 đ; the fee of 0.25 % (29,625 đ) and the tax of 0.1 %
    // (11,850 đ) come off the proceeds.
    const Json after = ledger();
    EXPECT_EQ(after["cash_log"].back()["amount"].get<qint64>(), 11'808'525);
    // 11,850,000 - 29,625 - 11,850 = 11,808,525 is credited, and 200,000,000 + 11,808,525 =
    // 211,808,525.
    EXPECT_EQ(after["cash"].get<qint64>(), 211'808'525);
    EXPECT_EQ(after["reserved_cash"].get<qint64>(), 0);
    EXPECT_EQ(heldQuantity(after, "FPT"), 200);
}

TEST_F(OrderFlowE2E, RestingLimitOrderIsCancelledFromItsDetail)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    // The floor is typed in thousands of đồng, so 110,300 goes into the price field as 110.30.
    buysell::BuySellProcess *process =
        restingLimitBuy(QStringLiteral("FPT"), QStringLiteral("100"));
    ASSERT_NE(process, nullptr);
    // A resting order ends with "Succeed", not "Match order succeed": it was accepted but nothing
    // has been matched.
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Succeed"); }))
        << "shown: " << process->view().title.toStdString();
    EXPECT_EQ(process->view().buttons, buysell::OrderResultButtons::Success);
    // 100 FPT at its floor of 110,300 đ hold 11,030,000 đ and the fee of 0.25 %, 27,575 đ.
    ASSERT_EQ(ledger()["reserved_cash"].get<qint64>(), 11'057'575);
    // The hold is kept in reserved_cash alone; cash itself stays whole until a fill.
    EXPECT_EQ(ledger()["cash"].get<qint64>(), 200'000'000);

    auto &orders = buysell::buySellInjector().get<buysell::BuySellRepository>();
    const auto pending = runTask(orders.getUserOrders(buysell::OrderStatus::Pending, 1,
                                                      {.orderType = buysell::OrderType::LO}));
    // Exactly one pending limit order may exist, otherwise the id taken from the front could
    // belong to another order.
    ASSERT_EQ(pending.items.size(), 1);
    const QString id = pending.items.front().id;

    open(QStringLiteral("/buy_sell/order_detail"), id, "tovra::buysell::OrderDetailScreen");
    auto *detail = qobject_cast<buysell::OrderDetailScreen *>(topPage());
    // The cancel button is null until the detail offers cancelling, and becomes null again once
    // the order is cancelled.
    ASSERT_TRUE(pagesWaitFor([&] { return detail->cancelButton() != nullptr; }));
    pagesTap(detail->cancelButton());
    ConfirmDialog *dialog = nullptr;
    // findChild searches descendants only, so the overlay itself is tried as well in case it is
    // the dialog.
    ASSERT_TRUE(pagesWaitFor([&] {
        dialog = topOverlay() ? topOverlay()->findChild<ConfirmDialog *>() : nullptr;
        if (!dialog)
            dialog = qobject_cast<ConfirmDialog *>(topOverlay());
        return dialog != nullptr;
    }));
    pagesTap(dialog->confirmButton());

    // The list is filled by the did_update_order_detail subscription; back() on an empty vector
    // would be undefined, hence the wait first.
    ASSERT_TRUE(pagesWaitFor([&] { return !m_updatedOrders.empty(); }));
    EXPECT_EQ(m_updatedOrders.back().id, id);
    // A cancelled order is reported with the status Error, and the page shows that status's label.
    EXPECT_EQ(m_updatedOrders.back().status, buysell::OrderStatus::Error);
    auto *status = detail->findChild<QLabel *>(QStringLiteral("orderStatusText"));
    ASSERT_TRUE(pagesWaitFor([&] {
        return status &&
               status->text() == buysell::SupportOrderStatus::text(buysell::OrderStatus::Error);
    }));
    EXPECT_EQ(detail->cancelButton(), nullptr);
    // Cancelling releases the whole hold of 11,057,575 đ, fee included.
    EXPECT_EQ(ledger()["reserved_cash"].get<qint64>(), 0);
}

TEST_F(OrderFlowE2E, OrderWhileTheExchangeIsClosedShowsTheTranslatedKey)
{
    openTheTradingSession(20261216);
    // Eight hours are 8 * 3600 * 1000 = 28,800,000 ms past the next trading morning, which puts
    // the order after the close.
    const qint64 evening =
        sandbox::marketNextTradingMorningMs(QDateTime::currentMSecsSinceEpoch()) + 8 * 3600 * 1000;
    postSandboxControl(m_server, QStringLiteral("/__sandbox/clock"), Json{{"nowMs", evening}});
    launch(kFlowTrader);
    const Json before = ledger();

    buysell::BuySellProcess *process = marketBuy(QStringLiteral("FPT"), QStringLiteral("100"));
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Transaction failed"); }))
        << "shown: " << process->view().title.toStdString();
    // The view shows the translation of the market_closed_hose key, not the key itself.
    EXPECT_EQ(process->view().description, i18n(QStringLiteral("market_closed_hose")));
    EXPECT_EQ(process->view().buttons, buysell::OrderResultButtons::Failure);
    EXPECT_EQ(process->view().image, buysell::OrderResultImage::Failure);
    EXPECT_EQ(ledger()["cash"], before["cash"]);
    // A count of zero proves something only after late answers have arrived, since one of them
    // could still post a change.
    finishRequestsInFlight();
    EXPECT_EQ(m_portfolioChanges, 0);
}

TEST_F(OrderFlowE2E, ResultThatNeverComesEndsInTheReceivedView)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    // The backend takes the order, but no result document will follow.
    postSandboxControl(m_server, QStringLiteral("/__sandbox/script"),
                       Json{{"method", "POST"},
                            {"path", "/api/stock-orders"},
                            {"body", R"({"status":200,"data":"ord-never-settled","message":""})"},
                            {"contentType", "application/json"}});
    // The order result's wait is held until the test lets it run out, so that the time-out view
    // shows without twelve real seconds.
    test::HeldTimerClock wait(buysell::BuySellProcess::kResultWait);

    buysell::BuySellProcess *process = marketBuy(QStringLiteral("FPT"), QStringLiteral("100"));
    ASSERT_NE(process, nullptr);
    // The title is compared directly because shows() also demands a result, which is not there
    // yet. The held timer is part of the condition so that the wait is run out only after the page
    // has started it.
    ASSERT_TRUE(pagesWaitFor([&] {
        return process->view().title == i18n(QStringLiteral("Order received")) &&
               wait.holdsATimer();
    }));
    EXPECT_FALSE(process->showsResult()) << "still waiting for the result";

    wait.runOut();
    // Checked without polling: the view must have changed by the time runOut() returns.
    EXPECT_TRUE(shows(process, "notification"));
    // "Order received" was the title while waiting and is now the description, under the
    // "notification" title.
    EXPECT_EQ(process->view().description, i18n(QStringLiteral("Order received")));
    // Running out of time is not a failure: the order was taken, so the page keeps the success
    // image and buttons.
    EXPECT_EQ(process->view().image, buysell::OrderResultImage::Success);
    EXPECT_EQ(process->view().buttons, buysell::OrderResultButtons::Success);
    finishRequestsInFlight();
    // No match was ever reported, so nothing may announce a changed portfolio.
    EXPECT_EQ(m_portfolioChanges, 0);
}

} // namespace
} // namespace tovra::test
