/*
 * Holds the watch lists on screen, the selected one and its companies, and turns events into
 * loads, writes and new states. A first load runs as a chain: GetPortfolio, GetRecentStockSearch,
 * GetWatchList, then GetCompanyBySymbol for the selected list, or GetVN30 when there is no list at
 * all. Writes go through the loading helpers and lead back to GetWatchList, directly or through a
 * notification. Handlers may resume after the bloc is gone, so they test a QPointer after waiting;
 * the chain's loads also compare m_session, and company look-ups compare m_companyRequest, to drop
 * outdated answers.
 */
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"

#include <QCoreApplication>
#include <QPointer>

namespace tovra::watch_list_v2 {

namespace {

using watch_list::WatchList;

// Posted here after a write and also listened to by the bloc itself, so a post leads to a
// GetWatchList.
const QString kDidUpdateWatchList = QStringLiteral("didUpdateWatchList");
const QString kDidChangePortfolios = QStringLiteral("didChangePortfolios");

// The result points into `lists`, so it is valid only while that list lives unchanged. Null means
// no match.
const WatchList *firstWhere(const QList<WatchList> &lists, bool (WatchList::*test)() const)
{
    for (const WatchList &list : lists)
        if ((list.*test)())
            return &list;
    return nullptr;
}

// Gives -1 when nothing matches; onUpdateRecentStock() relies on that value in its arithmetic.
qsizetype indexWhere(const QList<WatchList> &lists, bool (WatchList::*test)() const)
{
    for (qsizetype i = 0; i < lists.size(); ++i)
        if ((lists[i].*test)())
            return i;
    return -1;
}

/// Writes the lists one after another, each reported as soon as it is stored; stops at the first
/// failure.
QCoro::Task<> updateEach(watch_list::UpdateWatchListUseCase &update, QList<WatchList> lists)
{
    for (WatchList &list : lists) {
        co_await update(std::move(list));
        // Posting once for each list is why onUpdateMultiWatchList() posts nothing itself. Lists
        // stored before a failure have been announced by then.
        NotificationCenter::post(kDidUpdateWatchList);
    }
}

/// Deletes the lists one after another; stops at the first failure.
QCoro::Task<> deleteEach(watch_list::DeleteWatchListUseCase &remove, QStringList ids)
{
    for (const QString &id : ids)
        co_await remove(id);
}

QHash<QString, market::CompanySimple> bySymbol(const QList<market::CompanySimple> &rows)
{
    QHash<QString, market::CompanySimple> map;
    // If a symbol comes twice, the later row replaces the earlier one.
    for (const market::CompanySimple &row : rows)
        map.insert(row.symbol, row);
    return map;
}

} // namespace

WatchListBloc::WatchListBloc(watch_list::GetWatchListUseCase &getWatchList,
                             watch_list::CreateWatchListUseCase &createWatchList,
                             watch_list::DeleteWatchListUseCase &deleteWatchList,
                             watch_list::UpdateWatchListUseCase &updateWatchList,
                             WatchListBlocSources sources,
                             std::function<NavigationServiceType &()> navigation, QObject *parent)
    : CoreBloc(WatchListState{}, parent)
    , m_getWatchList(getWatchList)
    , m_createWatchList(createWatchList)
    , m_deleteWatchList(deleteWatchList)
    , m_updateWatchList(updateWatchList)
    , m_sources(std::move(sources))
    , m_navigation(std::move(navigation))
{
    on<GetWatchList>([this](GetWatchList e, Emit emit) { return onGetWatchList(e, emit); });
    onSync<WatchListChangeTab>(
        [this](const WatchListChangeTab &e, const Emit &emit) { onWatchListChangeTab(e, emit); });
    on<CreateWatchList>(
        [this](CreateWatchList e, Emit emit) { return onCreateWatchList(std::move(e), emit); });
    on<DeleteWatchList>(
        [this](DeleteWatchList e, Emit emit) { return onDeleteWatchList(std::move(e), emit); });
    on<UpdateWatchList>(
        [this](UpdateWatchList e, Emit emit) { return onUpdateWatchList(std::move(e), emit); });
    on<GetCompanyBySymbol>([this](GetCompanyBySymbol e, Emit emit) {
        return onGetCompanyBySymbol(std::move(e), emit);
    });
    on<UpdateMultiWatchList>([this](UpdateMultiWatchList e, Emit emit) {
        return onUpdateMultiWatchList(std::move(e), emit);
    });
    on<UpdateRecentStock>(
        [this](UpdateRecentStock e, Emit emit) { return onUpdateRecentStock(std::move(e), emit); });
    on<GetRecentStockSearch>(
        [this](GetRecentStockSearch e, Emit emit) { return onGetRecentSearchStock(e, emit); });
    on<GetVN30>([this](GetVN30 e, Emit emit) { return onGetVN30(e, emit); });
    on<GetPortfolio>([this](GetPortfolio e, Emit emit) { return onGetPortfolio(e, emit); });
    on<RefreshPortfolio>(
        [this](RefreshPortfolio e, Emit emit) { return onRefreshPortfolio(e, emit); });
    onSync<RefreshState>(
        [this](const RefreshState &e, const Emit &emit) { onRefreshState(e, emit); });

    // The callbacks go through a QPointer because the destructor can leave them subscribed.
    const QPointer<WatchListBloc> self(this);
    NotificationCenter::subscribe(kDidChangePortfolios, this, [self](const QVariant &) {
        if (self)
            self->add(RefreshPortfolio{});
    });
    NotificationCenter::subscribe(kDidUpdateWatchList, this, [self](const QVariant &options) {
        // Without a target_id in the options this is an empty string, which makes onGetWatchList()
        // keep the current selection.
        if (self)
            self->add(GetWatchList{options.toMap().value(QStringLiteral("target_id")).toString()});
    });
}

WatchListBloc::~WatchListBloc()
{
    // The registry may drop the holder at process exit, after the bus is gone; its callbacks
    // guard themselves, so leaving them then is harmless.
    if (!QCoreApplication::instance())
        return;
    NotificationCenter::unsubscribe(kDidChangePortfolios, this);
    NotificationCenter::unsubscribe(kDidUpdateWatchList, this);
}

// Raising both counters makes loads still under way drop their answers. A load started at session
// 3 finds session 4 when it resumes and returns without touching the emptied state.
void WatchListBloc::reset()
{
    ++m_session;
    ++m_companyRequest;
    m_followedSymbols.clear();
    m_watchListCount = 0;
    emitState(WatchListState{});
}

// Starts the loading chain. Holdings, if there are any, become the only list and the selected one;
// the other lists are added by the steps that follow.
QCoro::Task<> WatchListBloc::onGetPortfolio(GetPortfolio, Emit emit)
{
    const QPointer<WatchListBloc> self(this);
    const quint64 session = m_session;
    const QStringList symbols = co_await m_sources.holdingsSymbols();
    // `self` has to be tested first, since reading m_session goes through `this`, which may be
    // gone after the wait.
    if (!self || session != m_session)
        co_return;
    if (!symbols.isEmpty())
        emit(emit.state().copyWith({.currentWatchListId = QLatin1String(WatchList::kPorfolioId),
                                    .data = QList<WatchList>{WatchList::fromPorfolio(symbols)}}));
    // Runs with or without holdings, otherwise the chain would end here for a user who has none.
    add(GetRecentStockSearch{});
}

// Places the recent-search list. With no saved search an old one is taken out; without holdings it
// goes first and becomes the selected list; with holdings it goes to index 1, right behind them,
// and the selection stays as it is. The stored lists are loaded next in each case.
QCoro::Task<> WatchListBloc::onGetRecentSearchStock(GetRecentStockSearch, Emit emit)
{
    const QPointer<WatchListBloc> self(this);
    const quint64 session = m_session;
    const std::optional<WatchList> recent = co_await m_sources.recentSearch();
    if (!self || session != m_session)
        co_return;
    QList<WatchList> data = emit.state().data;
    if (!recent) {
        const qsizetype index = indexWhere(data, &WatchList::isFromSearch);
        if (index >= 0) {
            data.removeAt(index);
            emit(emit.state().copyWith({.data = data}));
        }
    } else if (indexWhere(data, &WatchList::isFromPorfolio) < 0) {
        data.insert(0, *recent);
        emit(emit.state().copyWith(
            {.currentWatchListId = QLatin1String(WatchList::kSearchId), .data = data}));
        add(GetCompanyBySymbol{recent->stocks});
    } else {
        data.insert(1, *recent);
        emit(emit.state().copyWith({.data = data}));
    }
    add(GetWatchList{});
}

// Rebuilds the row of lists as holdings, recent search, then the stored lists, and settles which
// one is selected. The first two are carried over from the state, as the use case's answer is
// appended after them. Other entries in the old state, such as the VN30 list or one without an id
// yet, are not carried over.
QCoro::Task<> WatchListBloc::onGetWatchList(GetWatchList event, Emit emit)
{
    const QPointer<WatchListBloc> self(this);
    const quint64 session = m_session;
    const QList<WatchList> stored = co_await m_getWatchList();
    if (!self || session != m_session)
        co_return;
    // Counts the stored lists only, not the holdings or recent-search ones.
    m_watchListCount = int(stored.size());

    const QList<WatchList> &current = emit.state().data;
    QList<WatchList> lists;
    if (const WatchList *holdings = firstWhere(current, &WatchList::isFromPorfolio))
        lists.append(*holdings);
    if (const WatchList *recent = firstWhere(current, &WatchList::isFromSearch))
        lists.append(*recent);
    lists += stored;
    // With nothing to show, the VN30 group stands in, and onGetVN30() sets the state and the
    // followed symbols instead.
    if (lists.isEmpty()) {
        add(GetVN30{});
        co_return;
    }
    emit(emit.state().copyWith({.data = lists}));

    QStringList symbols;
    const QString selected = emit.state().currentWatchListId;
    const auto listOf = [&lists](const QString &id) {
        return std::find_if(lists.cbegin(), lists.cend(),
                            [&id](const WatchList &list) { return list.id == id; });
    };
    // A list the change named, once it is there, is the one shown.
    auto found = event.targetId.isEmpty() ? lists.cend() : listOf(event.targetId);
    // The selection falls back in steps: the named list, the one selected so far, then the first.
    // With lists [search, A, B] and A selected, target B shows B; a target that is not there keeps
    // A; and if A itself has gone, search is shown.
    if (found == lists.cend())
        found = listOf(selected);
    if (found == lists.cend()) {
        emit(emit.state().copyWith({.currentWatchListId = lists.first().id}));
        symbols = lists.first().stocks;
    } else {
        // Companies are cleared only when the selection moves, so the old list's rows do not
        // appear under the new one. A reload of the same list keeps them until the look-up
        // answers.
        if (found->id != selected)
            emit(emit.state().copyWith({.companies = QHash<QString, market::CompanySimple>{},
                                        .currentWatchListId = found->id}));
        symbols = found->stocks;
    }
    add(GetCompanyBySymbol{symbols});

    // Built from the stored lists alone, without holdings or recent search. A symbol in two lists
    // is in here twice.
    m_followedSymbols.clear();
    for (const WatchList &list : stored)
        m_followedSymbols += list.stocks;
}

// Replaces the whole state with the single VN30 list. The rows fetched for it already hold the
// company data, so no GetCompanyBySymbol follows.
QCoro::Task<> WatchListBloc::onGetVN30(GetVN30, Emit emit)
{
    const QPointer<WatchListBloc> self(this);
    const quint64 session = m_session;
    const QList<market::CompanySimple> rows =
        co_await m_sources.companiesByGroup(QStringLiteral("vn30"), 30);
    if (!self || session != m_session)
        co_return;
    QStringList symbols;
    for (const market::CompanySimple &row : rows)
        symbols.append(row.symbol);
    emit(emit.state().copyWith({.companies = bySymbol(rows),
                                .currentWatchListId = QLatin1String(WatchList::kVn30Id),
                                .data = QList<WatchList>{WatchList::fromVN30(symbols)}}));
    m_followedSymbols = symbols;
}

// Tapping the selected tab again does nothing, which saves a look-up and keeps its companies.
// Otherwise the companies are emptied at once and filled again when the look-up answers; an id
// that is not in the data is selected without a look-up.
void WatchListBloc::onWatchListChangeTab(const WatchListChangeTab &event, const Emit &emit)
{
    if (event.id == emit.state().currentWatchListId)
        return;
    emit(emit.state().copyWith(
        {.companies = QHash<QString, market::CompanySimple>{}, .currentWatchListId = event.id}));
    const QList<WatchList> &data = emit.state().data;
    const auto found = std::find_if(data.cbegin(), data.cend(), [&event](const WatchList &list) {
        return list.id == event.id;
    });
    if (found != data.cend())
        add(GetCompanyBySymbol{found->stocks});
}

QCoro::Task<> WatchListBloc::onGetCompanyBySymbol(GetCompanyBySymbol event, Emit emit)
{
    const QPointer<WatchListBloc> self(this);
    // Each look-up takes a new number, and only the newest may write its answer. If look-up 5 is
    // still running when 6 starts, the answer to 5 is dropped even if it arrives last. reset()
    // raises the number too.
    const quint64 tag = ++m_companyRequest;
    const QList<market::CompanySimple> rows =
        co_await m_sources.companiesBySymbols(std::move(event.symbols));
    // An answer overtaken by a newer look-up belongs to a list no longer shown.
    if (!self || tag != m_companyRequest)
        co_return;
    emit(emit.state().copyWith({.companies = bySymbol(rows)}));
}

// Creates the list behind the loading indicator. Without a result, or once the bloc has gone, it
// ends with no snack bar and no notification.
QCoro::Task<> WatchListBloc::onCreateWatchList(CreateWatchList event, Emit emit)
{
    const QPointer<WatchListBloc> self(this);
    NavigationServiceType &navigation = m_navigation();
    watch_list::CreateWatchListUseCase &create = m_createWatchList;
    auto creating = runWithLoadingValue(
        navigation, [&create, list = std::move(event.watchList)] { return create(list); });
    const std::optional<WatchList> created = co_await std::move(creating);
    if (!created || !self)
        co_return;
    // Read after the wait, so that changes made to the state meanwhile are kept.
    QList<WatchList> data = emit.state().data;
    const auto unsaved = std::find_if(data.begin(), data.end(),
                                      [](const WatchList &list) { return list.id.isEmpty(); });
    // An entry with an empty id stands for the list not yet stored; it is swapped for the stored
    // one in place, so it keeps its position until the reload.
    if (unsaved != data.end()) {
        *unsaved = *created;
        emit(emit.state().copyWith({.data = data}));
    }
    navigation.showSnackBar(i18n(QStringLiteral("watch_list_created")));
    add(GetWatchList{});
    NotificationCenter::post(kDidUpdateWatchList);
}

QCoro::Task<> WatchListBloc::onUpdateWatchList(UpdateWatchList event, Emit)
{
    const QPointer<WatchListBloc> self(this);
    // The navigation and the use case are fetched as locals before the wait, because members
    // cannot be reached if the bloc is destroyed during it.
    NavigationServiceType &navigation = m_navigation();
    watch_list::UpdateWatchListUseCase &update = m_updateWatchList;
    auto updating = runWithLoading(
        navigation, [&update, list = std::move(event.watchList)] { return update(list); });
    const bool updated = co_await std::move(updating);
    if (!updated)
        co_return;
    navigation.showSnackBar(i18n(QStringLiteral("watch_list_updated")));
    // Only the reload needs the bloc. The snack bar and the notification go out even when it has
    // gone, since the list has been stored all the same.
    if (self)
        add(GetWatchList{});
    NotificationCenter::post(kDidUpdateWatchList);
}

// Stores several lists under one loading indicator and shows a single snack bar at the end, and
// only if all of them were stored.
QCoro::Task<> WatchListBloc::onUpdateMultiWatchList(UpdateMultiWatchList event, Emit)
{
    const QPointer<WatchListBloc> self(this);
    NavigationServiceType &navigation = m_navigation();
    watch_list::UpdateWatchListUseCase &update = m_updateWatchList;
    auto updating = runWithLoading(
        navigation, [&update, lists = std::move(event.data)] { return updateEach(update, lists); });
    const bool updated = co_await std::move(updating);
    if (!updated)
        co_return;
    navigation.showSnackBar(i18n(QStringLiteral("watch_list_added")));
    if (self)
        add(GetWatchList{});
}

// No notification is posted for a deletion; the bloc reloads its own lists through GetWatchList.
// If the deleted list was the selected one, that reload moves the selection to the first list.
QCoro::Task<> WatchListBloc::onDeleteWatchList(DeleteWatchList event, Emit)
{
    const QPointer<WatchListBloc> self(this);
    NavigationServiceType &navigation = m_navigation();
    watch_list::DeleteWatchListUseCase &remove = m_deleteWatchList;
    auto deleting = runWithLoading(
        navigation, [&remove, ids = std::move(event.ids)] { return deleteEach(remove, ids); });
    const bool deleted = co_await std::move(deleting);
    if (!deleted)
        co_return;
    if (self)
        add(GetWatchList{});
    navigation.showSnackBar(i18n(QStringLiteral("watch_list_deleted")));
}

QCoro::Task<> WatchListBloc::onUpdateRecentStock(UpdateRecentStock event, Emit emit)
{
    const QPointer<WatchListBloc> self(this);
    QList<WatchList> data = emit.state().data;
    const qsizetype index = indexWhere(data, &WatchList::isFromSearch);
    const WatchList recent = co_await m_sources.saveRecentSearch(std::move(event.symbols));
    if (!self)
        co_return;
    if (index < 0) {
        // The new list goes right behind the holdings. With holdings at index 0 it lands at 1;
        // without them, -1 + 1 puts it at 0.
        data.insert(indexWhere(data, &WatchList::isFromPorfolio) + 1, recent);
        emit(emit.state().copyWith({.data = data}));
    } else {
        data[index] = recent;
        emit(emit.state().copyWith({.data = data}));
        // Companies are looked up again only if the recent-search list is the one shown; otherwise
        // the answer would replace those of another list.
        if (emit.state().currentWatchListId == QLatin1String(WatchList::kSearchId))
            add(GetCompanyBySymbol{recent.stocks});
    }
}

QCoro::Task<> WatchListBloc::onRefreshPortfolio(RefreshPortfolio, Emit emit)
{
    const QPointer<WatchListBloc> self(this);
    const quint64 session = m_session;
    const QStringList symbols = co_await m_sources.holdingsSymbols();
    if (!self || session != m_session)
        co_return;
    QList<WatchList> data = emit.state().data;
    const qsizetype holdings = indexWhere(data, &WatchList::isFromPorfolio);
    if (holdings >= 0) {
        // Taking the old entry out first means that empty holdings simply drop the list, while
        // others put a fresh one back at the front.
        data.removeAt(holdings);
        if (!symbols.isEmpty())
            data.insert(0, WatchList::fromPorfolio(symbols));
    } else {
        data.insert(0, WatchList::fromPorfolio(symbols));
    }
    emit(emit.state().copyWith({.data = data}));
    // The state holds companies for the selected list only, so a change in holdings needs a
    // look-up just when they are on screen.
    if (emit.state().currentWatchListId == QLatin1String(WatchList::kPorfolioId))
        add(GetCompanyBySymbol{symbols});
}

// Empties the state only. Unlike reset(), it leaves the counters, the list count and the followed
// symbols as they are.
void WatchListBloc::onRefreshState(const RefreshState &, const Emit &emit)
{
    emit(WatchListState{});
}

} // namespace tovra::watch_list_v2
