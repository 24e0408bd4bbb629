/*
 * Drives the total balance card through hand-fed wallet, price and hidden-balance streams, and
 * checks the texts it shows. The fixture owns the streams and the answers of the savings and
 * balance loaders. A test changes them, emits a value or posts a notification, and calls
 * cardSettle() where the effect arrives through the event loop. Load counters tell a reload from a
 * mere redraw. The example adds up to 1,000,000 cash + 200,000 pending + 300,500 stock + 5,000,000
 * fixed savings = 6,500,500.
 */
#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/portfolio/ui/widgets/portfolio_total_balance.h"
#include "features/portfolio/ui/widgets/portfolio_total_balance_change_notifier.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "portfolio_test_wallets.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tovra::portfolio {
namespace {

using market::StockType;

// Both parts are marked Activate. Tests give them different amounts, so that a figure tells which
// part it counted.
saving_product::SavingProfileV2 cardSavings(qint64 fixed, qint64 flexible)
{
    saving_product::SavingProfileV2 profile;
    auto contract = std::make_shared<saving_product::SavingFixedProfile>();
    contract->savingsAmount = fixed;
    contract->status = saving_product::SvProductStatus::Activate;
    profile.fixedContracts.append(contract);
    saving_product::SvProductProfile flexi;
    flexi.savingsAmount = flexible;
    flexi.status = saving_product::SvProductStatus::Activate;
    profile.flexiAccount = flexi;
    return profile;
}

market::LivePrices cardPrices(const QString &symbol, qint64 price)
{
    market::Stock stock;
    stock.symbol = symbol;
    stock.matchedPrice = price;
    return std::make_shared<const market::LivePriceMap>(market::LivePriceMap::fromSnapshot(
        {symbol}, {std::make_shared<const market::Stock>(stock)}));
}

// Delivered messages and finished loads run from the event loop.
void cardSettle()
{
    // Runs for the full 50 ms with no early exit, so an unwanted late update also gets its chance
    // to show before the test checks.
    QDeadlineTimer deadline(50);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

/// The card over hand-fed streams: the example wallet, savings and balance answers.
class TotalBalanceCard : public ::testing::Test
{
protected:
    // The expected texts are Vietnamese; if the translations do not load, the test body is not
    // run.
    void SetUp() override { ASSERT_TRUE(loadTranslations(QStringLiteral("vi"))); }

    // Builds the card on first use, so a test can set the streams and answers beforehand. Later
    // calls return the same widget without showing it again, which lets a test keep it hidden.
    PortfolioTotalBalance &card()
    {
        if (!m_card) {
            m_card = std::make_unique<PortfolioTotalBalance>(PortfolioTotalBalanceDependencies{
                .fullName = [this] { return fullName; },
                .hiddenBalance = hidden,
                .livePrices = [this] { return prices.stream(); },
                .walletChanges = [this] { return wallets.stream(); },
                .savingProfile = [this]() -> QCoro::Task<saving_product::SavingProfileV2> {
                    ++savingLoads;
                    // An empty optional plays the failing load: the exception surfaces where the
                    // task is awaited.
                    if (!savings)
                        throw std::runtime_error("savings down");
                    co_return *savings;
                },
                .balance = [this]() -> QCoro::Task<BaseResponse<BalanceOverview>> {
                    ++balanceLoads;
                    // Without a balance the answer has status 500 and no record.
                    co_return BaseResponse<BalanceOverview>(balance, balance ? 200 : 500);
                },
            });
            // As on home: the card follows its state while it can be seen.
            m_card->resize(360, 220);
            m_card->show();
        }
        return *m_card;
    }

    // 0.1 × 3,005,007 = 300,500.7, which the card shows as 300.500đ: the fraction is dropped, not
    // rounded up. The holding's own price is 0, so its value can come from the live price alone.
    void publishExample()
    {
        wallets.add(testWallet(1'000'000, 200'000,
                               {testHolding(QStringLiteral("AAA"), StockType::stock, 0.1, 0)}));
        prices.add(cardPrices(QStringLiteral("AAA"), 3'005'007));
    }

    QString fullName = QStringLiteral("Nguyễn Văn Demo");
    rx::BehaviorSubject<bool> hidden{false};
    rx::BehaviorSubject<market::LivePrices> prices;
    rx::BehaviorSubject<market::Wallet> wallets;
    std::optional<saving_product::SavingProfileV2> savings = cardSavings(5'000'000, 2'000'000);
    std::optional<BalanceOverview> balance;
    int savingLoads = 0;
    int balanceLoads = 0;

private:
    // Declared last and so destroyed first, while the streams and values that its callbacks reach
    // through this still exist.
    std::unique_ptr<PortfolioTotalBalance> m_card;
};

TEST_F(TotalBalanceCard, TheExampleTotalLeavesOutFlexibleSavings)
{
    card();
    publishExample();
    cardSettle();
    EXPECT_EQ(card().totalText(), QStringLiteral("6.500.500đ"));
    EXPECT_EQ(card().stockText(), QStringLiteral("300.500đ"));
    ASSERT_TRUE(card().savingsShown());
    // The row counts 5,000,000 + 2,000,000, while the total above took in the fixed part alone.
    EXPECT_EQ(card().savingsText(), QStringLiteral("7.000.000đ"));
    EXPECT_EQ(card().greetingText(), QStringLiteral("Chào Demo"));
}

// Under another tab or page the card lets the ticks go by, and is right the moment it shows.
TEST_F(TotalBalanceCard, UnseenItWaitsAndShowsTheLatestTotal)
{
    card();
    publishExample();
    cardSettle();
    card().hide();
    prices.add(cardPrices(QStringLiteral("AAA"), 1000));
    // Gives the hidden card time to react; the old total below shows that it did not.
    cardSettle();
    EXPECT_EQ(card().totalText(), QStringLiteral("6.500.500đ"));
    card().show();
    // Read without settling, so the card has to catch up within show(): 1,200,000 + 5,000,000 +
    // 0.1 × 1,000 = 6,200,100.
    EXPECT_EQ(card().totalText(), QStringLiteral("6.200.100đ"));
    EXPECT_EQ(card().stockText(), QStringLiteral("100đ"));
}

TEST_F(TotalBalanceCard, WithoutWalletAndPricesTheAmountsReadAsDashes)
{
    // The card is built later, by the first expectation, and picks up this wallet although it was
    // emitted before. With no price map yet there is nothing to pair it with.
    wallets.add(testWallet(1'000'000, 0, {}));
    cardSettle();
    EXPECT_EQ(card().totalText(), QStringLiteral("--"));
    EXPECT_EQ(card().stockText(), QStringLiteral("-đ"));
    // An empty price map keeps the pair without showing it.
    prices.add(std::make_shared<const market::LivePriceMap>());
    cardSettle();
    EXPECT_EQ(card().totalText(), QStringLiteral("--"));
    prices.add(cardPrices(QStringLiteral("AAA"), 1000));
    cardSettle();
    // 1,000,000 cash + 5,000,000 fixed savings. The wallet holds no AAA, so the price itself adds
    // nothing.
    EXPECT_EQ(card().totalText(), QStringLiteral("6.000.000đ"));
}

TEST_F(TotalBalanceCard, HiddenBalancesFollowTheApplicationSwitchBothWays)
{
    // Set before the card exists, so the card has to start out hidden.
    hidden.add(true);
    publishExample();
    card();
    cardSettle();
    const QString stars = i18n(QStringLiteral("Hidden format"));
    EXPECT_EQ(card().totalText(), stars);
    EXPECT_EQ(card().stockText(), stars);
    EXPECT_EQ(card().savingsText(), stars);

    card().eyeButton()->click();
    EXPECT_FALSE(hidden.value()) << "the card writes the application-wide switch";
    // The switch reaches the texts synchronously: neither the click nor the add() below is
    // followed by a settle.
    EXPECT_EQ(card().totalText(), QStringLiteral("6.500.500đ"));
    hidden.add(true); // another screen hides them
    EXPECT_EQ(card().totalText(), stars);
}

TEST_F(TotalBalanceCard, ASavingsChangeReloadsTheProfileAndAFailedLoadKeepsTheLastOne)
{
    publishExample();
    card();
    cardSettle();
    EXPECT_EQ(savingLoads, 1);
    savings = cardSavings(6'000'000, 0);
    NotificationCenter::post(QStringLiteral("savingDidChangeProfile"));
    cardSettle();
    EXPECT_EQ(savingLoads, 2);
    // 1,200,000 cash and pending + 300,500 stock + 6,000,000 fixed savings.
    EXPECT_EQ(card().totalText(), QStringLiteral("7.500.500đ"));
    EXPECT_EQ(card().savingsText(), QStringLiteral("6.000.000đ"));

    savings.reset();
    NotificationCenter::post(QStringLiteral("savingDidChangeProfile"));
    cardSettle();
    // The count shows that the load was tried, so the unchanged total comes from the kept profile
    // and not from a missed notification.
    EXPECT_EQ(savingLoads, 3);
    EXPECT_EQ(card().totalText(), QStringLiteral("7.500.500đ"));
}

TEST_F(TotalBalanceCard, AUserWithoutSavingsSeesNoSavingsRow)
{
    // An empty profile is a successful load, unlike savings.reset(). The total falls to 1,200,000
    // + 300,500.
    savings = saving_product::SavingProfileV2{};
    publishExample();
    card();
    cardSettle();
    EXPECT_FALSE(card().savingsShown());
    EXPECT_EQ(card().totalText(), QStringLiteral("1.500.500đ"));
}

TEST_F(TotalBalanceCard, AHomeRefreshPutsTheNewCashInTheWalletForTheNextRebuild)
{
    publishExample();
    card();
    cardSettle();
    balance = BalanceOverview{};
    balance->amount = 3'000'000;
    // More is blocked than there is cash; the buying power expected below is 0, not -1,000,000.
    balance->blockAmount = 4'000'000;
    NotificationCenter::post(QStringLiteral("didRefreshHomePage"));
    cardSettle();
    EXPECT_EQ(balanceLoads, 1);
    ASSERT_TRUE(card().notifier().wallet());
    EXPECT_EQ(card().notifier().wallet()->amount, 3'000'000);
    EXPECT_EQ(card().notifier().wallet()->pendingAmount, 0);
    EXPECT_EQ(card().notifier().wallet()->buyingPower, 0);
    EXPECT_EQ(card().totalText(), QStringLiteral("6.500.500đ")) << "no rebuild of its own";
    // The price is the same as before, so the new total comes from the cash: 3,000,000 + 300,500 +
    // 5,000,000 = 8,300,500.
    prices.add(cardPrices(QStringLiteral("AAA"), 3'005'007)); // the next tick shows it
    cardSettle();
    EXPECT_EQ(card().totalText(), QStringLiteral("8.300.500đ"));

    balance.reset(); // an answer without record changes nothing
    NotificationCenter::post(QStringLiteral("didRefreshHomePage"));
    cardSettle();
    EXPECT_EQ(card().notifier().wallet()->amount, 3'000'000);
}

// The name is not trimmed: after a trailing space the last word is empty, and the greeting ends in
// a space.
TEST(TotalBalanceGreeting, GreetsWithTheLastWordOfTheName)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Nguyễn Văn An"), QStringLiteral("Chào An")},
        {QStringLiteral("An"), QStringLiteral("Chào An")},
        {QStringLiteral("Nguyễn Văn "), QStringLiteral("Chào ")},
    };
    for (const auto &[name, greeting] : cases)
        EXPECT_EQ(PortfolioTotalBalance::greeting(name), greeting) << name.toStdString();
}

} // namespace
} // namespace tovra::portfolio
