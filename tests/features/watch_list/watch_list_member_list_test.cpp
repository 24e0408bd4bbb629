#include "core/i18n.h"
#include "core/notification_center.h"
#include "core/rx/subject.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/market/stock_kit/market_stocks/stock_search_field.h"
#include "features/watch_list/ui/member_list/watch_list_change_notifier.h"
#include "features/watch_list/ui/member_list/watch_list_screen.h"
#include "recorded_stock_list.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QLabel>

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

    std::unique_ptr<WatchListScreen> view(QStringList symbols, WatchListScreen::Args args)
    {
        auto notifier = std::make_unique<WatchListChangeNotifier>(
            std::make_unique<RecordedStockList>(calls), prices.stream(),
            WatchList{.id = "l", .name = "L", .stocks = std::move(symbols)}, args.mode);
        args.onSelectionChanged = [this](const QStringList &s) { selection = s; };
        args.onReorder = [this](const QStringList &order) { reordered = order; };
        auto screen = std::make_unique<WatchListScreen>(std::move(notifier), std::move(args));
        screen->show();
        settle();
        return screen;
    }
    static void settle(int ms = 20) { test::runTask(test::sleepFor(ms)); }

    QStringList calls;
    QStringList selection;
    QStringList reordered;
    rx::BehaviorSubject<market::LivePrices> prices{market::LivePrices{}};
};

TEST_F(WatchListMemberList, ADropCountsTheRowTakenOut)
{
    const struct
    {
        int from, to;
        QStringList order;
    } cases[] = {
        {0, 3, {"B", "C", "A", "D"}}, {0, 4, {"B", "C", "D", "A"}}, {3, 0, {"D", "A", "B", "C"}}};
    for (const auto &each : cases) {
        auto screen = view({"A", "B", "C", "D"}, {.mode = WatchStockMode::sorting});
        screen->dropRow(each.from, each.to);
        EXPECT_EQ(reordered, each.order) << each.from << " -> " << each.to;
        settle();
        EXPECT_EQ(screen->shownSymbols(), each.order);
    }
}

TEST_F(WatchListMemberList, EmptyListShowsItsTextWithoutARequest)
{
    auto screen = view({}, {.mode = WatchStockMode::live_price});
    EXPECT_TRUE(calls.isEmpty());
    auto *empty = screen->findChild<QLabel *>(QStringLiteral("watchListMembersEmpty"));
    ASSERT_TRUE(empty && empty->isVisible());
    EXPECT_EQ(empty->text(), "Danh sách rỗng");
}

TEST_F(WatchListMemberList, AddingPutsTheNewestChoiceFirstAndLeavesListedSymbolsAlone)
{
    auto screen = view({}, {.mode = WatchStockMode::adding, .listedSymbols = {"AAA"}});
    EXPECT_EQ(calls, QStringList{"first"});
    screen->tapRow("AAA");
    EXPECT_TRUE(selection.isEmpty());
    screen->tapRow("BBB");
    screen->tapRow("CCC");
    EXPECT_EQ(selection, (QStringList{"CCC", "BBB"}));
    screen->tapRow("BBB");
    EXPECT_EQ(selection, QStringList{"CCC"});
}

TEST_F(WatchListMemberList, SearchIsDebouncedRestartsPagingAndDropsStaleAnswers)
{
    test::FakeClock clock;
    auto screen = view({}, {.mode = WatchStockMode::adding});
    WatchListChangeNotifier &notifier = screen->notifier();
    notifier.loadMoreCompaniesForAdding();
    settle();
    EXPECT_EQ(calls, (QStringList{"first", "after BBB"}));
    EXPECT_EQ(notifier.page(), 2);

    // A text cleared within the delay runs only the clearing.
    notifier.searchCompany("fpt");
    clock.advance(std::chrono::milliseconds(300));
    notifier.searchCompany(QString());
    clock.advance(WatchListChangeNotifier::kSearchDelay);
    settle();
    EXPECT_EQ(calls.mid(2), QStringList{"first"});

    notifier.searchCompany("hpg");
    clock.advance(WatchListChangeNotifier::kSearchDelay);
    settle();
    EXPECT_EQ(notifier.page(), 1);
    notifier.loadMoreCompaniesForAdding();
    settle();
    EXPECT_EQ(calls.last(), "search hpg page 2");
    EXPECT_EQ(notifier.companySymbols(), (QStringList{"HPG", "HPG2"}));

    // A slow answer of an older search does not replace the newer one.
    notifier.searchCompany("slow");
    clock.advance(WatchListChangeNotifier::kSearchDelay);
    notifier.searchCompany("vcb");
    clock.advance(WatchListChangeNotifier::kSearchDelay);
    settle(80);
    EXPECT_EQ(notifier.companySymbols(), QStringList{"VCB"});
}

TEST_F(WatchListMemberList, AWatchListMessageReloadsUntilDisposed)
{
    auto screen = view({"FPT"}, {.mode = WatchStockMode::live_price});
    NotificationCenter::post(QStringLiteral("didUpdateWatchList"));
    settle();
    EXPECT_EQ(calls, (QStringList{"symbols FPT", "symbols FPT"}));
    screen->notifier().dispose();
    NotificationCenter::post(QStringLiteral("didUpdateWatchList"));
    settle();
    EXPECT_EQ(calls.size(), 2);
}

} // namespace
} // namespace tovra::watch_list
