/*
 * Runs the watch list bloc against in-memory lists, canned company answers and a recording
 * navigation, with time moved by a fake clock. A test fills the fixture's fields, adds events,
 * lets the clock run, then reads the bloc's state and what the fakes recorded. Because answers
 * fall due at chosen milliseconds, overlapping look-ups can be made to finish out of order.
 * Notifications posted to the shared centre reach the bloc as well, so some tests trigger reloads
 * without adding an event.
 */
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"

#include "core/notification_center.h"
#include "features/watch_list/data/watch_list_repository.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "support/fake_clock.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra::watch_list_v2 {
namespace {

using test::runTask;
using watch_list::WatchList;

WatchList stored(QString id, QStringList stocks)
{
    WatchList list;
    list.id = id;
    list.name = QStringLiteral("List ") + id;
    list.stocks = std::move(stocks);
    return list;
}

/// Lists in memory; writes of the ids in `failing` throw.
class MemoryWatchLists final : public watch_list::WatchListRepository
{
public:
    QCoro::Task<QList<WatchList>> getWatchList() override
    {
        const QList<WatchList> copy = lists;
        co_return copy;
    }
    QCoro::Task<WatchList> getWatchListDetail(QString id) override
    {
        for (const WatchList &list : lists)
            if (list.id == id)
                co_return list;
        throw std::runtime_error("not found");
    }
    QCoro::Task<WatchList> createWatchList(WatchList list) override
    {
        // The id comes from the size before the append, so the first list in an empty store
        // becomes "new0". Creating after a delete can hand out an id again.
        list.id = QStringLiteral("new") + QString::number(lists.size());
        lists.append(list);
        co_return list;
    }
    QCoro::Task<> updateWatchList(WatchList list) override
    {
        // The wait comes before the refusal, so a failing write fails after the caller has been
        // suspended, not at the call itself.
        co_await test::clockDelay(1);
        if (failing.contains(list.id))
            throw std::runtime_error("write refused");
        // Holds the ids in write order. A refused id has thrown by now and is absent, while an id
        // with no stored list is still recorded although nothing is replaced.
        written.append(list.id);
        for (WatchList &each : lists)
            if (each.id == list.id)
                each = list;
    }
    QCoro::Task<> deleteWatchList(QString id) override
    {
        lists.removeIf([&id](const WatchList &list) { return list.id == id; });
        co_return;
    }

    QList<WatchList> lists;
    QStringList failing;
    QStringList written;
};

market::CompanySimple company(const QString &symbol)
{
    market::CompanySimple row;
    row.symbol = symbol;
    row.name = symbol + QStringLiteral(" corp");
    return row;
}

class WatchListBlocTest : public ::testing::Test
{
protected:
    // The lambdas capture the fixture and read its fields when called, so a test can still change
    // holdings, recent or delays after the bloc has been built.
    WatchListBlocSources sources()
    {
        return {
            .holdingsSymbols = [this]() -> QCoro::Task<QStringList> {
                const QStringList copy = holdings;
                co_return copy;
            },
            .recentSearch = [this]() -> QCoro::Task<std::optional<WatchList>> {
                if (recent.isEmpty())
                    co_return std::nullopt;
                co_return WatchList::fromSearch(recent);
            },
            .saveRecentSearch = [](QStringList symbols) -> QCoro::Task<WatchList> {
                co_return WatchList::fromSearch(symbols);
            },
            .companiesBySymbols =
                [this](QStringList symbols) -> QCoro::Task<QList<market::CompanySimple>> {
                // The first symbol decides how long the answer takes.
                co_await test::clockDelay(delays.value(symbols.value(0), 1));
                QList<market::CompanySimple> rows;
                for (const QString &symbol : symbols)
                    rows.append(company(symbol));
                co_return rows;
            },
            .companiesByGroup = [this](QString, int) -> QCoro::Task<QList<market::CompanySimple>> {
                // The group and the count asked for are ignored: the answer is ACB and FPT, timed
                // by the "vn30" entry in delays, or 1 ms without one.
                co_await test::clockDelay(delays.value(QStringLiteral("vn30"), 1));
                co_return QList<market::CompanySimple>{company("ACB"), company("FPT")};
            },
        };
    }

    /// The fakes' answers are due on the test clock: moving it on lets those due meanwhile
    /// arrive, whatever the speed of the machine.
    void settle(int ms = 40)
    {
        // Work already queued must start first, so that its waits are set before the clock moves.
        test::drainEvents();
        // Moving 1 ms at a time lets a wait begun by one answer still fall due within the same
        // call. With one 40 ms jump, a second look-up started by the first answer would begin at
        // the end of the jump and stay pending.
        for (int step = 0; step < ms; ++step) {
            m_clock.advance(std::chrono::milliseconds(1));
            test::drainEvents();
        }
    }

    [[nodiscard]] QStringList shownIds() const
    {
        QStringList ids;
        for (const WatchList &list : bloc.state().data)
            ids.append(list.id);
        return ids;
    }

    // Members are built in this order and destroyed in reverse, so the clock outlives the bloc and
    // whatever waits the bloc still holds.
    test::FakeClock m_clock;
    QStringList holdings;
    QStringList recent;
    QHash<QString, int> delays;
    MemoryWatchLists repository;
    watch_list::GetWatchListUseCase getUseCase{repository};
    watch_list::CreateWatchListUseCase createUseCase{repository};
    watch_list::DeleteWatchListUseCase deleteUseCase{repository};
    watch_list::UpdateWatchListUseCase updateUseCase{repository};
    test::RecordingNavigation navigation;
    // Stays last: its initialiser calls sources() and binds the use cases and navigation, so the
    // fields these refer to must exist before it and go after it.
    WatchListBloc bloc{getUseCase,    createUseCase,
                       deleteUseCase, updateUseCase,
                       sources(),     [this]() -> NavigationServiceType & { return navigation; }};
};

// The cases run in turn on one bloc, so each also shows that the lists of the case before it are
// gone.
TEST_F(WatchListBlocTest, LoadChainOrdersHoldingsRecentStoredOrFallsBackToVN30)
{
    struct Case
    {
        const char *name;
        QStringList holdings;
        QStringList recent;
        QList<WatchList> stored;
        QStringList ids;
        QString current;
        // Symbols of the stored lists, joined in list order with repeats kept: "a" with VCB and
        // "b" with FPT, VCB give VCB, FPT, VCB. Those from the holdings and the recent search are
        // left out; with nothing stored, the VN30 symbols stand in.
        QStringList followed;
    };
    const QList<Case> cases{
        {"nothing", {}, {}, {}, {"vn30-watch-list-id"}, "vn30-watch-list-id", {"ACB", "FPT"}},
        {"everything",
         {"HPG"},
         {"SSI"},
         {stored("a", {"VCB"}), stored("b", {"FPT", "VCB"})},
         {"porfolio-watch-list-id", "search-watch-list-id", "a", "b"},
         "porfolio-watch-list-id",
         {"VCB", "FPT", "VCB"}},
        {"recent and stored",
         {},
         {"SSI"},
         {stored("a", {"VCB"})},
         {"search-watch-list-id", "a"},
         "search-watch-list-id",
         {"VCB"}},
        {"stored only", {}, {}, {stored("a", {"VCB"})}, {"a"}, "a", {"VCB"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        holdings = c.holdings;
        recent = c.recent;
        repository.lists = c.stored;
        bloc.add(RefreshState{});
        bloc.add(GetPortfolio{});
        settle();
        EXPECT_EQ(shownIds(), c.ids);
        EXPECT_EQ(bloc.state().currentWatchListId, c.current);
        EXPECT_EQ(bloc.followedSymbols(), c.followed);
        // Counts stored lists alone: "everything" shows four ids but counts 2, and the VN30
        // fallback counts 0.
        EXPECT_EQ(bloc.watchListCount(), c.stored.size());
        EXPECT_FALSE(bloc.state().companies.isEmpty());
    }
}

TEST_F(WatchListBlocTest, MultiUpdateStopsAtTheFirstFailedWrite)
{
    repository.lists = {stored("a", {}), stored("b", {}), stored("c", {})};
    // "b" sits in the middle so that both sides show: "a" is written before the refusal, and "c",
    // which would succeed, is never tried.
    repository.failing = {"b"};
    bloc.add(
        UpdateMultiWatchList{{stored("a", {"FPT"}), stored("b", {"FPT"}), stored("c", {"FPT"})}});
    settle();
    EXPECT_EQ(repository.written, QStringList{"a"});
    ASSERT_EQ(navigation.dialogs.size(), 1u);
    EXPECT_EQ(navigation.dialogs.front().kind, test::RecordingNavigation::Dialog::Kind::exception);
    EXPECT_TRUE(navigation.snackBars.isEmpty());
    // The loading has to be hidden on the failing path too, or it would stay over the screen.
    EXPECT_EQ(navigation.loadingsShown, navigation.loadingsHidden);
}

TEST_F(WatchListBlocTest, StaleCompanyAnswerDoesNotOverwriteTheSelectedListsRows)
{
    repository.lists = {stored("a", {"VCB"}), stored("b", {"FPT"})};
    // Look-ups are timed by their first symbol, so the one for "a" takes 80 ms and the one for "b"
    // 1 ms.
    delays = {{"VCB", 80}, {"FPT", 1}};
    bloc.add(GetWatchList{});
    settle(10); // "a" is selected, its slow look-up is on its way
    bloc.add(WatchListChangeTab{"b"});
    // Long enough for the late VCB answer to arrive after FPT's, at about 80 ms against 11. A
    // shorter wait would pass without the stale answer ever being put to the test.
    settle(150);
    EXPECT_EQ(bloc.state().currentWatchListId, "b");
    EXPECT_EQ(bloc.state().companies.keys(), QStringList{"FPT"});
}

TEST_F(WatchListBlocTest, AChangeThatNamesAListShowsItOnceReloaded)
{
    repository.lists = {stored("a", {"VCB"}), stored("b", {"FPT"})};
    bloc.add(GetWatchList{});
    settle();
    ASSERT_EQ(bloc.state().currentWatchListId, "a");

    // Goes straight into the store, past the bloc, so the notification below is what has to cause
    // the reload.
    repository.lists.append(stored("suggested", {"HPG"}));
    NotificationCenter::post(
        QStringLiteral("didUpdateWatchList"),
        QVariantMap{{QStringLiteral("target_id"), QStringLiteral("suggested")}});
    settle();
    EXPECT_EQ(bloc.state().currentWatchListId, "suggested");
    EXPECT_EQ(bloc.state().companies.keys(), QStringList{"HPG"});

    // A change that names nothing keeps the choice.
    NotificationCenter::post(QStringLiteral("didUpdateWatchList"));
    settle();
    EXPECT_EQ(bloc.state().currentWatchListId, "suggested");
}

TEST_F(WatchListBlocTest, LogoutResetForgetsListsCountAndFollowedSymbols)
{
    repository.lists = {stored("a", {"VCB"}), stored("b", {"FPT"})};
    bloc.add(GetPortfolio{});
    settle();
    bloc.add(RefreshState{}); // leaving the tab keeps the count and the followed symbols
    // Read before any settling, with the state already told to refresh; compare reset() below,
    // which brings the count to 0.
    EXPECT_EQ(bloc.watchListCount(), 2);
    EXPECT_EQ(bloc.followedSymbols(), (QStringList{"VCB", "FPT"}));

    // After 20 ms the 60 ms answer is still outstanding at reset(); the 100 ms that follow let it
    // come due, which proves a late answer does not refill the cleared state.
    delays = {{"vn30", 60}};
    repository.lists.clear();
    bloc.add(GetPortfolio{}); // the VN30 look-up is on its way when the user logs out
    settle(20);
    bloc.reset();
    settle(100);
    EXPECT_EQ(bloc.state(), WatchListState{});
    EXPECT_EQ(bloc.watchListCount(), 0);
    EXPECT_TRUE(bloc.followedSymbols().isEmpty());
}

TEST_F(WatchListBlocTest, WritesReportAndReloadButDeletesPostNothing)
{
    int posts = 0;
    // The callback holds a reference to the local counter, so it has to be unsubscribed before the
    // test returns. The checks in between are EXPECTs, which carry on after a failure, so that
    // line is still reached.
    NotificationCenter::subscribe(QStringLiteral("didUpdateWatchList"), this,
                                  [&posts](const QVariant &) { ++posts; });
    WatchList fresh;
    fresh.name = QStringLiteral("Mới");
    bloc.add(CreateWatchList{fresh});
    settle();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(shownIds(), QStringList{"new0"});
    bloc.add(DeleteWatchList{{"new0"}});
    settle();
    NotificationCenter::unsubscribe(QStringLiteral("didUpdateWatchList"), this);
    // Still 1 after the delete: the single post came from the create. The lists reload all the
    // same, as the fallback id below shows.
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(navigation.snackBars,
              (QStringList{"Tạo danh sách thành công", "Xóa danh sách thành công"}));
    EXPECT_EQ(shownIds(), QStringList{"vn30-watch-list-id"});
}

} // namespace
} // namespace tovra::watch_list_v2
