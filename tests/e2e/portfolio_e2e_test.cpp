// The portfolio tab after real orders against the sandbox: the bought holding and the cash, the
// resting limit order with the way to its detail, and the community view of a portfolio.

#include "core/registry/container.h"
#include "features/buysell/ui/order_history/order_detail_change_notifier.h"
#include "features/buysell/ui/order_history/order_detail_screen.h"
#include "features/community_portfolio/cm_portfolio_injector.h"
#include "features/community_portfolio/data/cm_portfolio_service.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "features/market/ui/stock_detail_v2/stock_screen_v2.h"
#include "features/portfolio/portfolio_pages.h"
#include "features/portfolio/ui/portfolio_change_notifier.h"
#include "features/portfolio/ui/portfolio_screen_v2.h"
#include "features/portfolio/ui/widgets/portfolio_stock_item.h"
#include "order_flow_steps.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bottom_bar.h"
#include "shared/text/text_helper.h"
#include "support/fault_proxy.h"
#include "widgets/controls/figure_label.h"
#include "widgets/dialogs/confirm_dialog.h"
#include "widgets/states/error_retry_normal.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>

namespace tovra::test {
namespace {

class PortfolioE2E : public OrderFlowPages
{
protected:
    /// The main tab bar on its portfolio tab, once the tab shows a wallet.
    portfolio::PortfolioTab *openPortfolioTab()
    {
        open(QStringLiteral("main_tab_bar"));
        auto *tabs = qobject_cast<screens::MainTabBarView *>(topPage());
        EXPECT_NE(tabs, nullptr);
        if (!tabs)
            return nullptr;
        pagesTap(tabs->bottomBar()->item(screens::MainTabBarItem::categories));
        portfolio::PortfolioTab *tab = nullptr;
        EXPECT_TRUE(pagesWaitFor([&] {
            tab = tabs->findChild<portfolio::PortfolioTab *>();
            return tab && tab->isVisible() && tab->notifier().wallet().has_value();
        })) << "the portfolio tab shows no wallet";
        return tab;
    }

    /// Back to the portfolio by the result's own button.
    portfolio::PortfolioTab *viewPortfolio(buysell::BuySellProcess *process)
    {
        pagesTap(pagesButton(process, i18n(QStringLiteral("View portfolio"))));
        EXPECT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("main_tab_bar"); }));
        auto *tab = topPage()->findChild<portfolio::PortfolioTab *>();
        EXPECT_TRUE(tab && pagesWaitFor([&] { return tab->isVisible(); }));
        return tab;
    }

    [[nodiscard]] static bool showsText(const QWidget *root, const QString &text)
    {
        const auto labels = root->findChildren<QLabel *>();
        const auto figures = root->findChildren<FigureLabel *>();
        return std::any_of(labels.begin(), labels.end(),
                           [&](const QLabel *label) { return label->text() == text; }) ||
               std::any_of(figures.begin(), figures.end(),
                           [&](const FigureLabel *figure) { return figure->text() == text; });
    }

    /// The cards named `name` that show `symbol` in one of their texts.
    [[nodiscard]] static QList<QWidget *> cardsOf(const QWidget *root, const char *name,
                                                  const QString &symbol)
    {
        QList<QWidget *> found;
        for (QWidget *card : root->findChildren<QWidget *>(QLatin1String(name))) {
            const auto labels = card->findChildren<QLabel *>();
            const auto buttons = card->findChildren<QAbstractButton *>();
            if (std::any_of(labels.begin(), labels.end(),
                            [&](const QLabel *label) { return label->text().contains(symbol); }) ||
                std::any_of(buttons.begin(), buttons.end(), [&](const QAbstractButton *button) {
                    return button->text().contains(symbol);
                }))
                found.append(card);
        }
        return found;
    }

    /// The tab through a proxy that breaks every `route` answer: the error with its retry,
    /// never an empty wallet; once the network heals, "Thử lại" brings the figures.
    void expectTheErrorThenTheFigures(const QString &route, FaultProxy::Fault fault)
    {
        FaultProxy proxy(m_server.port());
        qputenv("TOVRA_BACKEND_URL", (proxy.baseUrl() + QStringLiteral("/api/")).toUtf8());
        proxy.arm("GET", QRegularExpression(QStringLiteral("^/api/+") + route), fault, 1000);
        launch(kFlowTrader);
        open(QStringLiteral("main_tab_bar"));
        auto *tabs = qobject_cast<screens::MainTabBarView *>(topPage());
        ASSERT_NE(tabs, nullptr);
        pagesTap(tabs->bottomBar()->item(screens::MainTabBarItem::categories));
        portfolio::PortfolioTab *tab = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            tab = tabs->findChild<portfolio::PortfolioTab *>();
            return tab && tab->isVisible() && tab->screen()->loadError()->isVisible();
        })) << "no error state";
        EXPECT_FALSE(tab->notifier().wallet());
        EXPECT_TRUE(
            showsText(tab, QStringLiteral("Không tải được tài sản của bạn. Vui lòng thử lại.")));
        for (const int page : {0, 1}) {
            tab->screen()->setCurrentTab(page);
            drainEvents(5);
            for (const QLabel *label : tab->findChildren<QLabel *>()) {
                if (!label->isVisible())
                    continue;
                EXPECT_NE(label->text(), QStringLiteral("0đ"));
                EXPECT_FALSE(label->text().contains(QStringLiteral("Bạn chưa sở hữu")))
                    << label->text().toStdString();
            }
        }
        tab->screen()->setCurrentTab(0);

        proxy.disarm();
        QAbstractButton *retry = nullptr;
        for (auto *button : tab->screen()->loadError()->findChildren<QAbstractButton *>())
            if (button->text() == QStringLiteral("Thử lại"))
                retry = button;
        ASSERT_NE(retry, nullptr);
        pagesTap(retry);
        ASSERT_TRUE(pagesWaitFor([&] { return tab->notifier().wallet().has_value(); }));
        EXPECT_FALSE(tab->screen()->loadError()->isVisible());
        const QString cash = text_helper::formatBalance(double(ledger()["cash"].get<qint64>()));
        EXPECT_TRUE(pagesWaitFor([&] { return showsText(tab, cash); }))
            << "no cash of " << cash.toStdString();
        finishRequestsInFlight();
        m_app.reset();
        pointAppAtSandbox(m_server);
    }
};

TEST_F(PortfolioE2E, AfterAFilledBuyTheTabShowsTheHoldingAndTheCash)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    portfolio::PortfolioTab *tab = openPortfolioTab();
    ASSERT_NE(tab, nullptr);
    tab->screen()->setCurrentTab(1);
    EXPECT_TRUE(cardsOf(tab, "portfolioStockItem", QStringLiteral("VCB")).isEmpty());

    buysell::BuySellProcess *process = marketBuy(QStringLiteral("VCB"), QStringLiteral("100"));
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Match order succeed"); }));
    ASSERT_EQ(viewPortfolio(process), tab) << "the same tab, refreshed";

    const auto account = ledger();
    const QString cash = text_helper::formatBalance(double(account["cash"].get<qint64>()));
    EXPECT_TRUE(pagesWaitFor([&] {
        return cardsOf(tab, "portfolioStockItem", QStringLiteral("VCB")).size() == 1;
    })) << "no VCB holding";
    // The cash is on the statistics page, which follows the wallet once it shows.
    tab->screen()->setCurrentTab(0);
    EXPECT_TRUE(pagesWaitFor([&] { return showsText(tab, cash); }))
        << "no cash of " << cash.toStdString();
    const auto &wallet = tab->notifier().wallet();
    ASSERT_TRUE(wallet);
    const auto held =
        std::find_if(wallet->portfolio.holdings.begin(), wallet->portfolio.holdings.end(),
                     [](const auto &h) { return h.stockSymbol == QLatin1String("VCB"); });
    ASSERT_NE(held, wallet->portfolio.holdings.end());
    EXPECT_EQ(held->quantity, 100);
    EXPECT_EQ(wallet->amount, account["cash"].get<qint64>());
}

TEST_F(PortfolioE2E, RestingLimitOrderIsListedOpensItsDetailAndLeavesWhenCancelled)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    portfolio::PortfolioTab *tab = openPortfolioTab();
    ASSERT_NE(tab, nullptr);
    tab->screen()->setCurrentTab(1);

    buysell::BuySellProcess *process = restingLimitBuy(QStringLiteral("FPT"), QStringLiteral("10"));
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Succeed"); }));
    ASSERT_EQ(viewPortfolio(process), tab);

    QList<QWidget *> cards;
    ASSERT_TRUE(pagesWaitFor([&] {
        cards = cardsOf(tab, "pendingOrderCard", QStringLiteral("FPT"));
        return cards.size() == 1;
    })) << "the resting order is not listed";
    ASSERT_EQ(tab->notifier().pendingLoOrders().size(), 1);
    const QString id = tab->notifier().pendingLoOrders().front().id;

    pagesTap(cards.front());
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::buysell::OrderDetailScreen"); }));
    auto *detail = qobject_cast<buysell::OrderDetailScreen *>(topPage());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return detail->cancelButton() != nullptr; }));
    EXPECT_EQ(detail->notifier().order()->id, id);
    pagesTap(detail->cancelButton());
    ConfirmDialog *dialog = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        dialog = topOverlay() ? topOverlay()->findChild<ConfirmDialog *>() : nullptr;
        if (!dialog)
            dialog = qobject_cast<ConfirmDialog *>(topOverlay());
        return dialog != nullptr;
    }));
    pagesTap(dialog->confirmButton());
    ASSERT_TRUE(pagesWaitFor([&] { return !m_updatedOrders.empty(); }));

    navigation().pop();
    EXPECT_TRUE(pagesWaitFor([&] {
        return tab->notifier().pendingLoOrders().isEmpty() &&
               cardsOf(tab, "pendingOrderCard", QStringLiteral("FPT")).isEmpty();
    })) << "the cancelled order is still listed";
}

TEST_F(PortfolioE2E, AHoldingsSymbolAndItsSeeDetailsOpenTheStockDetail)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    portfolio::PortfolioTab *tab = openPortfolioTab();
    ASSERT_NE(tab, nullptr);
    tab->screen()->setCurrentTab(1);
    portfolio::PortfolioStockItem *item = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        item = tab->findChild<portfolio::PortfolioStockItem *>();
        return item && item->isVisible();
    })) << "no holding is listed";
    const QString symbol = item->holding().stockSymbol;

    const auto control = [&](const QString &text) -> QAbstractButton * {
        for (auto *button : item->findChildren<QAbstractButton *>()) {
            if (button->text() == text && button->isVisible())
                return button;
        }
        return nullptr;
    };
    for (const bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "Xem chi tiết" : "the symbol");
        item->setExpanded(expanded);
        QAbstractButton *button = control(expanded ? i18n(QStringLiteral("see_details")) : symbol);
        ASSERT_NE(button, nullptr);
        pagesTap(button);
        ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::market::StockScreenV2"); }))
            << "on top: " << topPageName().toStdString();
        EXPECT_EQ(qobject_cast<market::StockScreenV2 *>(topPage())->notifier().symbol, symbol);
        EXPECT_EQ(navigation().loadingCount(), 0);
        navigation().pop();
        ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("main_tab_bar"); }));
    }
}

TEST_F(PortfolioE2E, ACutHoldingsAnswerShowsTheErrorAndTryAgainLoads)
{
    expectTheErrorThenTheFigures(QStringLiteral("portfolios"), FaultProxy::Fault::cutAnswer());
}

TEST_F(PortfolioE2E, ABalanceWithAWrongEnvelopeShowsTheErrorAndTryAgainLoads)
{
    expectTheErrorThenTheFigures(QStringLiteral("balances"), FaultProxy::Fault::wrongEnvelope());
}

TEST_F(PortfolioE2E, CommunityViewOfAPortfolioReadsTheUsersHistoryHoldingsAndStatistics)
{
    launch(kFlowTrader);
    const auto service = community_portfolio::cmPortfolioInjector()
                             .create<community_portfolio::CmPortfolioService>();

    const auto week = runTask(service->getBalancePeriod(
        kFlowTraderUid, community_portfolio::CmBalancePeriodType::oneWeek));
    ASSERT_GT(week.points.size(), 2);
    EXPECT_TRUE(week.lowest && week.highest);
    EXPECT_LE(week.lowest->value, week.highest->value);

    const auto holdings = runTask(service->getHoldingStocks(kFlowTraderUid));
    ASSERT_FALSE(holdings.isEmpty());
    double shares = 0;
    for (const auto &holding : holdings) {
        EXPECT_FALSE(holding.companyName.isEmpty()) << holding.stockSymbol.toStdString();
        shares += holding.percentage;
    }
    EXPECT_NEAR(shares, 1.0, 1e-9);

    const auto statistics = runTask(service->getStatisticsData(kFlowTraderUid));
    EXPECT_FALSE(statistics.gainLossTransactionRatioStr().isEmpty());
    EXPECT_THROW((void)runTask(service->getStatisticsData(QStringLiteral("nobody"))),
                 std::exception);
}

} // namespace
} // namespace tovra::test
