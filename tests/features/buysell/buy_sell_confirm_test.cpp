/*
 * Tests the order confirmation screen, its summary text and the check that lets a stored OTP token
 * be used again. The fixture builds the screen on a real bloc, feeds it prices and answers, and
 * gives it hooks that record requests instead of opening other pages. A test then plays the other
 * side: it calls the recorded callbacks to hand over a token, dismiss the code sheet or close
 * processing. Time comes from a fake clock, but coroutines and bloc events still need turns of the
 * Qt event loop before their effects can be checked.
 */
#include "features/buysell/ui/buy_sell/buy_sell_confirm.h"

#include "core/rx/subject.h"
#include "features/buysell/domain/buy_sell_util.h"
#include "features/buysell/ui/buy_sell/buy_sell_bloc.h"
#include "features/buysell/ui/buy_sell/confirm_order_text.h"
#include "order_road_fakes.h"
#include "shared/text/text_helper.h"
#include "support/fake_clock.h"
#include "widgets/controls/rounded_tovra_button.h"

#include "shared/layout/size_config.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace tovra::buysell {
namespace {

// Runs the event loop until done() holds or the limit passes. The limit is real time, so a fake
// clock does not affect it. Running out is silent: the caller has to assert the condition
// afterwards.
void confirmSpinUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QString base64Url(const QByteArray &text)
{
    return QString::fromLatin1(
        text.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Puts the claims between a fixed header and a constant last segment. Nothing is signed, so what
// the tests expect of these tokens rests on the claims alone.
QString tokenFor(const QByteArray &claims)
{
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + base64Url(claims) + QStringLiteral(".sig");
}

// An offer of 25000 gives a first book level of 24900, 100, 25000, 100 and a matched price of
// 25000. The symbol has to be the one marketBuyByMoney orders.
market::LivePrices quoteWithOffer(qint64 offer)
{
    market::Stock stock;
    stock.symbol = QStringLiteral("FPT");
    stock.matchedPrice = offer;
    stock.orderBook[0] = {offer - 100, 100, offer, 100};
    return std::make_shared<const market::LivePriceMap>(market::LivePriceMap::fromSnapshot(
        {stock.symbol}, {std::make_shared<const market::Stock>(stock)}));
}

// A market order for 1,000,000 of money at a price of 25,000. The side is left at its default,
// which the tests rely on being a purchase. The price is set before updateOrderByValue, as in the
// repricing test below.
StockOrder marketBuyByMoney()
{
    StockOrder order;
    order.stockSymbol = QStringLiteral("FPT");
    order.orderType = OrderType::MO;
    order.orderUnit = OrderUnit::Dollars;
    order.quotedPrice = 25000;
    BuySellUtil::updateOrderByValue(order, 1'000'000);
    return order;
}

TEST(ConfirmOrderText, ReusesOnlyTheSameUsersUnexpiredToken)
{
    // 1,700,000,000,000 ms is 1,700,000,000 s, the unit of the exp claim, so 1700000100 is 100 s
    // ahead and 1699999999 is one second past. The clock works by being alive during the checks;
    // it is not passed on.
    test::FakeClock clock(1'700'000'000'000);
    struct Case
    {
        QString token;
        bool reusable;
    };
    // A token without exp counts as unexpired, but the id still has to match. Claims that are not
    // an object, malformed text and an empty string must give false.
    const Case cases[] = {
        {tokenFor(R"({"id":"u1","exp":1700000100})"), true},
        {tokenFor(R"({"id":"u1"})"), true},
        {tokenFor(R"({"id":"u2","exp":1700000100})"), false},
        {tokenFor(R"({"id":"u1","exp":1699999999})"), false},
        {tokenFor(R"(["u1"])"), false},
        {QStringLiteral("not-a-token"), false},
        {QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isReusableOtpToken(c.token, QStringLiteral("u1")), c.reusable)
            << c.token.toStdString();
}

// One order is changed step by step, so later cases inherit earlier settings: the limit order is
// still a sale of 100 shares, at the 25000 it began with.
TEST(ConfirmOrderText, SummariesOfEachOrderKind)
{
    StockOrder order = marketBuyByMoney();
    EXPECT_EQ(transactionSummary(order),
              QStringLiteral("Bạn đang đặt mua cổ phiếu FPT với số tiền ") +
                  text_helper::compactLongText(order.totalValue) +
                  QStringLiteral(" theo giá dự kiến Ask1 là ") +
                  text_helper::compactLongText(qint64(25000)) +
                  QStringLiteral(". Dự kiến bạn sẽ nhận được ") +
                  BuySellUtil::roundShareFormat(order.quantity) +
                  QStringLiteral(" cổ phiếu. Lệnh của bạn sẽ được ghi nhận và thực hiện tại mức "
                                 "giá tốt nhất hiện có."));
    order.orderBuySell = OrderBuySell::Sell;
    order.orderUnit = OrderUnit::Shares;
    order.quantity = 100;
    EXPECT_EQ(transactionSummary(order).toStdString(),
              QStringLiteral("Bạn đang đặt một giao dịch theo lệnh thị trường trong ngày để bán "
                             "100,0 cổ phiếu FPT. Lệnh của bạn sẽ được ghi nhận và thực hiện tại "
                             "mức giá tốt nhất hiện có.")
                  .toStdString());
    order.orderType = OrderType::LO;
    EXPECT_TRUE(transactionSummary(order).contains(QStringLiteral("Bid1 ") +
                                                   text_helper::compactLongText(qint64(25000)) +
                                                   QStringLiteral(" x 100,0 cp FPT")));
    order.orderType = OrderType::FO;
    EXPECT_TRUE(transactionSummary(order).isEmpty());
}

class BuySellConfirmTest : public ::testing::Test
{
protected:
    BuySellConfirmTest()
    {
        SizeConfig::init(QSizeF(390, 780));
        bloc = std::make_unique<BuySellBloc>(BuySellBloc::Deps{
            .submitOrder =
                submitterOf([this](StockOrder order, QString) -> QCoro::Task<OrderSubmission> {
                    // answer and lost are read when an order is submitted, not when the bloc is
                    // built, so a test can change them after opening the screen.
                    const OrderSubmission result{answer, order, lost};
                    co_return result;
                }),
            .notifications = [this] { return results.stream(); },
            .livePrices = [this] { return prices.stream(); },
            .markFirstTrade = {},
            .cacheAdvancedPayment = [this](bool value) { cachedAdvanced = value; },
        });
    }

    // Nothing is answered by itself: after confirm() a test calls emailDone or smartDone to
    // deliver a token, sheetDismissed to close the email sheet, or processClosed to return from
    // processing. A new request overwrites the callback stored for the one before.
    std::unique_ptr<BuySellConfirm> open(StockOrder order, bool smartOtp = false)
    {
        BuySellConfirm::Hooks hooks;
        hooks.smartOtpOffered = smartOtp;
        // The lookup is a coroutine, so tests of the email path run the event loop after confirm()
        // before they look at the result.
        hooks.cachedToken = [this]() -> QCoro::Task<QString> {
            const QString token = cached;
            co_return token;
        };
        hooks.saveToken = [this](QString token) { cached = token; };
        hooks.dropToken = [this] { cached.clear(); };
        hooks.currentUserId = [] { return QStringLiteral("u1"); };
        auto confirmation = std::make_shared<FakeOrderConfirmation>();
        confirmation->onEmail = [this](QString key, BuySellConfirm::TokenCallback done,
                                       BuySellConfirm::Dismissed dismissed) {
            emailKeys.append(key);
            emailDone = std::move(done);
            sheetDismissed = std::move(dismissed);
        };
        confirmation->onSmartOtp = [this](BuySellConfirm::TokenCallback done,
                                          BuySellConfirm::Dismissed) {
            smartDone = std::move(done);
        };
        hooks.confirmation = confirmation;
        hooks.toProcess = [this](BuySellProcessArguments arguments,
                                 std::function<void(QString)> closed) {
            processed.push_back(std::move(arguments));
            processClosed = std::move(closed);
        };
        BuySellConfirmArguments arguments;
        arguments.order = order;
        arguments.orderUnit = order.orderUnit;
        arguments.exchange = QStringLiteral("HOSE");
        // Early settlement starts switched on, so the tests can tell a purchase, which has to turn
        // it off, from a sale, which keeps it.
        arguments.isAdvancedDefault = true;
        return std::make_unique<BuySellConfirm>(arguments, *bloc, std::move(hooks));
    }

    test::FakeClock clock{1'700'000'000'000};
    // Both subjects are declared before the bloc that takes its streams from them, so they are
    // destroyed after it.
    rx::Subject<NotificationMsg> results;
    rx::Subject<market::LivePrices> prices;
    std::unique_ptr<BuySellBloc> bloc;
    QString cached;
    std::optional<bool> cachedAdvanced;
    QStringList emailKeys;
    BuySellConfirm::TokenCallback emailDone;
    BuySellConfirm::Dismissed sheetDismissed;
    std::function<void(QString)> processClosed;
    BaseResponse<QString> answer{QStringLiteral(R"({"data":"ord-1"})"), 200};
    bool lost = false;
    BuySellConfirm::TokenCallback smartDone;
    std::vector<BuySellProcessArguments> processed;
};

// The second quote has to reprice the order: the money stays the same and the quantity is worked
// out again at 25100. Quotes reach the screen without a turn of the event loop. The expected texts
// are made from one repriced order, so the shown price, amount, shares and summary must agree with
// each other.
TEST_F(BuySellConfirmTest, MarketPurchaseFollowsTheBestOffer)
{
    auto screen = open(marketBuyByMoney());
    prices.add(quoteWithOffer(25000));
    prices.add(quoteWithOffer(25100));

    StockOrder expected = marketBuyByMoney();
    expected.quotedPrice = 25100;
    BuySellUtil::updateOrderByValue(expected, expected.totalValue);
    EXPECT_EQ(screen->order().quotedPrice, 25100);
    EXPECT_EQ(screen->order().quantity, expected.quantity);
    EXPECT_EQ(screen->priceText(), text_helper::compactLongText(qint64(25100)));
    EXPECT_EQ(screen->amountText(), text_helper::compactLongText(expected.totalValue));
    EXPECT_EQ(screen->summaryText(), transactionSummary(expected));
    // Both share counts are the repriced order's.
    EXPECT_EQ(screen->sharesText(), BuySellUtil::roundShareFormat(expected.quantity));
    // A purchase has no early settlement and sends it off.
    EXPECT_FALSE(screen->showsEarlySettlement());
    EXPECT_FALSE(screen->isAdvanced());
}

// The offer of 26000 must leave the limit price at 25000. As a sale, the order also keeps the
// early settlement it was opened with.
TEST_F(BuySellConfirmTest, LimitOrderKeepsItsPrice)
{
    StockOrder order = marketBuyByMoney();
    order.orderType = OrderType::LO;
    order.orderBuySell = OrderBuySell::Sell;
    auto screen = open(order);
    prices.add(quoteWithOffer(26000));
    EXPECT_EQ(screen->order().quotedPrice, 25000);
    EXPECT_TRUE(screen->showsEarlySettlement());
    EXPECT_TRUE(screen->isAdvanced());
}

TEST_F(BuySellConfirmTest, EmailCodeOnceThenTheTokenIsReused)
{
    auto screen = open(marketBuyByMoney());
    EXPECT_FALSE(screen->showsMethodSelector());
    screen->confirm();
    QCoreApplication::processEvents();
    ASSERT_EQ(emailKeys.size(), 1);
    // The key is the hash of the stamped order's body, before the token is set.
    StockOrder stamped = screen->order();
    EXPECT_TRUE(stamped.timestamp.has_value());
    EXPECT_EQ(stamped.isAdvanced, false);
    EXPECT_EQ(emailKeys.front(), stamped.uniqueKey());

    const QString token = tokenFor(R"({"id":"u1","exp":1700009999})");
    // Handing over the token stores it in the cache, writes it into the order and opens
    // processing, all before the call returns.
    emailDone(token);
    ASSERT_EQ(processed.size(), 1u);
    EXPECT_EQ(processed.back().order.otpToken, token);
    EXPECT_FALSE(processed.back().isSmartOtp);
    EXPECT_EQ(cached, token);

    // Processing has to close first, because a confirmation under way blocks another one. The
    // second round then finds the token in the cache and asks for no code.
    processClosed(QString::fromLatin1(kPopResultTryAgain));
    screen->confirm();
    QCoreApplication::processEvents();
    EXPECT_EQ(emailKeys.size(), 1);
    ASSERT_EQ(processed.size(), 2u);
    EXPECT_EQ(processed.back().order.otpToken, token);
}

// The code is asked for under the key of one particular order. A quote arriving after confirm()
// must not change that order, or the one sent would no longer match its key.
TEST_F(BuySellConfirmTest, OrderIsFrozenOnceTheCodeIsAsked)
{
    auto screen = open(marketBuyByMoney());
    prices.add(quoteWithOffer(27500));
    screen->confirm();
    QCoreApplication::processEvents();
    ASSERT_EQ(emailKeys.size(), 1);
    const StockOrder asked = screen->order();

    // The market moves while the code sheet is open.
    prices.add(quoteWithOffer(27100));
    EXPECT_EQ(screen->order().quotedPrice, 27500);
    EXPECT_EQ(screen->sharesText(), BuySellUtil::roundShareFormat(asked.quantity));
    EXPECT_EQ(screen->priceText(), text_helper::compactLongText(qint64(27500)));

    emailDone(tokenFor(R"({"id":"u1","exp":1700009999})"));
    ASSERT_EQ(processed.size(), 1u);
    StockOrder sent = processed.back().order;
    EXPECT_EQ(sent.quotedPrice, 27500);
    EXPECT_EQ(sent.quantity, asked.quantity);
    // The key was made before the token was set, so the token has to be removed before the two can
    // be equal.
    sent.otpToken.reset();
    EXPECT_EQ(sent.uniqueKey(), emailKeys.front());
}

TEST_F(BuySellConfirmTest, SmartOtpWhenVerified)
{
    // This token would pass the reuse check, with the right user and no expiry. Smart OTP still
    // asks for a token of its own and leaves the cache as it is.
    cached = tokenFor(R"({"id":"u1"})");
    auto screen = open(marketBuyByMoney(), true);
    EXPECT_TRUE(screen->showsMethodSelector());
    EXPECT_EQ(screen->method(), ConfirmMethod::smartOtp);
    // Smart OTP is requested within confirm() itself, so no turn of the event loop is needed here.
    screen->confirm();
    ASSERT_TRUE(smartDone);
    smartDone(QStringLiteral("totp-token"));
    ASSERT_EQ(processed.size(), 1u);
    EXPECT_TRUE(processed.back().isSmartOtp);
    EXPECT_EQ(processed.back().bloc, bloc.get());
    EXPECT_EQ(cached, tokenFor(R"({"id":"u1"})")); // Smart OTP tokens are never cached
}

// The block lasts from the first click through the code sheet and processing. Both ways out, a
// dismissed sheet and a closed processing page, have to enable the button again, or the person
// could not retry.
TEST_F(BuySellConfirmTest, ADoubleClickConfirmsOnceUntilTheConfirmationEnds)
{
    auto screen = open(marketBuyByMoney());
    auto *button = screen->findChild<RoundedTovraButton *>();
    ASSERT_NE(button, nullptr);
    screen->confirm();
    QCoreApplication::processEvents();
    const StockOrder asked = screen->order();
    screen->confirm(); // the second click, landing under the closing sheet
    QCoreApplication::processEvents();
    EXPECT_EQ(emailKeys.size(), 1);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(screen->order().timestamp, asked.timestamp);

    sheetDismissed(); // closed without a code
    EXPECT_TRUE(button->isEnabled());

    clock.advance(std::chrono::seconds(5));
    screen->confirm();
    QCoreApplication::processEvents();
    emailDone(tokenFor(R"({"id":"u1","exp":1700009999})"));
    // Processing covers the screen until it closes.
    EXPECT_FALSE(button->isEnabled());
    processClosed(QString::fromLatin1(kPopResultTryAgain));
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(BuySellConfirmTest, EachSignedOrderHasARequestIdOfItsOwn)
{
    // With a usable token in the cache, both rounds go to processing without a code. They share
    // that token, so the request id is what has to differ.
    cached = tokenFor(R"({"id":"u1","exp":1700009999})");
    auto screen = open(marketBuyByMoney());
    screen->confirm();
    QCoreApplication::processEvents();
    processClosed(QString::fromLatin1(kPopResultTryAgain));
    screen->confirm();
    QCoreApplication::processEvents();
    ASSERT_EQ(processed.size(), 2u);
    EXPECT_FALSE(processed[0].requestId.isEmpty());
    EXPECT_NE(processed[0].requestId, processed[1].requestId);
}

// A token that looks valid here can still be refused by the server. The screen learns of it
// through the bloc and drops the token; the reconfirm result then makes it ask for a code without
// another click.
TEST_F(BuySellConfirmTest, ARefusedTokenIsDroppedAndANewCodeAskedAtOnce)
{
    const QString stale = tokenFor(R"({"id":"u1","exp":1700009999})");
    cached = stale; // valid by this clock, expired by the server's
    auto screen = open(marketBuyByMoney());
    screen->confirm();
    QCoreApplication::processEvents();
    ASSERT_EQ(processed.size(), 1u);
    EXPECT_TRUE(emailKeys.isEmpty());

    answer = BaseResponse<QString>(QStringLiteral(R"({"data":"order_invalid_otp_token"})"), 400);
    // No processing page exists in this test, so the test submits in its place, with the order and
    // request id the screen handed over.
    bloc->add(SubmitOrder{processed[0].order, processed[0].requestId});
    confirmSpinUntil([&] { return cached.isEmpty(); });
    EXPECT_TRUE(cached.isEmpty());
    processClosed(QString::fromLatin1(kPopResultReconfirm));
    QCoreApplication::processEvents();
    // The sheet confirms the same signed order, without the refused token.
    ASSERT_EQ(emailKeys.size(), 1);
    StockOrder unsigned_ = processed[0].order;
    unsigned_.otpToken.reset();
    EXPECT_EQ(emailKeys.front(), unsigned_.uniqueKey());

    const QString fresh = tokenFor(R"({"id":"u1","exp":1700001111})");
    emailDone(fresh);
    ASSERT_EQ(processed.size(), 2u);
    EXPECT_EQ(processed[1].order.otpToken, fresh);
    EXPECT_EQ(processed[1].order.timestamp, processed[0].order.timestamp);
    EXPECT_NE(processed[1].requestId, processed[0].requestId);
}

// A token fresh from the code sheet is kept if its order was accepted or may have been, and
// dropped if the order was certainly not placed. A token cached earlier survives these same
// failures, because they say nothing against the token itself.
TEST_F(BuySellConfirmTest, ATokenStaysOnlyWhileTheServerMayHaveTakenItsOrder)
{
    struct Case
    {
        const char *what;
        bool cachedBefore;
        BaseResponse<QString> answer;
        bool lost;
        bool kept;
    };
    const BaseResponse<QString> accepted{QStringLiteral(R"({"data":"ord-1"})"), 200};
    const BaseResponse<QString> noAnswer{std::nullopt, -1};
    const BaseResponse<QString> noCash{QStringLiteral(R"({"data":"order_insufficient_balance"})"),
                                       400};
    const Case cases[] = {
        {"accepted", false, accepted, false, true},
        {"answer lost on the way back", false, noAnswer, true, true},
        {"never reached the server", false, noAnswer, false, false},
        {"refused for its cash", false, noCash, false, false},
        // A cached token confirmed an order that was placed: it still serves the next.
        {"cached, never reached the server", true, noAnswer, false, true},
        {"cached, refused for its cash", true, noCash, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString token = tokenFor(R"({"id":"u1","exp":1700009999})");
        cached = c.cachedBefore ? token : QString();
        processed.clear();
        auto screen = open(marketBuyByMoney());
        screen->confirm();
        QCoreApplication::processEvents();
        // With a cached token no code is asked for, and emailDone would still be the callback of
        // an earlier case's screen.
        if (!c.cachedBefore)
            emailDone(token);
        ASSERT_EQ(processed.size(), 1u);
        answer = c.answer;
        lost = c.lost;
        bloc->add(SubmitOrder{processed[0].order, processed[0].requestId});
        // The condition is never true, so the event loop runs for the full 50 ms. Some cases
        // expect an unchanged cache, which leaves no change to wait for.
        confirmSpinUntil([&] { return false; }, 50);
        EXPECT_EQ(cached == token, c.kept);
    }
}

} // namespace
} // namespace tovra::buysell
