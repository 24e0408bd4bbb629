#pragma once

#include "core/bases/core_bloc.h"
#include "features/watch_list_v2/ui/bloc/watch_list_event.h"
#include "features/watch_list_v2/ui/bloc/watch_list_state.h"

#include <QCoroTask>
#include <QStringList>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::watch_list {
class CreateWatchListUseCase;
class DeleteWatchListUseCase;
class GetWatchListUseCase;
class UpdateWatchListUseCase;
} // namespace tovra::watch_list

namespace tovra::watch_list_v2 {

/// What the holder reads outside the watch-list store.
struct WatchListBlocSources
{
    /// The user's holdings in the portfolio's order; none when the portfolio cannot be read.
    std::function<QCoro::Task<QStringList>()> holdingsSymbols;
    /// The recent-search list of the preferences, none when there is none.
    std::function<QCoro::Task<std::optional<watch_list::WatchList>>()> recentSearch;
    /// Puts symbols in front of the recent searches; the new recent-search list.
    std::function<QCoro::Task<watch_list::WatchList>(QStringList)> saveRecentSearch;
    std::function<QCoro::Task<QList<market::CompanySimple>>(QStringList)> companiesBySymbols;
    std::function<QCoro::Task<QList<market::CompanySimple>>(QString group, int limit)>
        companiesByGroup;
};

/// The one application-wide holder of the second-generation watch lists. Handlers run
/// concurrently as their events arrive; load failures end their handler silently, write
/// failures show the exception dialog.
class WatchListBloc final : public CoreBloc<WatchListEvent, WatchListState>
{
public:
    WatchListBloc(watch_list::GetWatchListUseCase &getWatchList,
                  watch_list::CreateWatchListUseCase &createWatchList,
                  watch_list::DeleteWatchListUseCase &deleteWatchList,
                  watch_list::UpdateWatchListUseCase &updateWatchList, WatchListBlocSources sources,
                  std::function<NavigationServiceType &()> navigation, QObject *parent = nullptr);
    ~WatchListBloc() override;

    /// The symbols of all stored lists of the last load (repeats included), or the VN30 group.
    [[nodiscard]] const QStringList &followedSymbols() const { return m_followedSymbols; }
    [[nodiscard]] int watchListCount() const { return m_watchListCount; }
    /// At logout: the empty state, no followed symbols, no lists counted; answers still on
    /// their way are dropped.
    void reset();

private:
    using Emit = CoreBloc<WatchListEvent, WatchListState>::Emitter;

    [[nodiscard]] QCoro::Task<> onGetPortfolio(GetPortfolio event, Emit emit);
    [[nodiscard]] QCoro::Task<> onGetRecentSearchStock(GetRecentStockSearch event, Emit emit);
    [[nodiscard]] QCoro::Task<> onGetWatchList(GetWatchList event, Emit emit);
    [[nodiscard]] QCoro::Task<> onGetVN30(GetVN30 event, Emit emit);
    [[nodiscard]] QCoro::Task<> onGetCompanyBySymbol(GetCompanyBySymbol event, Emit emit);
    [[nodiscard]] QCoro::Task<> onCreateWatchList(CreateWatchList event, Emit emit);
    [[nodiscard]] QCoro::Task<> onUpdateWatchList(UpdateWatchList event, Emit emit);
    [[nodiscard]] QCoro::Task<> onUpdateMultiWatchList(UpdateMultiWatchList event, Emit emit);
    [[nodiscard]] QCoro::Task<> onDeleteWatchList(DeleteWatchList event, Emit emit);
    [[nodiscard]] QCoro::Task<> onUpdateRecentStock(UpdateRecentStock event, Emit emit);
    [[nodiscard]] QCoro::Task<> onRefreshPortfolio(RefreshPortfolio event, Emit emit);
    void onWatchListChangeTab(const WatchListChangeTab &event, const Emit &emit);
    void onRefreshState(const RefreshState &event, const Emit &emit);

    watch_list::GetWatchListUseCase &m_getWatchList;
    watch_list::CreateWatchListUseCase &m_createWatchList;
    watch_list::DeleteWatchListUseCase &m_deleteWatchList;
    watch_list::UpdateWatchListUseCase &m_updateWatchList;
    WatchListBlocSources m_sources;
    /// Looked up at each use: the holder outlives the navigation service of one run.
    std::function<NavigationServiceType &()> m_navigation;
    QStringList m_followedSymbols;
    int m_watchListCount = 0;
    /// Tags each company look-up: only the newest answer is delivered.
    quint64 m_companyRequest = 0;
    /// Bumped by `reset`: a load begun before it delivers nothing.
    quint64 m_session = 0;
};

} // namespace tovra::watch_list_v2
