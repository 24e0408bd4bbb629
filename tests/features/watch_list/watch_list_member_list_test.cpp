/*
 * Runs the member list screen and its notifier over recorded list operations, a price stream fed
 * by hand and, for the search delay, a fake clock. Taps and drops on the screen come back through
 * its callbacks, which the fixture stores in selection and reordered, while calls shows which
 * requests were made. The tests go through the live price, sorting and adding modes, and call
 * settle() before they look at anything that arrives later through the event loop.
 */
#include "core/i18n.h"
#include "core/notification_center.h"
#include "core/rx/subject.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/market/stock_kit/market_stocks/stock_search_field.h"
#include "features/market/stock_kit/market_stocks/watch_stock_card.h"
#include "features/watch_list/ui/member_list/watch_list_change_notifier.h"
#include "features/watch_list/ui/member_list/watch_list_screen.h"
#include "recorded_stock_list.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::watch_list {
namespace {

using fixture::RecordedStockList;

class WatchListMemberList : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SizeConfig::initWindowSize(812);
        SizeConfig::init(QSizeF(375, 812));
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    }

    // The notifier and the screen must agree on the mode, so args.mode is read for the notifier
    // before args is moved into the screen. The callbacks capture the fixture, so a screen must
    // not outlive it.
    std::unique_ptr<WatchListScreen> view(QStringList symbols, WatchListScreen::Args args)
    {
        auto notifier = std::make_unique<WatchListChangeNotifier>(
            std::make_unique<RecordedStockList>(calls), prices.stream(),
            WatchList{.id = "l", .name = "L", .stocks = std::move(symbols)}, args.mode);
        // Replaces a callback the caller may have set. Each report overwrites the stored list, so
        // a test compares with the latest one.
        args.onSelectionChanged = [this](const QStringList &s) { selection = s; };
        args.onReorder = [this](const QStringList &order) { reordered = order; };
        auto screen = std::make_unique<WatchListScreen>(std::move(notifier), std::move(args));
        screen->show();
        settle();
        return screen;
    }
    // Lets answers and queued updates arrive. A recorded search takes 1 ms, which the default
    // covers, but one for "slow" takes 40 ms and needs a longer wait.
    static void settle(int ms = 20) { test::runTask(test::sleepFor(ms)); }

    QStringList calls;
    QStringList selection;
    QStringList reordered;
    // A behavior subject hands its latest value to a new subscriber, so a screen starts from this
    // default value until a test adds a quote.
    rx::BehaviorSubject<market::LivePrices> prices{market::LivePrices{}};
};

TEST_F(WatchListMemberList, ADropCountsTheRowTakenOut)
{
    const struct
    {
        // The target counts the gaps between rows before the dragged row is taken out. Moving A
        // from 0 to 3 first shifts the others up, so A goes in at index 2 and the order is B, C,
        // A, D; 4 is the gap after the last row. An upward move, such as 3 to 0, needs no shift.
        int from, to;
        QStringList order;
    } cases[] = {
        {0, 3, {"B", "C", "A", "D"}}, {0, 4, {"B", "C", "D", "A"}}, {3, 0, {"D", "A", "B", "C"}}};
    for (const auto &each : cases) {
        auto screen = view({"A", "B", "C", "D"}, {.mode = market::WatchStockMode::sorting});
        screen->dropRow(each.from, each.to);
        // The callback has already run when dropRow() returns, whereas the rows on the screen are
        // compared only after settling.
        EXPECT_EQ(reordered, each.order) << each.from << " -> " << each.to;
        settle();
        EXPECT_EQ(screen->shownSymbols(), each.order);
    }
}

TEST_F(WatchListMemberList, EmptyListShowsItsTextWithoutARequest)
{
    auto screen = view({}, {.mode = market::WatchStockMode::live_price});
    EXPECT_TRUE(calls.isEmpty());
    auto *empty = screen->findChild<QLabel *>(QStringLiteral("watchListMembersEmpty"));
    ASSERT_TRUE(empty && empty->isVisible());
    EXPECT_EQ(empty->text(), "Danh sách rỗng");
}

TEST_F(WatchListMemberList, AddingPutsTheNewestChoiceFirstAndLeavesListedSymbolsAlone)
{
    auto screen = view({}, {.mode = market::WatchStockMode::adding, .listedSymbols = {"AAA"}});
    EXPECT_EQ(calls, QStringList{"first"});
    screen->tapRow("AAA");
    EXPECT_TRUE(selection.isEmpty());
    screen->tapRow("BBB");
    // The recorded first page holds just AAA and BBB, so this shows that tapRow() works on the
    // symbol and does not need a row on display.
    screen->tapRow("CCC");
    EXPECT_EQ(selection, (QStringList{"CCC", "BBB"}));
    // A second tap takes the choice back and leaves the others in place.
    screen->tapRow("BBB");
    EXPECT_EQ(selection, QStringList{"CCC"});
}

TEST_F(WatchListMemberList, SearchIsDebouncedRestartsPagingAndDropsStaleAnswers)
{
    // Declared before the screen, so it is destroyed after it and covers the delay of each search.
    test::FakeClock clock;
    auto screen = view({}, {.mode = market::WatchStockMode::adding});
    WatchListChangeNotifier &notifier = screen->notifier();
    notifier.loadMoreCompaniesForAdding();
    settle();
    // The plain list is continued from the last symbol shown, BBB, and not by a page number,
    // although page() still counts up.
    EXPECT_EQ(calls, (QStringList{"first", "after BBB"}));
    EXPECT_EQ(notifier.page(), 2);

    // A text cleared within the delay runs only the clearing.
    notifier.searchCompany("fpt");
    clock.advance(std::chrono::milliseconds(300));
    notifier.searchCompany(QString());
    clock.advance(WatchListChangeNotifier::kSearchDelay);
    settle();
    // The first two entries come from the opening and its second page. What follows must be one
    // load of the plain list, with no search for fpt.
    EXPECT_EQ(calls.mid(2), QStringList{"first"});

    notifier.searchCompany("hpg");
    clock.advance(WatchListChangeNotifier::kSearchDelay);
    settle();
    // A new search starts again at page 1, so the next load asks for its page 2 and adds those
    // rows after the first ones.
    EXPECT_EQ(notifier.page(), 1);
    notifier.loadMoreCompaniesForAdding();
    settle();
    EXPECT_EQ(calls.last(), "search hpg page 2");
    EXPECT_EQ(notifier.companySymbols(), (QStringList{"HPG", "HPG2"}));

    // A slow answer of an older search does not replace the newer one.
    notifier.searchCompany("slow");
    // The full delay passes, so the search for slow is under way before vcb is typed. Its answer
    // takes 40 ms against 1 ms for vcb, and the wait of 80 ms lets it arrive, so the check shows
    // that it was dropped and is not merely outstanding.
    clock.advance(WatchListChangeNotifier::kSearchDelay);
    notifier.searchCompany("vcb");
    clock.advance(WatchListChangeNotifier::kSearchDelay);
    settle(80);
    EXPECT_EQ(notifier.companySymbols(), QStringList{"VCB"});
}

TEST_F(WatchListMemberList, AWatchListMessageReloadsUntilDisposed)
{
    auto screen = view({"FPT"}, {.mode = market::WatchStockMode::live_price});
    NotificationCenter::post(QStringLiteral("didUpdateWatchList"));
    settle();
    EXPECT_EQ(calls, (QStringList{"symbols FPT", "symbols FPT"}));
    // The screen still exists after this, so the unchanged number of calls shows that dispose()
    // itself ends the listening.
    screen->notifier().dispose();
    NotificationCenter::post(QStringLiteral("didUpdateWatchList"));
    settle();
    EXPECT_EQ(calls.size(), 2);
}

/// The row of `symbol` as the member list shows it.
market::WatchStockCard *rowOf(const WatchListScreen &screen, const QString &symbol)
{
    // Gives null when there is no such row, so callers test the result before they use it.
    return screen.findChild<market::WatchStockCard *>(QStringLiteral("WatchStockCard_") + symbol);
}

TEST_F(WatchListMemberList, RowsFollowTheModeAndTheirMarksFollowTheSelection)
{
    auto live = view({"FPT"}, {.mode = market::WatchStockMode::live_price});
    market::WatchStockCard *quoteRow = rowOf(*live, "FPT");
    ASSERT_TRUE(quoteRow && quoteRow->liveCard());
    EXPECT_TRUE(quoteRow->liveCard()->data().watchRow);
    // No quote has come through the stream yet, so the row shows a placeholder for the price.
    EXPECT_EQ(quoteRow->liveCard()->priceText(), "--");
    EXPECT_FALSE(quoteRow->dragHandle());

    auto sorting = view({"FPT", "VCB"}, {.mode = market::WatchStockMode::sorting});
    market::WatchStockCard *sorted = rowOf(*sorting, "VCB");
    ASSERT_TRUE(sorted && sorted->dragHandle());
    EXPECT_FALSE(sorted->liveCard());
    EXPECT_EQ(sorted->selectIcon(), QString()); // the empty ring
    QTest::mouseClick(sorted, Qt::LeftButton, {}, QPoint(sorted->width() / 2, 10));
    EXPECT_EQ(selection, QStringList{"VCB"});
    // Looks the row up again instead of using the earlier pointer, so the check holds even if a
    // selection rebuilds the rows.
    EXPECT_EQ(rowOf(*sorting, "VCB")->selectIcon(), "icons/watch_list/ic_checked.png");
    EXPECT_EQ(rowOf(*sorting, "FPT")->selectIcon(), QString());

    // The sorting screen has left VCB in the shared selection, and the check for an empty one
    // after the click on AAA would fail without this.
    selection.clear();
    auto adding = view({}, {.mode = market::WatchStockMode::adding, .listedSymbols = {"AAA"}});
    market::WatchStockCard *listed = rowOf(*adding, "AAA");
    market::WatchStockCard *fresh = rowOf(*adding, "BBB");
    ASSERT_TRUE(listed && fresh);
    // A symbol already listed has the check mark from the start, although it is not part of the
    // selection.
    EXPECT_EQ(listed->selectIcon(), "icons/watch_list/ic_checked.png");
    EXPECT_EQ(fresh->selectIcon(), "icons/watch_list/ic_add.svg");
    QTest::mouseClick(listed, Qt::LeftButton, {}, QPoint(listed->width() / 2, 10));
    EXPECT_TRUE(selection.isEmpty());
    QTest::mouseClick(fresh, Qt::LeftButton, {}, QPoint(fresh->width() / 2, 10));
    EXPECT_EQ(selection, QStringList{"BBB"});
    EXPECT_EQ(fresh->selectIcon(), "icons/watch_list/ic_checked.png");
}

TEST_F(WatchListMemberList, AQuoteRowAnimatesFromWhatItShowedBefore)
{
    auto screen = view({"FPT"}, {.mode = market::WatchStockMode::live_price});
    // Wraps one quote for FPT in a new price map, since the stream carries whole maps and not
    // single quotes.
    const auto quoteOf = [](qint64 price, double change) {
        std::vector<QString> names{QStringLiteral("FPT")};
        std::vector<market::LivePriceMap::Quote> quotes{std::make_shared<const market::Stock>(
            market::Stock{.matchedPrice = price, .priceChangePercent = change, .symbol = "FPT"})};
        return std::make_shared<const market::LivePriceMap>(
            market::LivePriceMap::fromSnapshot(names, quotes));
    };
    prices.add(quoteOf(200'020, -1.5));
    settle();
    market::LiveStockCard *card = rowOf(*screen, "FPT")->liveCard();
    // The price is shown in thousands with a decimal comma and without a trailing zero: 200020
    // becomes 200,02. The change of -1.5 appears with two decimals and without its sign.
    EXPECT_EQ(card->priceText(), "200,02");
    EXPECT_EQ(card->changeText(), "1.50%");
    // The card fetched above stays in use: the second quote updates it in place and moves the
    // first one into previousValue, from which the animation starts.
    prices.add(quoteOf(201'000, -1));
    settle();
    ASSERT_TRUE(card->data().previousValue);
    EXPECT_EQ(card->data().previousValue->matchedPrice, 200'020);
}

} // namespace
} // namespace tovra::watch_list
