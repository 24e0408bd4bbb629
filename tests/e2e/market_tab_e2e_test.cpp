// A signed-in user on the main tab bar opens the market tab and watches its prices move.

#include "e2e_pages.h"
#include "features/market/ui/market_place/market_top_stocks.h"
#include "features/market/widgets/market_stocks/market_stock_row.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bottom_bar.h"

#include <QMap>
#include <QToolButton>

namespace tovra::test {
namespace {

class MarketTabE2E : public PagesE2E
{
protected:
    /// The price each shown top-stock row reads, by symbol; rows still without a quote are left
    /// out.
    [[nodiscard]] static QMap<QString, QString> shownPrices(const market::MarketTopStocks *section)
    {
        QMap<QString, QString> prices;
        for (const market::MarketStockRow *row : section->rows()) {
            if (row->isVisible() && row->priceText() != QStringLiteral("--"))
                prices.insert(row->company().symbol, row->priceText());
        }
        return prices;
    }

    /// True when a symbol shown in both `before` and `now` reads another price.
    [[nodiscard]] static bool aPriceMoved(const QMap<QString, QString> &before,
                                          const QMap<QString, QString> &now)
    {
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (before.contains(it.key()) && before.value(it.key()) != it.value())
                return true;
        }
        return false;
    }
};

TEST_F(MarketTabE2E, TheMarketTabShowsTheSimulatorsPricesAsTheyMove)
{
    openTheTradingSession(20261216);
    launch(QStringLiteral("demo@tovra.vn"));
    open(QStringLiteral("main_tab_bar"));
    auto *tabs = qobject_cast<screens::MainTabBarView *>(topPage());
    ASSERT_NE(tabs, nullptr);

    pagesTap(tabs->bottomBar()->item(screens::MainTabBarItem::marketPlace));
    market::MarketTopStocks *section = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        section = tabs->findChild<market::MarketTopStocks *>();
        return section && section->isVisible() && !shownPrices(section).isEmpty();
    })) << "the market tab shows no priced top stocks";

    // The simulator ticks until one of the shown stocks trades at another price.
    const QMap<QString, QString> before = shownPrices(section);
    bool moved = false;
    for (int tick = 0; tick < 30 && !moved; ++tick) {
        postSandboxControl(m_server, QStringLiteral("/__sandbox/market"),
                           nlohmann::ordered_json{{"steps", 1}});
        moved = pagesWaitFor([&] { return aPriceMoved(before, shownPrices(section)); }, 500);
    }
    EXPECT_TRUE(moved) << "thirty ticks moved none of " << before.size() << " shown prices";
}

} // namespace
} // namespace tovra::test
