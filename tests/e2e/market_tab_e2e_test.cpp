// A signed-in user on the main tab bar opens the market tab and watches its prices move.

#include "e2e_pages.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/market/stock_kit/market_stocks/stock_pick_controls.h"
#include "features/market/stock_kit/market_stocks/stock_pick_selection.h"
#include "features/market/stock_kit/market_stocks/stock_search_field.h"
#include "features/market/stock_kit/stock_list/stock_list_area.h"
#include "features/market/stock_kit/stock_list/stock_list_change_notifier.h"
#include "features/market/stock_kit/stock_list/stock_list_screen_v2.h"
#include "features/market/ui/market_industry/market_sector_screen.h"
#include "features/market/ui/market_place/market_top_stocks.h"
#include "features/market/ui/stock_detail_v2/analysis/stock_analyze_tab.h"
#include "features/market/ui/stock_detail_v2/analysis/technical_indicator_chart.h"
#include "features/market/ui/stock_detail_v2/overview/stock_over_view_indexs.h"
#include "features/market/ui/stock_detail_v2/overview/stock_overview_event.h"
#include "features/market/ui/stock_detail_v2/overview/stock_overview_tab.h"
#include "features/market/ui/stock_detail_v2/stock_screen_v2.h"
#include "features/search_global/ui/global_search_screen.h"
#include "features/search_global/ui/search_keyword_views.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bottom_bar.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/create_list_button.h"
#include "widgets/lists/tovra_tab_bar.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QToolButton>

namespace tovra::test {
namespace {

class MarketTabE2E : public PagesE2E
{
protected:
    /// Every shown text of `area` that its label, or a box around it inside `area`, cuts.
    [[nodiscard]] static QStringList cutTexts(const QWidget *area)
    {
        // Hidden and empty labels are skipped. Visibility is judged relative to the area, so the
        // area itself need not be on screen to be measured.
        QStringList cut;
        for (const QLabel *label : area->findChildren<QLabel *>()) {
            if (!label->isVisibleTo(area) || label->text().isEmpty())
                continue;
            // What of the label its boxes leave to see.
            QRect shown(label->mapTo(area, QPoint(0, 0)), label->size());
            // Narrows the label's rectangle by each box between it and the area. The area itself
            // is left out, so text running past its own edge is not counted as cut by it.
            for (const QWidget *box = label->parentWidget(); box && box != area;
                 box = box->parentWidget())
                shown &= QRect(box->mapTo(area, QPoint(0, 0)), box->size());
            if (shown.isEmpty())
                continue; // scrolled out of a sideways strip
            // Wrapped text needs the height it takes at the label's present width; other text is
            // taken as one line of its font.
            const int highNeeded = label->wordWrap() ? label->heightForWidth(label->width())
                                                     : label->fontMetrics().height();
            // Zero switches the width check off: wrapped text breaks to fit, and measuring rich
            // text this way would count its markup as letters.
            const int wideNeeded = label->wordWrap() || label->textFormat() == Qt::RichText
                                       ? 0
                                       : label->fontMetrics().horizontalAdvance(label->text());
            if (highNeeded > shown.height() || wideNeeded > label->contentsRect().width())
                cut.append(label->text() + QStringLiteral(" needs ") + QString::number(wideNeeded) +
                           QLatin1Char('x') + QString::number(highNeeded) +
                           QStringLiteral(", shows ") + QString::number(shown.width()) +
                           QLatin1Char('x') + QString::number(shown.height()));
        }
        return cut;
    }

    static void picture(QWidget *widget, const char *name)
    {
        settleForPicture(500);
        widget->grab().save(screenshotFolder() + QLatin1Char('/') + QLatin1String(name) +
                            QStringLiteral(".png"));
    }

    /// The price each shown top-stock row reads, by symbol; rows still without a quote are left
    /// out.
    [[nodiscard]] static QMap<QString, QString> shownPrices(const market::MarketTopStocks *section)
    {
        QMap<QString, QString> prices;
        for (const market::LiveStockCard *row : section->rows()) {
            // A visible row without a quote is passed over, so an empty result means that no price
            // has arrived yet.
            if (row->isVisible() && row->data().stock)
                prices.insert(row->data().symbol, row->priceText());
        }
        return prices;
    }

    /// True when a symbol shown in both `before` and `now` reads another price.
    [[nodiscard]] static bool aPriceMoved(const QMap<QString, QString> &before,
                                          const QMap<QString, QString> &now)
    {
        // Symbols that entered or left the list do not count as a move. With FPT at 95 and HPG at
        // 27 before, and FPT at 95 and VCB at 60 now, the answer is false.
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (before.contains(it.key()) && before.value(it.key()) != it.value())
                return true;
        }
        return false;
    }
};

TEST_F(MarketTabE2E, TheMarketTabShowsTheSimulatorsPricesAsTheyMove)
{
    // The session is opened before the app starts, so the app meets an open market from its first
    // screen.
    openTheTradingSession(20261216);
    launch(QStringLiteral("demo@tovra.vn"));
    open(QStringLiteral("main_tab_bar"));
    auto *tabs = qobject_cast<screens::MainTabBarView *>(topPage());
    ASSERT_NE(tabs, nullptr);

    pagesTap(tabs->bottomBar()->item(screens::MainTabBarItem::marketPlace));
    market::MarketTopStocks *section = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        // Searched for on each poll, because the tab may build its contents only after the tap.
        section = tabs->findChild<market::MarketTopStocks *>();
        return section && section->isVisible() && !shownPrices(section).isEmpty();
    })) << "the market tab shows no priced top stocks";

    // The simulator ticks until one of the shown stocks trades at another price.
    const QMap<QString, QString> before = shownPrices(section);
    bool moved = false;
    // One tick may leave the shown prices as they were, so the market is stepped one at a time, up
    // to 30 times, with a wait of at most 500 after each. The comparison is with the first reading
    // throughout, so a change need not come from the latest tick.
    for (int tick = 0; tick < 30 && !moved; ++tick) {
        postSandboxControl(m_server, QStringLiteral("/__sandbox/market"),
                           nlohmann::ordered_json{{"steps", 1}});
        moved = pagesWaitFor([&] { return aPriceMoved(before, shownPrices(section)); }, 500);
    }
    EXPECT_TRUE(moved) << "thirty ticks moved none of " << before.size() << " shown prices";
}

// The search opened from the market tab's search box: its field has the keyboard, and what is
// typed there brings, after the typing pause, the suggestions for the typed text; the results
// come with the keyboard's Enter.
TEST_F(MarketTabE2E, TheSearchSuggestsAsTheUserTypesAndSearchesOnEnter)
{
    launch(QStringLiteral("demo@tovra.vn"));
    open(QStringLiteral("main_tab_bar"));
    auto *tabs = qobject_cast<screens::MainTabBarView *>(topPage());
    ASSERT_NE(tabs, nullptr);
    pagesTap(tabs->bottomBar()->item(screens::MainTabBarItem::marketPlace));
    market::StockSearchField *box = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        box = tabs->findChild<market::StockSearchField *>();
        return box && box->isVisible();
    }));
    pagesTap(box);
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageIs("tovra::search_global::GlobalSearchScreen"); }));
    auto *search = qobject_cast<search_global::GlobalSearchScreen *>(topPage());
    QLineEdit *field = search->appBar()->field();
    ASSERT_TRUE(pagesWaitFor([&] { return QApplication::focusWidget() == field; }))
        << "the search field has no keyboard as the screen opens";
    // The typing below goes to whatever has the focus, so the test first makes sure that keys
    // arrive.
    ASSERT_TRUE(waitForKeysToLand(*m_app));

    // Finds the rows anew at each call and gives an empty list while there are none, so it can be
    // used before, during and after the suggestions change.
    const auto suggested = [&] {
        const auto *rows = search->findChild<search_global::SearchKeywordRows *>();
        return rows ? rows->suggestions()->keywords() : QStringList();
    };
    const QStringList before = suggested();
    pagesTypeIntoFocus(m_app.get(), QStringLiteral("HP"));
    // Checked right after typing with no wait between: suggestions that had already changed would
    // mean the typing pause was skipped.
    EXPECT_EQ(suggested(), before) << "suggested before the typing pause";
    ASSERT_TRUE(pagesWaitFor([&] {
        const QStringList now = suggested();
        // The emptiness check is needed because all_of is true for an empty list, so cleared
        // suggestions would otherwise pass as matching ones.
        return now != before && !now.isEmpty() &&
               std::all_of(now.cbegin(), now.cend(), [](const QString &word) {
                   return word.contains(QStringLiteral("HP"), Qt::CaseInsensitive);
               });
    })) << "no suggestions for the typed text: "
        << suggested().join(u", ").toStdString();
    EXPECT_TRUE(search->appBar()->clearButton()->isVisible());
    // Typing alone must not search; this has to be checked before Enter is pressed, which creates
    // the result view.
    EXPECT_EQ(search->resultView(), nullptr) << "results before the search was asked for";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(pagesWaitFor([&] { return search->resultView() != nullptr; }))
        << "Enter brought no results";
    EXPECT_TRUE(search->appBar()->tabBar()->isVisible());
}

TEST_F(MarketTabE2E, ASeededSharesPageShowsItsGroupsEventsAndIndicatorsWhole)
{
    launch(QStringLiteral("demo@tovra.vn"));
    // The size is fixed before the page opens, since whether a text is cut depends on the width it
    // is laid out in.
    m_app->resize(540, 1080);
    open(QStringLiteral("/stockScreenV2"), market::StockDetalArgs{QStringLiteral("FPT"), {}},
         "tovra::market::StockScreenV2");
    auto *stock = qobject_cast<market::StockScreenV2 *>(topPage());
    ASSERT_NE(stock, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return stock->tabBar() != nullptr; }));
    stock->tabBar()->setCurrentIndex(1);

    // Warrants are issued on FPT and funds hold it: both groups are offered beside it.
    market::StockOverViewIndexs *overview = nullptr;
    // Waits for exactly two items, because the groups may arrive after the page itself and a
    // single one would leave the title checks below incomplete.
    ASSERT_TRUE(pagesWaitFor([&] {
        overview = stock->findChild<market::StockOverViewIndexs *>();
        return overview &&
               overview->findChildren<QWidget *>(QStringLiteral("StockSectorItem")).size() == 2;
    })) << "no related groups on the page of FPT";
    QStringList titles;
    // The titles are collected from the labels inside each item and searched without regard to
    // order, so either group may come first.
    for (const QWidget *item : overview->findChildren<QWidget *>(QStringLiteral("StockSectorItem")))
        for (const QLabel *label : item->findChildren<QLabel *>())
            titles.append(label->text());
    EXPECT_TRUE(titles.contains(QStringLiteral("Chứng quyền"))) << titles.join(", ").toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Quỹ ETF"))) << titles.join(", ").toStdString();
    // The pages take their height over 100 ms; on a loaded machine later.
    (void)pagesWaitFor([&] { return cutTexts(overview).isEmpty(); }, 3000);
    // Compares the joined list with an empty string, so a failure prints each cut text with its
    // needed and shown size. The wait before it drops its result because this line gives the
    // verdict.
    EXPECT_EQ(cutTexts(overview).join(QStringLiteral("; ")).toStdString(), "");
    auto *tab = stock->findChild<market::StockOverviewTab *>();
    ASSERT_NE(tab, nullptr);
    picture(tab, "stock_overview_groups");

    tab->select(1);
    market::StockOverviewEvent *events = nullptr;
    // Being visible is not enough while the page is still growing, so a height above 60 is
    // required before its texts are measured.
    ASSERT_TRUE(pagesWaitFor([&] {
        events = stock->findChild<market::StockOverviewEvent *>();
        return events && events->isVisible() && events->height() > 60;
    })) << "no events of FPT";
    (void)pagesWaitFor([&] { return cutTexts(events).isEmpty(); }, 3000);
    EXPECT_EQ(cutTexts(events).join(QStringLiteral("; ")).toStdString(), "");
    picture(tab, "stock_overview_events");

    stock->tabBar()->setCurrentIndex(2);
    auto *analysis = stock->findChild<market::StockAnalyzeTab *>();
    ASSERT_NE(analysis, nullptr);
    analysis->select(1);
    // The technical page may not exist yet after the selection, so the pointer is tested before
    // its visibility and height.
    ASSERT_TRUE(pagesWaitFor([&] {
        return analysis->technical() && analysis->technical()->isVisible() &&
               analysis->technical()->height() > 100;
    })) << "no technical indicators of FPT";
    (void)pagesWaitFor([&] { return cutTexts(analysis->technical()).isEmpty(); }, 3000);
    // No gaps: the taller page beside it leaves its figures at the top, at their own heights.
    for (const QWidget *part :
         analysis->technical()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (part->isVisible()) {
            // A figure stretched to fill the height of a taller neighbour would be higher than its
            // size hint. Only direct, visible children are compared, as a hidden one need not have
            // been laid out.
            EXPECT_EQ(part->height(), part->sizeHint().height()) << part->metaObject()->className();
        }
    EXPECT_EQ(cutTexts(analysis->technical()).join(QStringLiteral("; ")).toStdString(), "");
    picture(analysis, "stock_technical_indicators");
}

TEST_F(MarketTabE2E, AGroupShowsItsNameCountAndMembersAndMakesAWatchListOfThePicks)
{
    launch(QStringLiteral("demo@tovra.vn"));
    open(QStringLiteral("/market_company_sector"), QStringLiteral("vn30"),
         "tovra::market::MarketSectorScreen");
    auto *screen = qobject_cast<market::MarketSectorScreen *>(topPage());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return screen->headerText() == QStringLiteral("VN30 (30)"); }))
        << screen->headerText().toStdString();
    // A reference to the list's live model, so the rows loaded later are seen through it as well.
    market::StockListChangeNotifier &rows = screen->list().model();
    ASSERT_TRUE(pagesWaitFor([&] { return !rows.companies().isEmpty(); }))
        << "loading " << rows.isLoading() << " rows " << screen->list().area()->rows()->rowCount();

    // The list pages on its own; the group has 30 members.
    while (rows.companies().size() < 30) {
        const auto before = rows.companies().size();
        QCoro::waitFor(rows.loadMore());
        // Each load must add rows; without this check a list that stops short of 30 would keep the
        // loop running forever.
        ASSERT_GT(rows.companies().size(), before) << "paging stopped";
    }

    QStringList asked;
    // Kept so that it can be put back: the replacement below writes into a list local to this
    // test.
    const market::CreateWatchList installed = market::marketCreateWatchList();
    market::setMarketCreateWatchList(
        [&asked](QStringList symbols, QString suggest) -> QCoro::Task<bool> {
            asked = symbols;
            // Puts the suggested name in front of the symbols, so one comparison at the end covers
            // the name, the picks and their order.
            asked.prepend(suggest);
            co_return true;
        });
    // Selection is started first, so that the taps on the rows that follow count as picks.
    pagesTap(screen->picks().createButton());
    QStringList picked;
    // Picks one more than the 20 in the counter, which therefore reads 21/20: it goes on counting
    // past the limit.
    for (int i = 0; i < 21; ++i) {
        picked.append(rows.companies().at(i).symbol);
        screen->list().tapStatus(picked.last());
    }
    EXPECT_EQ(screen->picks().counter()->text(), QStringLiteral("21/20"));
    pagesTap(screen->picks().doneButton());
    // The request runs through a coroutine and may come after the tap, so the recorded list is
    // waited for. It cannot stay empty once asked, as it holds at least the suggested name.
    ASSERT_TRUE(pagesWaitFor([&] { return !asked.isEmpty(); }));
    market::setMarketCreateWatchList(installed);
    // All 21 picks are expected behind the name, 22 entries in the order they were tapped.
    EXPECT_EQ(asked, QStringList{QStringLiteral("VN30")} + picked);
    // The replacement answered true, and after that answer the screen has to leave selection and
    // forget its picks.
    EXPECT_FALSE(screen->picks().selection().isSelecting());
    EXPECT_FALSE(screen->picks().selection().hasSelection());
}

TEST_F(MarketTabE2E, AnIndustryShowsItsNameAndItsMembers)
{
    launch(QStringLiteral("demo@tovra.vn"));
    open(QStringLiteral("/market_industry"), QStringLiteral("8300"),
         "tovra::market::MarketSectorScreen");
    auto *screen = qobject_cast<market::MarketSectorScreen *>(topPage());
    ASSERT_NE(screen, nullptr);
    // Only the name and the opening bracket are matched, so the number of members may change
    // without breaking the test; the next check rules out zero.
    ASSERT_TRUE(pagesWaitFor([&] {
        return screen->headerText().startsWith(QStringLiteral("Ngân hàng ("));
    })) << screen->headerText().toStdString();
    EXPECT_NE(screen->headerText(), QStringLiteral("Ngân hàng (0)"));
    market::StockListChangeNotifier &rows = screen->list().model();
    ASSERT_TRUE(pagesWaitFor([&] { return !rows.companies().isEmpty(); }));
    // Looks only among the rows loaded so far, with no further paging, so ACB has to be in what
    // the list brings by itself.
    EXPECT_TRUE(std::any_of(
        rows.companies().cbegin(), rows.companies().cend(),
        [](const market::CompanySimple &c) { return c.symbol == QStringLiteral("ACB"); }));
}

} // namespace
} // namespace tovra::test
