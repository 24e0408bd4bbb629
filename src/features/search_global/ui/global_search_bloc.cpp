/*
 * Drives the search screen: submits, typing, target changes and load-more requests arrive as
 * events, and the handlers publish changed copies of GlobalSearchState. A submit runs
 * searchFirstPage for the selected target, load-more runs searchNextPage, and both change only
 * that target's slot. Choosing a ready keyword feeds the typing and submit events, and changing
 * the target adds a submit. After a wait, the state is written only once the emitter or the bloc
 * is known to be still alive. Hot keywords are shared between blocs through a process-wide cache.
 */
#include "features/search_global/ui/global_search_bloc.h"

#include "core/launch.h"
#include "features/search_global/data/global_search_service.h"
#include "features/search_global/data/search_history_service.h"
#include "shared/config/trading_config.h"

#include <QPointer>

namespace tovra::search_global {

namespace {

using Emitter = GlobalSearchBloc::Emitter;
using Track = std::function<void(std::exception_ptr)>;

/// Shared by every search screen of the process once a fetch returned keywords.
QStringList &hotKeywordCache()
{
    static QStringList cache;
    return cache;
}

// Replaces one member of the current state through a member pointer, so a single function serves
// each target's slot type. Does nothing once the emitter is done.
template<class T>
void searchPut(const Emitter &emit, SearchState<T> GlobalSearchState::*member, SearchState<T> value)
{
    if (emit.isDone())
        return;
    GlobalSearchState next = emit.state();
    next.*member = std::move(value);
    emit(std::move(next));
}

/// Writes copies of the target's state as read at the start into the state current at each
/// moment, so other targets' changes made meanwhile survive.
template<class T>
QCoro::Task<> searchFirstPage(SearchState<T> GlobalSearchState::*member, QString keyword,
                              bool pages, std::function<QCoro::Task<T>()> fetch, Emitter emit,
                              Track track)
{
    if (emit.isDone())
        co_return;
    const SearchState<T> read = emit.state().*member;
    // A keyword already loaded for this target is not fetched again: going from all to company and
    // back with the same keyword sends two requests, not three, if both succeed.
    if (read.keyword == keyword || read.status == SearchDataStatus::loading)
        co_return;
    SearchState<T> loading = read;
    loading.status = SearchDataStatus::loading;
    searchPut(emit, member, loading);
    std::exception_ptr failure;
    std::optional<T> data;
    try {
        // The call to fetch is inside the try as well, so an error thrown before the first wait is
        // caught too.
        auto task = fetch();
        data.emplace(co_await std::move(task));
    } catch (...) {
        failure = std::current_exception();
    }
    // Checked before the failure is tracked, so a run that has ended reports nothing.
    if (emit.isDone())
        co_return;
    // Built from read, not from loading. On failure the old rows and keyword stay, and since the
    // failed keyword is not stored, submitting it again passes the check above and fetches anew.
    SearchState<T> next = read;
    if (failure) {
        track(failure);
        next.status = SearchDataStatus::failure;
    } else {
        next.status = SearchDataStatus::success;
        next.keyword = keyword;
        next.data = std::move(*data);
        // The first page counts as 1, so the next company request asks for 2.
        next.page = 1;
        // A new keyword may page again even where the previous one reached its end.
        if (pages)
            next.hasMore = true;
    }
    searchPut(emit, member, std::move(next));
}

/// True when a page was appended or the fetch failed: the caller's completion then runs.
template<class Row>
QCoro::Task<bool>
searchNextPage(SearchState<QList<Row>> GlobalSearchState::*member,
               std::function<QCoro::Task<QList<Row>>(const SearchState<QList<Row>> &)> fetch,
               Emitter emit, Track track)
{
    if (emit.isDone())
        co_return false;
    const SearchState<QList<Row>> read = emit.state().*member;
    if (read.status == SearchDataStatus::loading)
        co_return false;
    // Rows that page by row id need a last row that has one.
    if constexpr (requires(const Row &row) { row.rowId; }) {
        // This also guards the constLast() calls in onLoadMore's fetch functions, which need a
        // list that is not empty.
        if (read.data.isEmpty() || !read.data.constLast().rowId)
            co_return false;
    }
    std::exception_ptr failure;
    QList<Row> rows;
    try {
        auto task = fetch(read);
        rows = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (emit.isDone())
        co_return false;
    SearchState<QList<Row>> next = read;
    if (failure) {
        track(failure);
        // Rows, page and hasMore stay as read, so the same page can be asked for again.
        next.status = SearchDataStatus::failure;
        searchPut(emit, member, std::move(next));
        co_return true;
    }
    // An empty page marks the end: rows, status and page stay, and false keeps onCompleted from
    // running.
    if (rows.isEmpty()) {
        next.hasMore = false;
        searchPut(emit, member, std::move(next));
        co_return false;
    }
    next.data.append(rows);
    next.status = SearchDataStatus::success;
    // Moves on only after rows arrived: page 1 becomes 2 here, and the next company request asks
    // for 3.
    next.page = read.page + 1;
    searchPut(emit, member, std::move(next));
    co_return true;
}

} // namespace

GlobalSearchBloc::GlobalSearchBloc(std::unique_ptr<SearchHistoryService> historyService,
                                   std::optional<QString> keyword,
                                   std::unique_ptr<GlobalSearchService> service, QObject *parent)
    : CoreBloc(GlobalSearchState{.keywordSuggestions = TradingConfig::defaultSuggestions()}, parent)
    , m_history(std::move(historyService))
    , m_service(std::move(service))
{
    on<SubmitSearchByKeywordEvent>(
        [this](SubmitSearchByKeywordEvent event, Emitter emit) {
            return onSubmit(std::move(event), std::move(emit));
        },
        EventMode::Sequential);
    onSync<SetSearchTargetEvent>([this](const SetSearchTargetEvent &event,
                                        const Emitter &emit) { onSetTarget(event, emit); },
                                 EventMode::Sequential);
    on<UpdateSearchKeywordEvent>(
        [this](UpdateSearchKeywordEvent event, Emitter emit) {
            return onUpdateKeyword(std::move(event), std::move(emit));
        },
        EventMode::Debounce, kTypingDebounce);
    // A newer request ends the older run, which onLoadMore and searchNextPage notice through
    // emit.isDone().
    on<LoadMoreSearchResultEvent>(
        [this](LoadMoreSearchResultEvent event, Emitter emit) {
            return onLoadMore(std::move(event), std::move(emit));
        },
        EventMode::Restartable);
    onSync<SetKeywordEvent>(
        [this](const SetKeywordEvent &event, const Emitter &) { onSetKeyword(event); });
    onSync<ClearSearchKeywordEvent>([this](const ClearSearchKeywordEvent &, const Emitter &emit) {
        setFieldText(QString());
        GlobalSearchState next = state();
        next.keyword.clear();
        next.keywordSuggestions = TradingConfig::defaultSuggestions();
        emit(std::move(next));
    });
    onSync<ClearSearchHistoryEvent>([this](const ClearSearchHistoryEvent &, const Emitter &emit) {
        GlobalSearchState next = state();
        next.keywordHistory.clear();
        emit(std::move(next));
        launch(this, m_history->removeAll());
    });

    GlobalSearchState withHistory = state();
    withHistory.keywordHistory = m_history->keywords();
    emitState(std::move(withHistory));
    launch(this, loadHotKeywords());
    // Added last, when the handlers and the history are in place.
    if (keyword)
        add(SetKeywordEvent{*keyword});
}

GlobalSearchBloc::~GlobalSearchBloc() = default;

// Makes the next bloc fetch the hot keywords again; blocs that already show them keep their own
// copy in the state.
void GlobalSearchBloc::clearHotKeywordCache()
{
    hotKeywordCache().clear();
}

QCoro::Task<> GlobalSearchBloc::loadHotKeywords()
{
    // The fetch may outlast the bloc; after the wait, self tells whether members may still be
    // touched.
    const QPointer<GlobalSearchBloc> self(this);
    QStringList keywords = hotKeywordCache();
    if (keywords.isEmpty()) {
        try {
            auto task = m_service->getHotKeywords();
            const QStringList fetched = co_await std::move(task);
            // The cache does not belong to the bloc, so it is filled even if the bloc is gone by
            // now. An empty answer leaves it empty, and the next bloc asks again.
            hotKeywordCache().append(fetched);
            keywords = fetched;
        } catch (...) {
            if (self)
                trackError(std::current_exception());
        }
    }
    if (!self || isClosed())
        co_return;
    GlobalSearchState next = state();
    next.hotKeywords = keywords;
    emitState(std::move(next));
}

void GlobalSearchBloc::setFieldText(const QString &text)
{
    m_fieldText = text;
    // Q_EMIT and not emit, since handlers here use emit as the name of a parameter, which Qt's
    // macro would erase.
    Q_EMIT fieldTextRequested(text);
}

void GlobalSearchBloc::remember(const QString &keyword)
{
    launch(this, m_history->add(keyword));
}

void GlobalSearchBloc::onSetKeyword(const SetKeywordEvent &event)
{
    // Choosing the keyword already in the state does nothing, not even a new submit.
    if (event.keyword == state().keyword)
        return;
    Q_EMIT unfocusRequested();
    setFieldText(event.keyword);
    add(UpdateSearchKeywordEvent{event.keyword});
    // Carries the keyword itself, because the typing event above is debounced and the state may
    // not hold it yet.
    add(SubmitSearchByKeywordEvent{event.keyword});
    remember(event.keyword);
}

QCoro::Task<> GlobalSearchBloc::onUpdateKeyword(UpdateSearchKeywordEvent event, Emitter emit)
{
    const QPointer<GlobalSearchBloc> self(this);
    // Numbers each text that passed the pause, the empty one included, so that emptying the field
    // by typing also outdates a pending answer. "ca" gets 1 and "cat" gets 2; a late answer for
    // "ca" finds 1 != 2 and is dropped.
    const quint64 tag = ++m_newestTyping;
    const QString keyword = event.keyword;
    if (keyword.isEmpty()) {
        GlobalSearchState next = state();
        next.keyword.clear();
        next.keywordSuggestions = TradingConfig::defaultSuggestions();
        emit(std::move(next));
        co_return;
    }
    QStringList suggestions;
    try {
        auto task = m_service->getSuggestionsForKeyword(keyword);
        suggestions = co_await std::move(task);
    } catch (...) {
        if (self)
            trackError(std::current_exception());
        co_return;
    }
    // A newer text that passed the pause owns the suggestions now.
    if (!self || emit.isDone() || tag != m_newestTyping)
        co_return;
    suggestions.removeAll(keyword);
    GlobalSearchState next = state();
    next.keyword = keyword;
    next.keywordSuggestions = std::move(suggestions);
    emit(std::move(next));
}

void GlobalSearchBloc::onSetTarget(const SetSearchTargetEvent &event, const Emitter &emit)
{
    if (event.searchTarget == state().searchTarget)
        return;
    GlobalSearchState next = state();
    next.searchTarget = event.searchTarget;
    emit(std::move(next));
    // Sent without a keyword, so onSubmit takes the one in the state; if that is empty, the submit
    // ends without a request.
    add(SubmitSearchByKeywordEvent{});
}

QCoro::Task<> GlobalSearchBloc::onSubmit(SubmitSearchByKeywordEvent event, Emitter emit)
{
    const QString keyword = event.keyword.value_or(state().keyword);
    if (keyword.isEmpty())
        co_return;
    // Published before the fetch, so the keyword and the submitted mark show while the request
    // runs, and remain if it fails.
    GlobalSearchState submitted = state();
    submitted.keyword = keyword;
    submitted.didSubmitSearchOnce = true;
    emit(std::move(submitted));
    remember(keyword);

    // The fetch functions hold this plain pointer and are called before the first wait of
    // searchFirstPage, while the bloc is alive.
    GlobalSearchService *service = m_service.get();
    // Holds the bloc weakly, so an error that arrives after its destruction is dropped.
    const Track track = [self = QPointer<GlobalSearchBloc>(this)](std::exception_ptr error) {
        if (self)
            self->trackError(error);
    };
    // The flag after the keyword says whether the target pages: true for the lists that onLoadMore
    // can extend, false for the combined and education searches.
    switch (state().searchTarget) {
    case SearchType::all: {
        auto task = searchFirstPage<SearchResultAll>(
            &GlobalSearchState::all, keyword, false,
            [service, keyword] { return service->searchAll(keyword); }, emit, track);
        co_await std::move(task);
        break;
    }
    case SearchType::company: {
        auto task = searchFirstPage<QList<market::CompanySimple>>(
            &GlobalSearchState::company, keyword, true,
            [service, keyword] { return service->searchCompany(keyword, 1); }, emit, track);
        co_await std::move(task);
        break;
    }
    case SearchType::post: {
        auto task = searchFirstPage<QList<CmPost>>(
            &GlobalSearchState::post, keyword, true,
            [service, keyword] { return service->searchCmPost(keyword); }, emit, track);
        co_await std::move(task);
        break;
    }
    case SearchType::user: {
        auto task = searchFirstPage<QList<CmUser>>(
            &GlobalSearchState::user, keyword, true,
            [service, keyword] { return service->searchCmUser(keyword); }, emit, track);
        co_await std::move(task);
        break;
    }
    case SearchType::room: {
        auto task = searchFirstPage<QList<CmRoomBasics>>(
            &GlobalSearchState::room, keyword, true,
            [service, keyword] { return service->searchCmRoom(keyword); }, emit, track);
        co_await std::move(task);
        break;
    }
    case SearchType::news: {
        auto task = searchFirstPage<QList<magazine::Article>>(
            &GlobalSearchState::news, keyword, true,
            [service, keyword] { return service->searchNews(keyword); }, emit, track);
        co_await std::move(task);
        break;
    }
    case SearchType::edu: {
        auto task = searchFirstPage<QList<EduItem>>(
            &GlobalSearchState::edu, keyword, false,
            [service, keyword] { return service->searchEdu(keyword); }, emit, track);
        co_await std::move(task);
        break;
    }
    }
}

QCoro::Task<> GlobalSearchBloc::onLoadMore(LoadMoreSearchResultEvent event, Emitter emit)
{
    GlobalSearchService *service = m_service.get();
    const Track track = [self = QPointer<GlobalSearchBloc>(this)](std::exception_ptr error) {
        if (self)
            self->trackError(error);
    };
    bool completed = false;
    switch (state().searchTarget) {
    case SearchType::all:
        // The combined answer has no further pages, and onCompleted is not called.
        co_return;
    case SearchType::edu:
        // Nothing to fetch, so the request counts as completed at once.
        completed = true;
        break;
    case SearchType::company: {
        auto task = searchNextPage<market::CompanySimple>(
            &GlobalSearchState::company,
            [service](const SearchState<QList<market::CompanySimple>> &read) {
                // read.keyword is the keyword whose rows are held, which can differ from the text
                // now being typed.
                return service->searchCompany(read.keyword, read.page + 1);
            },
            emit, track);
        completed = co_await std::move(task);
        break;
    }
    case SearchType::post: {
        auto task = searchNextPage<CmPost>(
            &GlobalSearchState::post,
            [service](const SearchState<QList<CmPost>> &read) {
                // The last row's id is the cursor: with 120 held last, the query sends
                // before_id=120.
                return service->searchCmPost(read.keyword, read.data.constLast().rowId);
            },
            emit, track);
        completed = co_await std::move(task);
        break;
    }
    case SearchType::user: {
        auto task = searchNextPage<CmUser>(
            &GlobalSearchState::user,
            [service](const SearchState<QList<CmUser>> &read) {
                return service->searchCmUser(read.keyword, read.data.constLast().rowId);
            },
            emit, track);
        completed = co_await std::move(task);
        break;
    }
    case SearchType::room: {
        auto task = searchNextPage<CmRoomBasics>(
            &GlobalSearchState::room,
            [service](const SearchState<QList<CmRoomBasics>> &read) {
                return service->searchCmRoom(read.keyword, read.data.constLast().rowId);
            },
            emit, track);
        completed = co_await std::move(task);
        break;
    }
    case SearchType::news: {
        // Articles carry a rowId, so the row id check in searchNextPage applies to them as to the
        // community records.
        auto task = searchNextPage<magazine::Article>(
            &GlobalSearchState::news,
            [service](const SearchState<QList<magazine::Article>> &read) {
                return service->searchNews(read.keyword, read.data.constLast().rowId);
            },
            emit, track);
        completed = co_await std::move(task);
        break;
    }
    }
    // A newer load-more took over: its completion is the one that counts.
    if (completed && !emit.isDone() && event.onCompleted)
        event.onCompleted();
}

} // namespace tovra::search_global
