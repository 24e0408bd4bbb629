/*
 * Drives the all-lists page, the add-stock sheet and the rename sheet by mouse clicks, over the
 * bloc and the in-memory lists of the shared fixture. Each test stores its lists and calls
 * `load()` before it builds a page, except the rename test, whose sheet needs no bloc. The
 * callbacks handed to a page write into local variables, so a test can tell that a callback ran,
 * and with what. What reached storage is read from `repository`. The last test has no page and
 * asks the bloc itself which symbols are followed and which are watched.
 */
#include "features/watch_list_v2/ui/add_stock_bottom_sheet.h"
#include "features/watch_list_v2/ui/edit_wl_name_bottom_sheet.h"
#include "features/watch_list_v2/ui/watch_list_item_row.h"
#include "features/watch_list_v2/ui/watch_list_name_field.h"
#include "features/watch_list_v2/ui/watch_list_tick_box.h"
#include "features/watch_list_v2/ui/watch_list_v2_all.h"
#include "features/watch_list_v2/watch_list_v2_pages.h"
#include "watch_list_v2_fixture.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QLineEdit>
#include <QTest>

namespace tovra::watch_list_v2 {
namespace {

using fixture::storedList;
using watch_list::WatchList;

class WatchListV2Pages : public fixture::WatchListV2Screens
{
protected:
    // Rows share one object name, so the list's id is read from a property. `isVisibleTo(&page)`
    // leaves out rows hidden within the page, yet works even when the page itself is not on
    // screen. Null when no such row shows.
    template<class Page> static WatchListItemRow *row(Page &page, const QString &id)
    {
        for (auto *each :
             page.template findChildren<WatchListItemRow *>(QStringLiteral("watchListRow")))
            if (each->property("watchListId").toString() == id && each->isVisibleTo(&page))
                return each;
        return nullptr;
    }
    static void click(QWidget *widget)
    {
        // A missing widget fails the test here, but the assertion leaves only this helper: the
        // test goes on with its next line.
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
        settle(5);
    }
};

TEST_F(WatchListV2Pages, AllListsCountsStoredListsAndDeletesTheTickedOnesInTickingOrder)
{
    // A holding gives the bloc a portfolio list besides the four stored ones. The page must leave
    // it out, so the title counts 4 and the portfolio has no row.
    holdings = {"FPT"};
    repository.lists = {storedList("a", {"VCB"}), storedList("b", {}), storedList("c", {"HPG"}),
                        storedList("d", {"MWG", "FPT"})};
    load();
    int confirmations = 0;
    bool answer = false;
    WatchListV2All page(bloc, {.onBack = {},
                               .createWatchList = {},
                               .openDetail = {},
                               .confirmDelete = [&](std::function<void()> onConfirmed) {
                                   // Stands in for the dialog. While `answer` is false the person
                                   // has turned it down and `onConfirmed` is not called; the
                                   // lambda holds `answer` by reference, so setting it later
                                   // changes the reply.
                                   ++confirmations;
                                   if (answer)
                                       onConfirmed();
                               }});
    page.show();
    EXPECT_TRUE(page.titleText().contains(QStringLiteral("(4)"))) << page.titleText().toStdString();
    EXPECT_EQ(row(page, WatchList::kPorfolioId), nullptr);
    EXPECT_EQ(row(page, "d")->countText(), "2 danh mục");

    auto *mode = page.findChild<RoundedTovraButton *>(QStringLiteral("watchListModeAction"));
    auto *remove = page.findChild<RoundedTovraButton *>(QStringLiteral("watchListDeleteTicked"));
    click(mode);
    ASSERT_TRUE(page.isDeleteMode());
    click(remove);
    EXPECT_EQ(confirmations, 0) << "nothing ticked: no dialog";

    // Ticked as c, a, d while they are stored as a, c, d, so that the deletions below can tell
    // ticking order from stored order.
    for (const char *id : {"c", "a", "d"})
        click(row(page, id));
    click(mode); // leaving the mode keeps the ticks
    click(mode);
    EXPECT_TRUE(page.isPicked("a") && page.isPicked("c") && page.isPicked("d"));

    // The dialog is asked for once, and turning it down deletes nothing.
    click(remove);
    EXPECT_EQ(confirmations, 1);
    EXPECT_TRUE(repository.deleted.isEmpty()) << "not confirmed";

    answer = true;
    click(remove);
    settle();
    EXPECT_EQ(repository.deleted, (QStringList{"c", "a", "d"}));
    // The page stays in delete mode after deleting, but with no tick left its delete action is
    // inactive. Of the four lists only "b" remains, hence "(1)".
    EXPECT_TRUE(page.isDeleteMode());
    EXPECT_FALSE(page.isDeleteActive());
    EXPECT_TRUE(page.titleText().contains(QStringLiteral("(1)")));
}

TEST_F(WatchListV2Pages, AddStockSheetSkipsListsHoldingTheSymbolAndRefusesAllPastTwenty)
{
    QStringList twenty;
    // Twenty symbols, S0 to S19, bring a list exactly to the limit, so one more stock is too many.
    for (int i = 0; i < 20; ++i)
        twenty.append(QStringLiteral("S%1").arg(i));
    repository.lists = {storedList("five", {"A", "B", "C", "D", "E"}), storedList("full", twenty),
                        storedList("has", {"FPT"})};
    load();
    QString toast;
    std::optional<bool> closed;
    AddStockBottomSheet sheet(bloc, {.symbols = {"FPT"},
                                     .close = [&](bool added) { closed = added; },
                                     .createWatchList = {},
                                     .showFailure = [&](const QString &m) { toast = m; },
                                     .closeFailure = {}});
    sheet.show();
    WatchListItemRow *holding = row(sheet, "has");
    ASSERT_TRUE(holding);
    // A list that already holds the symbol shows a tick without being picked: a click on it
    // changes nothing, and it will not be written.
    EXPECT_TRUE(holding->tickBox()->isTicked());
    click(holding);
    EXPECT_FALSE(sheet.isPicked("has"));

    auto *add = sheet.findChild<RoundedTovraButton *>(QStringLiteral("watchListAddToLists"));
    click(add);
    // `closed` stays unset until the sheet calls `close`, so this also rules out a call with
    // false.
    EXPECT_TRUE(toast.isEmpty() && !closed) << "nothing ticked: nothing happens";

    // "five" has room, as 5 + 1 = 6, but "full" would reach 21. The one list over the limit is the
    // 1 named in the message, and it stops the whole addition: "five" is not written either.
    click(row(sheet, "five"));
    click(row(sheet, "full"));
    click(add);
    EXPECT_EQ(toast, "Số lượng sản phẩm theo dõi tối đa là 20 mục. Vui lòng bỏ chọn bớt 1 mục để "
                     "tiếp tục.");
    EXPECT_FALSE(closed);
    EXPECT_TRUE(repository.written.isEmpty());

    // A second click takes the tick off "full", which leaves "five" as the only list to write.
    click(row(sheet, "full"));
    click(add);
    settle();
    EXPECT_EQ(closed, true);
    ASSERT_EQ(repository.written.size(), 1);
    // The new symbol goes to the end, after the stocks already there.
    EXPECT_EQ(repository.written.first().stocks, (QStringList{"A", "B", "C", "D", "E", "FPT"}));
    EXPECT_TRUE(navigation.snackBars.contains(QStringLiteral("Thêm vào danh sách thành công")));
}

TEST_F(WatchListV2Pages, RenameSheetReportsTheNameAsTypedUnlessItHoldsASpecialCharacter)
{
    QStringList reported;
    std::optional<bool> closed;
    EditWlNameBottomSheet sheet({.name = "Old",
                                 .onChanged = [&](const QString &name) { reported.append(name); },
                                 .close = [&](bool renamed) { closed = renamed; }});
    auto *create = sheet.findChild<RoundedTovraButton *>(QStringLiteral("watchListCreate"));
    // An empty name, a hyphen and a dot are refused. Three spaces pass, because the name is not
    // trimmed before it is checked.
    const struct
    {
        const char *typed;
        bool sent;
    } cases[] = {{"", false}, {"Ngân-hàng", false}, {"a.b", false}, {"   ", true}};
    for (const auto &each : cases) {
        sheet.field()->input()->setText(QString::fromUtf8(each.typed));
        click(create);
        EXPECT_EQ(closed.has_value(), each.sent) << each.typed;
        // Cleared so that one case's answer cannot count for the next.
        closed.reset();
    }
    // Refused names are never reported, and the accepted one arrives with its spaces.
    EXPECT_EQ(reported, QStringList{"   "});
}

// Shown the VN30 group in place of lists of their own, a new user watches none of its stocks,
// so the stock lists let them pick from it; once they store a list, its stocks are watched.
TEST_F(WatchListV2Pages, TheVN30ShownInPlaceOfListsIsNotWatched)
{
    // No holdings and no stored lists, so the bloc has only the group to fall back on.
    vn30 = {"ACB", "FPT"};
    load();
    ASSERT_EQ(bloc.state().currentWatchListId, QLatin1String(WatchList::kVn30Id));
    // The same state gives two answers: the group's symbols are followed, but none of them counts
    // as watched.
    EXPECT_EQ(bloc.followedSymbols(), (QStringList{"ACB", "FPT"}));
    EXPECT_TRUE(watchedSymbolsOf(bloc).isEmpty());

    repository.lists = {storedList("a", {"FPT", "VCB"})};
    load();
    // FPT is in both the group and the stored list; ACB, in the group alone, must not appear.
    EXPECT_EQ(watchedSymbolsOf(bloc), (QStringList{"FPT", "VCB"}));
}

} // namespace
} // namespace tovra::watch_list_v2
