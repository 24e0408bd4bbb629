/*
 * Exercises the watch list detail page as a user would, by clicking its buttons and reading its
 * title, cards and the writes that reach the repository. Stored lists come in through the list
 * bloc and live prices through a separate one, and cards need both before they appear. The dialogs
 * for renaming and confirming are replaced by callbacks that answer within the call. A last test
 * takes the detail bloc alone and overlaps two look-ups on a fake clock.
 */
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/watch_list_v2/ui/bloc/watch_list_detail_bloc.h"
#include "features/watch_list_v2/ui/watch_list_detail.h"
#include "support/fake_clock.h"
#include "support/window_clicks.h"
#include "watch_list_v2_fixture.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace tovra::watch_list_v2 {
namespace {

using fixture::storedList;
using watch_list::WatchList;

class WatchListDetailTest : public fixture::WatchListV2Screens
{
protected:
    // The callbacks read newName and confirm when they are called, so a test can change the answer
    // while the page is open. They capture the fixture, which outlives the page because the page
    // is a local of the test body.
    WatchListDetail::Args args()
    {
        return {.onBack = {},
                .addStock = {},
                .openStock = {},
                .rename = [this](const QString &,
                                 std::function<void(QString)> onRenamed) { onRenamed(newName); },
                .confirmRemove =
                    [this](std::function<void()> onConfirmed) {
                        ++confirmations;
                        if (confirm)
                            onConfirmed();
                    },
                .companiesBySymbols = &companies};
    }
    static QStringList cardSymbols(const WatchListDetail &page)
    {
        QStringList symbols;
        // Hidden cards may still be children of the page, so visibility is checked relative to it.
        for (const auto *card : page.findChildren<market::LiveStockCard *>())
            if (card->isVisibleTo(&page))
                symbols.append(card->data().symbol);
        return symbols;
    }
    static void click(QWidget *widget)
    {
        // A fatal assertion returns from this helper, not from the test: a missing button is
        // reported and the test carries on with its next line.
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
        settle(5);
    }
    // Clicks nothing when no visible card has the symbol; the mistake then surfaces in the
    // caller's later expectations.
    static void tick(WatchListDetail &page, const QString &symbol)
    {
        // A tick rebuilds the rows: the cards found before it are gone after it.
        for (auto *card : page.findChildren<market::LiveStockCard *>()) {
            if (card->isVisibleTo(&page) && card->data().symbol == symbol) {
                click(card->statusButton());
                return;
            }
        }
    }

    QString newName = QStringLiteral("Renamed");
    bool confirm = true;
    int confirmations = 0;
};

TEST_F(WatchListDetailTest, ShowsTheCountThenOneCardPerSymbolOnceLivePricesCame)
{
    repository.lists = {storedList("a", {"VCB", "FPT", "HPG"})};
    load();
    WatchListDetail page(repository.lists.first(), bloc, prices, args());
    page.show();
    EXPECT_TRUE(page.titleText().contains(QStringLiteral("(3)")));
    // Looked for before settling, while the company look-up has yet to answer.
    EXPECT_TRUE(page.findChild<market::StockListSkeleton *>());
    settle();
    EXPECT_TRUE(cardSymbols(page).isEmpty()) << "no live map yet: empty entries, not dashes";
    prices.add(live_stock::UpdateLiveStockEvent{pricesOf({"VCB", "FPT", "HPG"})});
    settle(5);
    EXPECT_EQ(cardSymbols(page), (QStringList{"VCB", "FPT", "HPG"}));

    // The stock list added a symbol: the stored list comes back longer.
    repository.lists.first().stocks.append("MWG");
    // Nothing is handed to the page itself: it has to pick up the fourth symbol from the bloc's
    // reload.
    bloc.add(GetWatchList{});
    settle();
    EXPECT_TRUE(page.titleText().contains(QStringLiteral("(4)")));
    EXPECT_EQ(page.watchList().stocks.size(), 4);
}

// In edit mode the pencil stands right after the title, in the bar's middle, not at its edge
// with the action; a long name gives way to the count and the pencil, on one line.
TEST_F(WatchListDetailTest, ThePencilFollowsTheTitleInEditMode)
{
    repository.lists = {storedList("a", {"VCB", "FPT", "HPG"})};
    repository.lists.first().name =
        QStringLiteral("Danh mục cổ phiếu ngân hàng và bất động sản dài hạn của tôi năm 2027");
    load();
    WatchListDetail page(repository.lists.first(), bloc, prices, args());
    page.resize(540, 1080);
    page.show();
    // The clicks below go to the native window, which must be on screen to receive them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    settle();
    auto *pencil = page.findChild<QToolButton *>(QStringLiteral("watchListRename"));
    ASSERT_NE(pencil, nullptr);
    EXPECT_FALSE(pencil->isVisible()) << "the pencil belongs to edit mode";
    auto *mode = page.findChild<RoundedTovraButton *>(QStringLiteral("watchListModeAction"));
    ASSERT_TRUE(test::waitForTapToLand(*mode, mode->rect().center()));
    // Sent to the window at the button's position instead of to the button, so the press is routed
    // by what lies there. A button covered by another widget would miss it, which click() on the
    // widget would not show.
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, test::windowPointOf(*mode));
    settle(5);
    ASSERT_TRUE(page.isEditMode());
    ASSERT_TRUE(pencil->isVisible());

    const QLabel *title = nullptr;
    // The title label is found by its count, which has to survive the shortening of the name.
    for (const QLabel *label : page.findChildren<QLabel *>())
        if (label->text().contains(QStringLiteral("(3)")))
            title = label;
    ASSERT_NE(title, nullptr);
    // The three widgets may have different parents; mapping each to the page gives boxes that can
    // be compared.
    const QRect titleBox(title->mapTo(&page, QPoint(0, 0)), title->size());
    const QRect pencilBox(pencil->mapTo(&page, QPoint(0, 0)), pencil->size());
    const QRect modeBox(mode->mapTo(&page, QPoint(0, 0)), mode->size());
    EXPECT_GE(pencilBox.left(), titleBox.right());
    // QRect::right() is the last pixel inside the box, so touching boxes differ by 1 and a
    // difference of 12 leaves 11 free pixels.
    EXPECT_LE(pencilBox.left() - titleBox.right(), 12) << "the pencil stands apart from the title";
    EXPECT_LT(pencilBox.right(), modeBox.left()) << "the pencil overlaps the action";
    EXPECT_TRUE(page.titleText().contains(QStringLiteral("…"))) << "the long name is not cut";
    EXPECT_GE(QFontMetrics(title->font()).horizontalAdvance(QStringLiteral("x")), 1);
    EXPECT_LE(titleBox.width(), title->parentWidget()->width());

    // A tap on the pencil renames.
    ASSERT_TRUE(test::waitForTapToLand(*pencil, pencil->rect().center()));
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, test::windowPointOf(*pencil));
    settle(5);
    EXPECT_TRUE(page.titleText().startsWith(QStringLiteral("Renamed")));
}

TEST_F(WatchListDetailTest, EditModeRemovesTheTickedStocksAfterTheConfirmationAndRenames)
{
    repository.lists = {storedList("a", {"A", "B", "C", "D", "E"})};
    load();
    WatchListDetail page(repository.lists.first(), bloc, prices, args());
    page.resize(540, 1080);
    page.show();
    // Without live prices there are no cards, and so nothing to tick later on.
    prices.add(live_stock::UpdateLiveStockEvent{pricesOf({"A", "B", "C", "D", "E"})});
    settle();
    auto *mode = page.findChild<RoundedTovraButton *>(QStringLiteral("watchListModeAction"));
    auto *done = page.findChild<RoundedTovraButton *>(QStringLiteral("watchListRemoveDone"));
    click(mode);
    ASSERT_TRUE(page.isEditMode());
    // A second tap with nothing ticked leaves edit mode and must not write.
    click(mode);
    EXPECT_FALSE(page.isEditMode()) << "the action only leaves edit mode";
    EXPECT_TRUE(repository.written.isEmpty());

    click(mode);
    click(page.findChild<QToolButton *>(QStringLiteral("watchListRename")));
    // Read ahead of the settling below, so the new title cannot depend on the repository's answer;
    // the write is counted after it.
    EXPECT_TRUE(page.titleText().startsWith(QStringLiteral("Renamed"))) << "before the write";
    EXPECT_TRUE(page.isEditMode());
    settle();
    ASSERT_EQ(repository.written.size(), 1);
    EXPECT_EQ(repository.written.last().name, "Renamed");

    // Cancelling has to keep both edit mode and the tick on "B", since the next step builds on
    // them.
    confirm = false;
    tick(page, "B");
    click(done);
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(repository.written.size(), 1) << "cancelled: nothing changes";

    confirm = true;
    // "B" is still ticked from the cancelled attempt, so the confirmed removal takes B and D
    // together and leaves A, C, E in their old order.
    tick(page, "D");
    click(done);
    settle();
    EXPECT_FALSE(page.isEditMode());
    ASSERT_EQ(repository.written.size(), 2);
    EXPECT_EQ(repository.written.last().stocks, (QStringList{"A", "C", "E"}));
    // The removal writes the whole list, so it must carry the new name and not the one the page
    // was opened with.
    EXPECT_EQ(repository.written.last().name, "Renamed");
}

TEST(WatchListDetailBlocTest, DropsALookUpOvertakenByANewerOne)
{
    test::FakeClock clock;
    WatchListDetailBloc bloc([](QStringList symbols) -> QCoro::Task<QList<market::CompanySimple>> {
        // One symbol takes 40 ms and two take 1 ms, so "OLD", asked first, answers last.
        co_await test::clockDelay(symbols.size() == 1 ? 40 : 1);
        QList<market::CompanySimple> rows;
        for (const QString &symbol : symbols)
            rows.append(market::CompanySimple{.symbol = symbol});
        co_return rows;
    });
    bloc.add(WlGetCompanyByStock{{"OLD"}});
    bloc.add(WlGetCompanyByStock{{"A", "B"}});
    // Past 40 ms, so the overtaken answer has really arrived before the state is read.
    clock.advanceInSteps(std::chrono::milliseconds(60));
    const auto *success = std::get_if<WlStockDetailSuccess>(&bloc.state());
    ASSERT_TRUE(success);
    EXPECT_EQ(success->companies.keys().size(), 2);
    EXPECT_FALSE(success->companies.contains("OLD"));
}

} // namespace
} // namespace tovra::watch_list_v2
