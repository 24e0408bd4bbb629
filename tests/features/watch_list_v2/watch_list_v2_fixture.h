/*
 * Runs the watch list page tests on a real `WatchListBloc`, with stored lists in memory in place
 * of the backend. A test fills `repository.lists`, `holdings` or `vn30`, then calls `load()`,
 * which adds `GetPortfolio` and gives the bloc time to answer. The bloc reads and writes through
 * the four use cases over `repository`, and asks `sources()` for the rest. Updates and deletions
 * are then read back from `repository`, and messages from `navigation`.
 */
#pragma once

#include "core/i18n.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/watch_list/data/watch_list_repository.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::watch_list_v2::fixture {

using watch_list::WatchList;

// The id is copied, not moved, because the name is built from it too: `storedList("a", {"VCB"})`
// gives a list called "List a".
inline WatchList storedList(QString id, QStringList stocks)
{
    return WatchList{.id = id, .name = QStringLiteral("List ") + id, .stocks = std::move(stocks)};
}

/// Stored lists in memory that record every write.
class RecordedLists final : public watch_list::WatchListRepository
{
public:
    QCoro::Task<QList<WatchList>> getWatchList() override
    {
        const QList<WatchList> copy = lists;
        co_return copy;
    }
    // An unknown id answers with an empty list, not with a failure.
    QCoro::Task<WatchList> getWatchListDetail(QString id) override
    {
        for (const WatchList &list : lists)
            if (list.id == id)
                co_return list;
        co_return WatchList{};
    }
    QCoro::Task<WatchList> createWatchList(WatchList list) override
    {
        // The given id is replaced by one made from the count before the append, so the first list
        // created in an empty store is "new0".
        list.id = QStringLiteral("new") + QString::number(lists.size());
        lists.append(list);
        co_return list;
    }
    QCoro::Task<> updateWatchList(WatchList list) override
    {
        // An update is recorded even when no stored list has its id; `lists` then stays as it was.
        written.append(list);
        for (WatchList &each : lists)
            if (each.id == list.id)
                each = list;
        co_return;
    }
    QCoro::Task<> deleteWatchList(QString id) override
    {
        deleted.append(id);
        lists.removeIf([&id](const WatchList &list) { return list.id == id; });
        co_return;
    }

    QList<WatchList> lists;
    // Updates in call order. A created list goes to `lists` alone, and a deletion to `deleted`.
    QList<WatchList> written;
    QStringList deleted;
};

/// The application-wide holder over `RecordedLists`, with companies named after their symbols
/// and a holdings list when `holdings` is set.
class WatchListV2Screens : public ::testing::Test
{
protected:
    // Runs once, before the first fixture object exists, so the bloc and the widgets are built
    // with the scaling and the Vietnamese texts in place.
    static void SetUpTestSuite()
    {
        SizeConfig::initWindowSize(812);
        SizeConfig::init(QSizeF(375, 812));
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    }

    // Called while `bloc` is being constructed. The lambdas keep `this` and read `holdings` and
    // `vn30` when asked, so a test can fill both after the fixture is built.
    WatchListBlocSources sources()
    {
        return {
            .holdingsSymbols = [this]() -> QCoro::Task<QStringList> {
                const QStringList copy = holdings;
                co_return copy;
            },
            .recentSearch = []() -> QCoro::Task<std::optional<WatchList>> {
                co_return std::nullopt;
            },
            .saveRecentSearch = [](QStringList s) -> QCoro::Task<WatchList> {
                co_return WatchList::fromSearch(s);
            },
            .companiesBySymbols = &companies,
            .companiesByGroup = [this](QString, int) -> QCoro::Task<QList<market::CompanySimple>> {
                // The group's name and the count are ignored: whichever group is asked for, the
                // answer is `vn30`.
                QList<market::CompanySimple> rows;
                for (const QString &symbol : vn30)
                    rows.append(market::CompanySimple{.name = symbol + " corp", .symbol = symbol});
                co_return rows;
            }};
    }

    static QCoro::Task<QList<market::CompanySimple>> companies(QStringList symbols)
    {
        co_await test::sleepFor(1); // an answer on a later turn, as the network gives it
        QList<market::CompanySimple> rows;
        for (const QString &symbol : symbols)
            rows.append(market::CompanySimple{.name = symbol + " corp", .symbol = symbol});
        co_return rows;
    }

    /// A price map with one quote for each symbol.
    static market::LivePrices pricesOf(const QStringList &symbols)
    {
        // The two vectors grow in step, so the name and the quote at one index belong together.
        std::vector<QString> names;
        std::vector<market::LivePriceMap::Quote> quotes;
        for (const QString &symbol : symbols) {
            names.push_back(symbol);
            quotes.push_back(std::make_shared<const market::Stock>(
                market::Stock{.matchedPrice = 10'000, .symbol = symbol}));
        }
        return std::make_shared<const market::LivePriceMap>(
            market::LivePriceMap::fromSnapshot(names, quotes));
    }

    void load()
    {
        // Can be called again after the stored data has changed, as the bloc sees a change made
        // straight in `repository.lists` only when it reads the lists anew.
        bloc.add(GetPortfolio{});
        settle();
    }
    // The default of 30 ms leaves room for the 1 ms that `companies` waits before it answers.
    static void settle(int ms = 30) { test::runTask(test::sleepFor(ms)); }

    QStringList holdings;
    /// The VN30 group's members, shown to a user with nothing else.
    QStringList vn30;
    // The order of these members matters: the use cases are built from `repository`, and `bloc`
    // from the use cases. Destruction runs the other way, so `bloc` goes before what it was built
    // on.
    RecordedLists repository;
    watch_list::GetWatchListUseCase getUseCase{repository};
    watch_list::CreateWatchListUseCase createUseCase{repository};
    watch_list::DeleteWatchListUseCase deleteUseCase{repository};
    watch_list::UpdateWatchListUseCase updateUseCase{repository};
    test::RecordingNavigation navigation;
    WatchListBloc bloc{getUseCase,    createUseCase,
                       deleteUseCase, updateUseCase,
                       sources(),     [this]() -> NavigationServiceType & { return navigation; }};
    live_stock::LiveStockBloc prices;
};

} // namespace tovra::watch_list_v2::fixture
