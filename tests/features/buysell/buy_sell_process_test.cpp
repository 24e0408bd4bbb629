/*
 * Tests the page that submits a confirmed order and shows what became of it. The order goes
 * through a real bloc; the fixture plays the server by returning a set answer, and the exchange by
 * adding notifications to a stream. The tests keep apart the server's answer, the order's later
 * result and the lack of one within twelve seconds. Hooks and counters record where the buttons
 * lead and which side effects ran. The fake clock drives the page's timers, while answers and the
 * notification bus need turns of the event loop.
 */
#include "features/buysell/ui/buy_sell/buy_sell_process.h"

#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/notification_center.h"
#include "core/rx/subject.h"
#include "features/buysell/ui/buy_sell/buy_sell_bloc.h"
#include "order_road_fakes.h"
#include "support/fake_clock.h"
#include "widgets/controls/rounded_tovra_button.h"

#include "shared/layout/size_config.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace tovra::buysell {
namespace {

using namespace std::chrono_literals;

// Waits at most five seconds of real time, during which the fake clock stands still. Running out
// is silent, so the checks that follow have to catch it.
void processSpinUntil(const std::function<bool()> &done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The id equals the one in the fixture's default answer, so the result fits the order just sent.
// The side is fixed at Buy, even when a test sells.
NotificationMsg resultOf(const QString &status)
{
    return {QStringLiteral("StockExchange"),
            QStringLiteral("ord-9"),
            QStringLiteral("Buy"),
            {{QStringLiteral("status"), status}}};
}

/// The analytics events sent while it lives, with their parameters as the log writes them.
class SentEvents
{
public:
    // Takes over the log sink and keeps the analytics lines without their prefix; other lines are
    // dropped meanwhile. The sink points at this object, so it must stay in place until the
    // destructor has put the previous sink back.
    SentEvents()
    {
        m_previous = setLogSink([this](const QString &line) {
            static const QString prefix = QStringLiteral("ANALYTICS_FIREBASE_EVENT: ");
            if (line.startsWith(prefix))
                events << line.mid(prefix.size());
        });
    }
    ~SentEvents() { setLogSink(m_previous); }
    QStringList events;

private:
    LogSink m_previous;
};

class BuySellProcessTest : public ::testing::Test
{
protected:
    BuySellProcessTest()
    {
        SizeConfig::init(QSizeF(390, 780));
        bloc = std::make_unique<BuySellBloc>(BuySellBloc::Deps{
            .submitOrder = submitterOf(
                [this](StockOrder order, QString requestId) -> QCoro::Task<OrderSubmission> {
                    sent.push_back({order, requestId});
                    // std::exchange clears lost as it is read, so one answer is cut short and a
                    // retry gets the normal one.
                    const OrderSubmission result{answer, order, std::exchange(lost, false)};
                    co_return result;
                }),
            .notifications = [this] { return results.stream(); },
            .livePrices = [this] { return prices.stream(); },
        });
        // Has to come before a test adds to results: this event makes the bloc listen to that
        // stream.
        bloc->add(SubscribeNotification{});
        NotificationCenter::subscribe(QStringLiteral("didChangePortfolios"), this,
                                      [this](const QVariant &) { ++portfolioChanges; });
    }
    ~BuySellProcessTest() override
    {
        // The callback uses this fixture, so the subscription must not outlive it and count into a
        // destroyed object.
        NotificationCenter::unsubscribe(QStringLiteral("didChangePortfolios"), this);
    }

    // The answer is read at submission, but copiedPost is copied here, so a test has to set it
    // before the call. The request id is the same for each page opened. The page uses the
    // fixture's bloc and must be gone before it.
    std::unique_ptr<BuySellProcess> open(StockOrder order = {}, bool afterEkyc = false)
    {
        BuySellProcess::Hooks hooks;
        hooks.afterEkycTrade = afterEkyc;
        hooks.toHome = [this] { taps.append(QStringLiteral("home")); };
        hooks.toPortfolio = [this] { taps.append(QStringLiteral("portfolio")); };
        hooks.toMarket = [this] { taps.append(QStringLiteral("market")); };
        hooks.toContestPortfolio = [this] { taps.append(QStringLiteral("contest")); };
        hooks.tryAgain = [this] { taps.append(QStringLiteral("try again")); };
        hooks.reconfirm = [this] { taps.append(QStringLiteral("reconfirm")); };
        hooks.requestReview = [this] { ++reviews; };
        hooks.feedbackRequest = [this] { ++feedbacks; };
        hooks.markBoughtStock = [this] { ++firstTrades; };
        return std::make_unique<BuySellProcess>(
            BuySellProcessArguments{.order = order,
                                    .requestId = QStringLiteral("req-1"),
                                    .bloc = bloc.get(),
                                    .exchange = QStringLiteral("HOSE"),
                                    .holdingAvgCost = std::nullopt,
                                    .isSmartOtp = false,
                                    .trackingParams = std::nullopt,
                                    .copiedPost = copiedPost},
            std::move(hooks));
    }

    // Asks isHidden rather than isVisible: the tests do not show the page, and Qt reports the
    // children of an unshown widget as not visible even if nobody hid them. The primary title
    // comes first.
    static QStringList shownButtons(const BuySellProcess &screen)
    {
        QStringList titles;
        for (const RoundedTovraButton *button : {screen.primaryButton(), screen.secondaryButton()})
            if (!button->isHidden())
                titles.append(button->args().title);
        return titles;
    }

    test::FakeClock clock;
    BaseResponse<QString> answer{QStringLiteral(R"({"data":"ord-9"})"), 200};
    /// The next answer comes cut short.
    bool lost = false;
    std::vector<std::pair<StockOrder, QString>> sent;
    rx::Subject<NotificationMsg> results;
    rx::Subject<market::LivePrices> prices;
    std::unique_ptr<BuySellBloc> bloc;
    QStringList taps;
    /// The order ids reported to the copied post.
    QStringList copies;
    std::optional<market::CopiedPost> copiedPost;
    int portfolioChanges = 0;
    int reviews = 0;
    int feedbacks = 0;
    int firstTrades = 0;
};

// The same result arrives twice, yet the portfolio notice, the first trade mark and the review
// request may each happen once. The feedback page follows two seconds after the result.
TEST_F(BuySellProcessTest, FilledMarketPurchaseShowsSuccessAndPostsOnce)
{
    auto screen = open();
    processSpinUntil(
        [&] { return screen->view().title == i18n(QStringLiteral("Order received")); });
    EXPECT_FALSE(screen->showsResult());
    EXPECT_TRUE(shownButtons(*screen).isEmpty());

    // Three seconds is well inside the twelve-second wait. The later steps bring the total to 25
    // s, past the point where the time-out would have struck.
    clock.advance(3s);
    results.add(resultOf(QStringLiteral("Filled")));
    results.add(resultOf(QStringLiteral("Filled")));
    QCoreApplication::processEvents(); // the bus delivers on the next turn
    EXPECT_TRUE(screen->showsResult());
    EXPECT_EQ(screen->view().title, i18n(QStringLiteral("Match order succeed")));
    EXPECT_EQ(shownButtons(*screen), (QStringList{i18n(QStringLiteral("View portfolio")),
                                                  i18n(QStringLiteral("View market"))}));
    EXPECT_EQ(portfolioChanges, 1);
    EXPECT_EQ(firstTrades, 1);
    EXPECT_EQ(reviews, 1);
    EXPECT_EQ(feedbacks, 0);
    clock.advance(2s);
    EXPECT_EQ(feedbacks, 1);
    // The wait is over: the time-out no longer replaces the result.
    clock.advance(20s);
    EXPECT_EQ(screen->view().title, i18n(QStringLiteral("Match order succeed")));
}

// Eleven seconds is still waiting and the twelfth ends it. The time-out changes the view and
// offers buttons but announces no portfolio change, since nothing is known yet; the late result
// does announce one.
TEST_F(BuySellProcessTest, NoResultWithinTwelveSecondsIsTheReceivedView)
{
    auto screen = open();
    processSpinUntil(
        [&] { return screen->view().title == i18n(QStringLiteral("Order received")); });
    clock.advance(11s);
    EXPECT_FALSE(screen->showsResult());
    clock.advance(1s);
    EXPECT_TRUE(screen->showsResult());
    EXPECT_EQ(screen->view().title, i18n(QStringLiteral("notification")));
    EXPECT_EQ(screen->view().description, i18n(QStringLiteral("Order received")));
    EXPECT_EQ(shownButtons(*screen).size(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(portfolioChanges, 0);
    EXPECT_EQ(firstTrades, 0);
    // A late result still replaces the time-out's view.
    results.add(resultOf(QStringLiteral("Pending")));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->view().title, i18n(QStringLiteral("order_pending")));
    EXPECT_EQ(portfolioChanges, 1);
}

// The failure stays in front of the person with its way to try again: the feedback page does
// not come over it.
TEST_F(BuySellProcessTest, AFailedResultIsNotCoveredByTheFeedbackPage)
{
    auto screen = open();
    processSpinUntil(
        [&] { return screen->view().title == i18n(QStringLiteral("Order received")); });
    results.add(resultOf(QStringLiteral("Error")));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->view().title, i18n(QStringLiteral("Transaction failed")));
    // Goes past the two seconds after which a filled order brings up the feedback page.
    clock.advance(3s);
    EXPECT_EQ(feedbacks, 0);
}

// The result and its buttons are told to the analytics under the order's side.
TEST_F(BuySellProcessTest, TheResultAndItsButtonsAreTrackedByTheOrdersSide)
{
    // Created before the page, so it also catches what is logged while the page opens and closes.
    // The name hides the fixture's list of sent orders.
    SentEvents sent;
    StockOrder sale;
    sale.orderBuySell = OrderBuySell::Sell;
    auto screen = open(sale);
    processSpinUntil(
        [&] { return screen->view().title == i18n(QStringLiteral("Order received")); });
    // This notification says Buy while the order is a sale, so the sell_ names below have to come
    // from the order.
    results.add(resultOf(QStringLiteral("Filled")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(screen->showsResult());
    screen->secondaryButton()->click();
    EXPECT_EQ(sent.events,
              (QStringList{QStringLiteral("sell_statusscreen_view {order_status: Filled}"),
                           QStringLiteral("sell_success null"),
                           QStringLiteral("sell_order_success_market_click null")}));
}

// A refusal is final without any notification. Try again calls the hook here, whereas after a lost
// answer the page sends the order again itself.
TEST_F(BuySellProcessTest, RefusalOffersTryAgainAndPostsNothing)
{
    answer = BaseResponse<QString>(QStringLiteral(R"({"data":"market_closed"})"), 400);
    auto screen = open();
    processSpinUntil([&] { return screen->showsResult(); });
    EXPECT_EQ(screen->view().title, i18n(QStringLiteral("Order Failed")));
    EXPECT_EQ(shownButtons(*screen),
              (QStringList{i18n(QStringLiteral("Try again")), i18n(QStringLiteral("Try later"))}));
    screen->primaryButton()->click();
    EXPECT_EQ(taps, QStringList{QStringLiteral("try again")});
    EXPECT_EQ(portfolioChanges, 0);
}

// The first attempt may have been placed, so the retry must not look like a new order. Request id,
// timestamp and token all have to stay as they were, which the comparison of ids and JSON texts
// checks.
TEST_F(BuySellProcessTest, ALostAnswerMayHaveBeenPlacedAndTryAgainSendsTheSameOrder)
{
    lost = true;
    StockOrder order;
    order.stockSymbol = QStringLiteral("FPT");
    order.timestamp = 1765843200;
    order.otpToken = QStringLiteral("token");
    auto screen = open(order);
    // showsResult() stays false in this state, so the wait is for the buttons instead.
    processSpinUntil([&] { return !shownButtons(*screen).isEmpty(); });
    // Not "could not be placed": it may well have been, and the books load again.
    EXPECT_EQ(screen->view().title, i18n(QStringLiteral("order_unconfirmed_title")));
    EXPECT_EQ(screen->view().description, i18n(QStringLiteral("order_may_have_gone_through")));
    EXPECT_NE(screen->view().description,
              i18n(QStringLiteral("Your order failed. Please try again")));
    EXPECT_FALSE(screen->showsResult()); // neither the success nor the failure picture
    QCoreApplication::processEvents();   // the bus delivers on the next turn
    EXPECT_EQ(portfolioChanges, 1);
    EXPECT_EQ(shownButtons(*screen),
              (QStringList{i18n(QStringLiteral("Try again")), i18n(QStringLiteral("Try later"))}));

    screen->primaryButton()->click();
    processSpinUntil(
        [&] { return screen->view().title == i18n(QStringLiteral("Order received")); });
    EXPECT_TRUE(taps.isEmpty()); // stayed here: nothing was stamped or confirmed again
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second, QStringLiteral("req-1"));
    EXPECT_EQ(sent[1].first.toJsonText(), sent[0].first.toJsonText());
}

// The unconfirmed view is not final: the order's own result still replaces it and then counts as a
// result.
TEST_F(BuySellProcessTest, ALostAnswerGivesWayToTheOrdersOwnResult)
{
    lost = true;
    auto screen = open();
    processSpinUntil([&] { return !shownButtons(*screen).isEmpty(); });
    results.add(resultOf(QStringLiteral("Filled")));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->view().title, i18n(QStringLiteral("Match order succeed")));
    EXPECT_TRUE(screen->showsResult());
}

// The page calls reconfirm by itself, with no button to press, and shows no error, since the
// person is only asked for a new code.
TEST_F(BuySellProcessTest, ARefusedTokenAsksForANewOneInsteadOfAnError)
{
    answer = BaseResponse<QString>(QStringLiteral(R"({"data":"order_invalid_otp_token"})"), 400);
    auto screen = open();
    processSpinUntil([&] { return !taps.isEmpty(); });
    EXPECT_EQ(taps, QStringList{QStringLiteral("reconfirm")});
    EXPECT_NE(screen->view().title, i18n(QStringLiteral("Order Failed")));
    EXPECT_TRUE(shownButtons(*screen).isEmpty());
}

// The order is first accepted and then filled, but the copy may be reported just once over both
// steps.
TEST_F(BuySellProcessTest, AnAcceptedCopyOfAPostIsReportedOnceAndARefusalNot)
{
    copiedPost = market::CopiedPost{
        .postId = QStringLiteral("cm-post-003"),
        .reportCopy = [this](const QString &orderId) { copies.append(orderId); }};
    auto screen = open();
    processSpinUntil(
        [&] { return screen->view().title == i18n(QStringLiteral("Order received")); });
    results.add(resultOf(QStringLiteral("Filled")));
    QCoreApplication::processEvents();
    EXPECT_EQ(copies, QStringList{QStringLiteral("ord-9")});

    // The first page is still open on the same bloc, so this also checks that it does not report
    // the second page's submission.
    copies.clear();
    answer = BaseResponse<QString>(QStringLiteral(R"({"data":"market_closed"})"), 400);
    auto refused = open();
    processSpinUntil([&] { return refused->showsResult(); });
    EXPECT_TRUE(copies.isEmpty());
}

TEST_F(BuySellProcessTest, SuccessButtonsByAccountAndVerificationFlag)
{
    struct Case
    {
        bool contest;
        bool afterEkyc;
        QStringList buttons;
        QString firstTap;
    };
    // The verification flag wins over the contest account and leaves a single way home. Without
    // it, a contest order leads to the contest portfolio and a normal order gets two buttons.
    const Case cases[] = {
        {false,
         false,
         {i18n(QStringLiteral("View portfolio")), i18n(QStringLiteral("View market"))},
         QStringLiteral("portfolio")},
        {false, true, {QStringLiteral("Trang Chủ")}, QStringLiteral("home")},
        {true, false, {i18n(QStringLiteral("mox_view_portfolio"))}, QStringLiteral("contest")},
        // The way home stays open for a contest order after the verification.
        {true, true, {QStringLiteral("Trang Chủ")}, QStringLiteral("home")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firstTap.toStdString());
        taps.clear();
        StockOrder order;
        order.eventType = c.contest ? OrderEventType::MX : OrderEventType::NORMAL;
        auto screen = open(order, c.afterEkyc);
        processSpinUntil(
            [&] { return screen->view().title == i18n(QStringLiteral("Order received")); });
        // No result is added, so the time-out brings up the buttons. For a normal order they are
        // the same two that a filled one gets.
        clock.advance(12s);
        EXPECT_EQ(shownButtons(*screen), c.buttons);
        screen->primaryButton()->click();
        EXPECT_EQ(taps, QStringList{c.firstTap});
    }
}

// Both pages share one bloc, which keeps its last state after the first page is gone. The second
// page must not take that refusal for its own.
TEST_F(BuySellProcessTest, ShowsOnlyItsOwnSubmission)
{
    answer = BaseResponse<QString>(QStringLiteral(R"({"data":"refused"})"), 400);
    auto first = open();
    processSpinUntil([&] { return first->showsResult(); });
    first.reset();
    answer = BaseResponse<QString>(QStringLiteral(R"({"data":"ord-9"})"), 200);
    auto second = open();
    // The holder still holds the refusal; the new screen waits for its own answer.
    EXPECT_FALSE(second->showsResult());
    processSpinUntil(
        [&] { return second->view().title == i18n(QStringLiteral("Order received")); });
    EXPECT_FALSE(second->showsResult());
}

} // namespace
} // namespace tovra::buysell
