// The Sell side's holdings as the trader sees them after buying a covered warrant: the
// warrant's row wears its underlying's logo, and the warrant's company detail, fetched when
// the warrant was bought, serves the sale from the device's cache.

#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/trading/ui/pages/my_holding_stocks.h"
#include "order_flow_steps.h"
#include "support/screenshot_folder.h"
#include "widgets/images/image_circle_company.h"

#include <QPushButton>

namespace tovra::test {
namespace {

const QString kWarrant = QStringLiteral("CFPT2501");
const QByteArray kWarrantDetail = "/api/stock-pricing/companies/CFPT2501/detail";

class OrderHoldingsE2E : public OrderFlowPages
{
protected:
    bool backendThroughProxy() const override { return true; }

    /// A click sent to the window where `widget` is drawn, once it would land there.
    static void tapWhereDrawn(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(waitForTapToLand(*widget, widget->rect().center()));
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          windowPointOf(*widget));
    }

    /// The visible push button titled `title` under `root`.
    static QPushButton *buttonTitled(const QWidget *root, const QString &title)
    {
        for (QPushButton *button : root->findChildren<QPushButton *>())
            if (button->text() == title && button->isVisible())
                return button;
        return nullptr;
    }

    [[nodiscard]] qsizetype warrantDetailFetches() const
    {
        return proxy().requests("GET", kWarrantDetail).size();
    }
};

TEST_F(OrderHoldingsE2E, ABoughtWarrantIsSoldFromItsOwnRowWithTheCachedDetail)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);

    // A warrant trades by shares from the start: no order type is chosen.
    trading::TradingScreen *buying = openTrading(liveQuote(kWarrant));
    ASSERT_NE(buying, nullptr);
    EXPECT_EQ(buying->notifier().orderUnit(), OrderUnit::Shares);
    typeInto(buying, "amountField", QStringLiteral("100"));
    buysell::BuySellProcess *bought = confirmByMail(buying);
    ASSERT_NE(bought, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(bought, "Match order succeed"); }))
        << "shown: " << bought->view().title.toStdString();
    ASSERT_EQ(heldQuantity(ledger(), "CFPT2501"), 100);
    EXPECT_EQ(warrantDetailFetches(), 1);

    // The trading screen with nothing chosen, then its Sell tab, as the home's trade opens it.
    open(QStringLiteral("/trading_detail"), trading::TradingScreenParams{},
         "tovra::trading::TradingScreen");
    auto *selling = qobject_cast<trading::TradingScreen *>(topPage());
    ASSERT_NE(selling, nullptr);
    tapWhereDrawn(buttonTitled(selling, i18n(QStringLiteral("Sell"))));
    ASSERT_TRUE(pagesWaitFor([&] { return selling->currentTab() == 1; }));

    trading::MyHoldingStocks *holdings = selling->sellPage()->holdings();
    market::LiveStockCard *warrant = nullptr;
    market::LiveStockCard *share = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        warrant = holdings->findChild<market::LiveStockCard *>(QStringLiteral("LiveStockCard_") +
                                                               kWarrant);
        share = holdings->findChild<market::LiveStockCard *>(QStringLiteral("LiveStockCard_FPT"));
        return warrant && share && warrant->isVisible() && warrant->data().stock.has_value();
    })) << "shown: "
        << holdings->shownSymbols().join(QLatin1Char(' ')).toStdString();
    const market::CWDetail terms = warrant->data().cwDetail.value_or(market::CWDetail{});
    EXPECT_EQ(terms.underlyingAsset, QStringLiteral("FPT"))
        << "the warrant's row is a plain stock's";
    EXPECT_EQ(terms.issuer, QStringLiteral("KIS"));
    EXPECT_EQ(warrant->data().name, QStringLiteral("Chứng quyền FPT/KIS/Call/EU/Cash/12M/01"));
    EXPECT_EQ(warrant->findChild<ImageCircleCompany *>()->symbol(), QStringLiteral("FPT"))
        << "the warrant's row shows its own logo, not its underlying's";
    EXPECT_FALSE(share->data().cwDetail.has_value());
    EXPECT_EQ(share->findChild<ImageCircleCompany *>()->symbol(), QStringLiteral("FPT"));
    settleForPicture(300);
    m_app->grab().save(screenshotFolder() + QStringLiteral("/order_holdings_warrant_row.png"));

    // Its row opens the sale of the warrant by shares, on the detail the purchase fetched.
    tapWhereDrawn(warrant);
    ASSERT_TRUE(pagesWaitFor([&] {
        return selling->sellPage()->currentPage() == 1 &&
               selling->notifier().ownHolding().has_value() &&
               selling->notifier().ownHolding()->symbol == kWarrant;
    }));
    EXPECT_TRUE(selling->notifier().isCW());
    EXPECT_EQ(selling->notifier().orderUnit(), OrderUnit::Shares);
    EXPECT_EQ(selling->notifier().availableQty(), 100);
    EXPECT_EQ(selling->orderTypeChooser()->text(), QStringLiteral("Chứng quyền"));
    // The stored detail gives the session's limits, as the fetched one did.
    const market::Stock quote = liveQuote(kWarrant);
    EXPECT_EQ(selling->notifier().exchange(), QStringLiteral("HOSE"));
    EXPECT_EQ(selling->notifier().ceilPrice(), double(quote.ceiling));
    EXPECT_EQ(selling->notifier().floorPrice(), double(quote.floor));
    finishRequestsInFlight();
    EXPECT_EQ(warrantDetailFetches(), 1) << "the detail asked again was fetched again";
}

} // namespace
} // namespace tovra::test
