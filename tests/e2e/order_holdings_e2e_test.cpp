// The Sell side's holdings as the trader sees them after buying a covered warrant: the
// warrant's row wears its underlying's logo, and the warrant's company detail, fetched when
// the warrant was bought, serves the sale from the device's cache. A warrant the contest wallet
// holds is named and shown as one the own account holds, and the contest's rows are those of the
// wallet the contest keeps.

#include "features/market/domain/model/wallet.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/mox_injector.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/mox/ui/overview/mox_overview_screen.h"
#include "features/mox/ui/register/mox_register_parts.h"
#include "features/mox/ui/register/mox_register_screen.h"
#include "features/mox/ui/state/mox_deposit_notifier.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "features/trading/ui/components/trading_wallet_switch.h"
#include "features/trading/ui/pages/my_holding_stocks.h"
#include "order_flow_steps.h"
#include "support/screenshot_folder.h"
#include "widgets/images/image_circle_company.h"

#include <QPushButton>
#include <QRegularExpression>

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

    /// The visible widget named `name` under `root`: pages redrawn keep their old parts a while.
    static QWidget *shownNamed(const QWidget *root, const QString &name)
    {
        for (QWidget *widget : root->findChildren<QWidget *>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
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

    [[nodiscard]] nlohmann::ordered_json contestLedger() const
    {
        net::HttpRequest request;
        request.url =
            QUrl(m_server.baseUrl() + QStringLiteral("/__sandbox/ledger?uid=mx:") + kFlowTraderUid);
        return nlohmann::ordered_json::parse(
            runTask(net::send(std::move(request))).body.toStdString());
    }

    /// From the contest's overview through its register page, with the smallest first transfer.
    void joinTheContest()
    {
        mox::moxInjector().create<mox::MoxNavigator>()->start();
        ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("/mox_overview"); }))
            << "on top: " << topPageName().toStdString();
        auto *overview = qobject_cast<mox::MoxOverviewScreen *>(topPage());
        ASSERT_NE(overview, nullptr);
        ASSERT_EQ(overview->bottomAction(), mox::MoxOverviewScreen::BottomAction::register_);
        tapWhereDrawn(overview->bottomButton());
        ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("/mox_register"); }));
        auto *registration = qobject_cast<mox::MoxRegisterScreen *>(topPage());
        ASSERT_NE(registration, nullptr);
        ASSERT_TRUE(pagesWaitFor([&] { return registration->card()->notifier().balanceLoaded(); }));
        QWidget *terms = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            terms = shownNamed(registration, QStringLiteral("moxTermsBox"));
            return terms != nullptr;
        }));
        tapWhereDrawn(terms);
        ASSERT_TRUE(pagesWaitFor([&] { return registration->card()->button()->isActive(); }));
        tapWhereDrawn(registration->card()->button());
        ASSERT_TRUE(pagesWaitFor([] { return mox::moxUser().hasRegistered(); }));
        ASSERT_TRUE(
            pagesWaitFor([&] { return topPageName() == QStringLiteral("/mox_contestant"); }));
    }

    /// A request to the sandbox itself, signed as the app's last order was.
    [[nodiscard]] net::HttpAnswer askAsTheTrader(QByteArray method, const QString &path,
                                                 std::optional<QByteArray> body = std::nullopt)
    {
        const auto orders = proxy().requests("POST", "/api/stock-orders");
        net::HttpRequest request;
        request.method = std::move(method);
        request.url = QUrl(m_server.baseUrl() + path);
        if (!orders.isEmpty())
            request.headers = {
                {QStringLiteral("Authorization"),
                 QString::fromUtf8(orders.back().header("Authorization"))},
                {QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
        request.body = std::move(body);
        return runTask(net::send(std::move(request)));
    }

    /// 10 FPT bought on the contest wallet through the window, until the wallet the contest
    /// keeps holds what the contest account holds.
    void contestBuysFptHere()
    {
        trading::TradingScreen *buying = openTrading(liveQuote(QStringLiteral("FPT")));
        ASSERT_NE(buying, nullptr);
        ASSERT_NO_FATAL_FAILURE(chooseContestWallet(buying));
        chooseOrderType(buying, 1);
        typeInto(buying, "amountField", QStringLiteral("10"));
        buysell::BuySellProcess *bought = confirmByMail(buying);
        ASSERT_NE(bought, nullptr);
        ASSERT_TRUE(pagesWaitFor([&] { return shows(bought, "Match order succeed"); }))
            << "shown: " << bought->view().title.toStdString();
        const double held = heldQuantity(contestLedger(), "FPT");
        ASSERT_TRUE(pagesWaitFor([&] {
            const std::optional<market::Wallet> &kept = portfolio::contestWallet();
            const auto holding = kept ? kept->getStock(QStringLiteral("FPT")) : std::nullopt;
            return holding && holding->quantity == held;
        })) << "the contest's wallet did not learn of the purchase";
    }

    /// The trader's last confirmed order sent again for 100 of the warrant on the contest
    /// account, as another client of the backend would: this app keeps warrants off the contest
    /// wallet, the backend does not.
    void contestBuysTheWarrantElsewhere()
    {
        const auto orders = proxy().requests("POST", "/api/stock-orders");
        ASSERT_FALSE(orders.isEmpty());
        nlohmann::ordered_json body =
            nlohmann::ordered_json::parse(orders.back().body.toStdString());
        ASSERT_EQ(body["event_type"], "MX");
        const market::Stock quote = liveQuote(kWarrant);
        body["stock_symbol"] = kWarrant.toStdString();
        body["stock_no"] = quote.stockNo.toStdString();
        body["stock_type"] = "CoveredWarrant";
        body["quoted_price"] = quote.matchedPrice;
        body["quantity"] = 100.0;
        const net::HttpAnswer answer = askAsTheTrader("POST", QStringLiteral("/api/stock-orders"),
                                                      QByteArray::fromStdString(body.dump()));
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        ASSERT_TRUE(pagesWaitFor([&] { return heldQuantity(contestLedger(), "CFPT2501") == 100; }))
            << contestLedger().dump();
    }

    /// The own account's next portfolio answer without the contest's warrant, as a backend that
    /// keeps the contest's shares apart gives it: its rows then cannot lend the contest's theirs.
    void ownAnswerLeavesOutTheWarrant()
    {
        const net::HttpAnswer answer = askAsTheTrader("GET", QStringLiteral("/api/portfolios"));
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        nlohmann::ordered_json own = nlohmann::ordered_json::parse(answer.body.toStdString());
        nlohmann::ordered_json kept = nlohmann::ordered_json::array();
        for (const auto &holding : own["data"])
            if (holding["stock_symbol"] != kWarrant.toStdString())
                kept.push_back(holding);
        ASSERT_LT(kept.size(), own["data"].size()) << "the own answer holds no warrant";
        own["data"] = kept;
        proxy().arm("GET", QRegularExpression(QStringLiteral("^/api/portfolios(\\?.*)?$")),
                    FaultProxy::Fault::malformedBody(QByteArray::fromStdString(own.dump())));
    }

    /// The wallet switch's menu, then its contest row.
    void chooseContestWallet(trading::TradingScreen *screen)
    {
        ASSERT_FALSE(screen->notifier().isWalletMox()) << "the screen opens on the own account";
        trading::TradingWalletSwitch *wallet = screen->walletSwitch();
        ASSERT_TRUE(pagesWaitFor([&] { return wallet->isVisible(); }));
        tapWhereDrawn(wallet);
        QWidget *row = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            row = shownNamed(m_app.get(), QStringLiteral("walletSwitchContest"));
            return wallet->isMenuShown() && row;
        }));
        tapWhereDrawn(row);
        ASSERT_TRUE(pagesWaitFor([&] { return screen->notifier().isWalletMox(); }));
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

TEST_F(OrderHoldingsE2E, AWarrantOnTheContestWalletIsNamedAndShownAsAnOwnOne)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    ASSERT_NO_FATAL_FAILURE(joinTheContest());

    // A share bought on the contest wallet through the window, then the warrant there too; the
    // contest's wallet learns of the warrant with the next purchase made here.
    ASSERT_NO_FATAL_FAILURE(contestBuysFptHere());
    ASSERT_NO_FATAL_FAILURE(contestBuysTheWarrantElsewhere());
    ASSERT_EQ(heldQuantity(ledger(), "CFPT2501"), 0) << "the own account holds no warrant";
    ASSERT_NO_FATAL_FAILURE(contestBuysFptHere());
    ASSERT_TRUE(portfolio::contestWallet()->hasStock(kWarrant));

    open(QStringLiteral("/trading_detail"), trading::TradingScreenParams{},
         "tovra::trading::TradingScreen");
    auto *selling = qobject_cast<trading::TradingScreen *>(topPage());
    ASSERT_NE(selling, nullptr);
    // The screen's own loads settle first: the Sell tab's asks for the own holdings next.
    finishRequestsInFlight();
    ASSERT_NO_FATAL_FAILURE(ownAnswerLeavesOutTheWarrant());
    tapWhereDrawn(buttonTitled(selling, i18n(QStringLiteral("Sell"))));
    ASSERT_TRUE(pagesWaitFor([&] { return selling->currentTab() == 1; }));
    // The own rows come in behind the loading overlay; the switch is reachable once it goes.
    trading::MyHoldingStocks *holdings = selling->sellPage()->holdings();
    ASSERT_TRUE(pagesWaitFor([&] { return !holdings->shownSymbols().isEmpty() && !topOverlay(); }));
    ASSERT_EQ(proxy().faultsLeft(), 0) << "the Sell side read another own answer";
    EXPECT_FALSE(holdings->shownSymbols().contains(kWarrant));
    ASSERT_NO_FATAL_FAILURE(chooseContestWallet(selling));

    market::LiveStockCard *warrant = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        warrant = holdings->findChild<market::LiveStockCard *>(QStringLiteral("LiveStockCard_") +
                                                               kWarrant);
        return warrant && warrant->isVisible() && warrant->data().stock.has_value();
    })) << "shown: "
        << holdings->shownSymbols().join(QLatin1Char(' ')).toStdString();
    QStringList shown = holdings->shownSymbols();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{kWarrant, QStringLiteral("FPT")})) << "not the contest's rows";
    const market::CWDetail terms = warrant->data().cwDetail.value_or(market::CWDetail{});
    EXPECT_EQ(terms.underlyingAsset, QStringLiteral("FPT"))
        << "the contest's warrant row is a plain stock's";
    EXPECT_EQ(terms.issuer, QStringLiteral("KIS"));
    EXPECT_EQ(warrant->data().name, QStringLiteral("Chứng quyền FPT/KIS/Call/EU/Cash/12M/01"))
        << "the row keeps the portfolio's name";
    EXPECT_EQ(warrant->findChild<ImageCircleCompany *>()->symbol(), QStringLiteral("FPT"))
        << "the warrant's row shows its own logo, not its underlying's";
    settleForPicture(300);
    m_app->grab().save(screenshotFolder() +
                       QStringLiteral("/order_holdings_contest_warrant_row.png"));
}

// The contest's Sell rows are the wallet the contest keeps, not a new answer of its service: a
// warrant bought elsewhere waits until that wallet learns of it.
TEST_F(OrderHoldingsE2E, TheContestSellRowsAreTheWalletTheContestKeeps)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    ASSERT_NO_FATAL_FAILURE(joinTheContest());
    ASSERT_NO_FATAL_FAILURE(contestBuysFptHere());
    ASSERT_NO_FATAL_FAILURE(contestBuysTheWarrantElsewhere());
    ASSERT_FALSE(portfolio::contestWallet()->hasStock(kWarrant));

    open(QStringLiteral("/trading_detail"), trading::TradingScreenParams{},
         "tovra::trading::TradingScreen");
    auto *selling = qobject_cast<trading::TradingScreen *>(topPage());
    ASSERT_NE(selling, nullptr);
    finishRequestsInFlight();
    const QByteArray contestPortfolio = "/api/portfolios/mxs/portfolio";
    const qsizetype askedBefore = proxy().requests("GET", contestPortfolio).size();
    tapWhereDrawn(buttonTitled(selling, i18n(QStringLiteral("Sell"))));
    ASSERT_TRUE(pagesWaitFor([&] { return selling->currentTab() == 1; }));
    trading::MyHoldingStocks *holdings = selling->sellPage()->holdings();
    ASSERT_TRUE(pagesWaitFor([&] { return !holdings->shownSymbols().isEmpty() && !topOverlay(); }));
    ASSERT_NO_FATAL_FAILURE(chooseContestWallet(selling));
    ASSERT_TRUE(pagesWaitFor([&] {
        auto *row =
            holdings->findChild<market::LiveStockCard *>(QStringLiteral("LiveStockCard_FPT"));
        return row && row->isVisible() && !topOverlay();
    }));
    finishRequestsInFlight();
    EXPECT_EQ(holdings->shownSymbols(), QStringList{QStringLiteral("FPT")})
        << "the warrant came from the contest's service";
    EXPECT_EQ(proxy().requests("GET", contestPortfolio).size(), askedBefore)
        << "the Sell side asked the contest's service";
}

} // namespace
} // namespace tovra::test
