/*
 * Tests the stored search history, the bloc that runs a search, and the combined result tab built
 * on that bloc. Events go into the bloc, `settle()` lets the fake service answer, and the checks
 * compare the bloc's state with the requests the fake recorded. Several tests add events without
 * settling in between, because the overlap is what they examine. Preferences and the hot keyword
 * cache are shared across the process, so the fixtures install or clear them before each test.
 */
#include "features/search_global/ui/global_search_bloc.h"

#include "fake_global_search_service.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/search_global/data/search_history_service.h"
#include "features/search_global/ui/search_keyword_views.h"
#include "features/search_global/ui/search_result_view.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/file_secure_store.h"
#include "platform/storage/preference_store.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tovra::search_global {
namespace {

using search_fakes::FakeGlobalSearchService;

market::CompanySimple searchCompany(const QString &symbol)
{
    market::CompanySimple company;
    company.symbol = symbol;
    return company;
}

// The row id is what paging goes by: the next page asks for posts with a smaller one.
CmPost searchPost(const QString &id, qint64 rowId)
{
    return CmPost{.id = id, .rowId = rowId};
}

/// The preferences in a folder of the test's own.
class SearchPreferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cache.install(std::make_shared<PreferenceStore>(dir.path()),
                      std::make_shared<FileSecureStore>(dir.path() + u"/secure"_qs));
    }
    // Runs before `dir` is removed, so the shared cache has let go of the stores by the time their
    // folder disappears.
    void TearDown() override { cache.install(nullptr, nullptr); }

    QTemporaryDir dir;
    CacheService &cache = CacheService::shared();
};

using SearchHistoryServiceTest = SearchPreferences;

TEST_F(SearchHistoryServiceTest, KeepsFiveMovesARepeatToTheEndAndClears)
{
    SearchHistoryService history;
    for (const auto *keyword : {"k1", "k2", "k3", "k4", "k5"})
        test::runTask(history.add(QString::fromLatin1(keyword)));
    // A repeated keyword moves to the end, the newest place, and is not stored twice, so there are
    // still five.
    test::runTask(history.add(u"k3"_qs));
    EXPECT_EQ(history.keywords(), (QStringList{u"k1"_qs, u"k2"_qs, u"k4"_qs, u"k5"_qs, u"k3"_qs}));
    // A sixth keyword pushes out the oldest, k1, from the front.
    test::runTask(history.add(u"k6"_qs));
    EXPECT_EQ(history.keywords(), (QStringList{u"k2"_qs, u"k4"_qs, u"k5"_qs, u"k3"_qs, u"k6"_qs}));
    test::runTask(history.removeAll());
    EXPECT_TRUE(history.keywords().isEmpty());
}

class GlobalSearchBlocTest : public SearchPreferences
{
protected:
    void SetUp() override
    {
        // This override replaces the base version, so it has to be called by hand; without it the
        // cache would have no stores of this test's own.
        SearchPreferences::SetUp();
        // The hot keywords are kept outside any single bloc, so one test's answer would otherwise
        // spare the next test its request.
        GlobalSearchBloc::clearHotKeywordCache();
    }

    std::unique_ptr<GlobalSearchBloc> open(std::optional<QString> keyword = {})
    {
        // Each bloc gets a service of its own, but all of them share `data`, so `requested()` adds
        // up the requests of every bloc opened in a test.
        return std::make_unique<GlobalSearchBloc>(std::make_unique<SearchHistoryService>(),
                                                  std::move(keyword),
                                                  std::make_unique<FakeGlobalSearchService>(data));
    }

    static void settle()
    {
        // An answer takes a turn of the event loop and may start further work that takes another,
        // so one pass would not do. The passes do not wait for time to go by; timed work is driven
        // by `clock`.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    // Counts exact matches, so "stock:FPT:1" does not include page 2.
    int requested(const QString &request) const { return int(data->requests.count(request)); }

    test::FakeClock clock;
    std::shared_ptr<FakeGlobalSearchService::Data> data =
        std::make_shared<FakeGlobalSearchService::Data>();
};

TEST_F(GlobalSearchBlocTest, OpeningWithAKeywordSearchesEverythingAndRemembersIt)
{
    data->all.companies = {searchCompany(u"HPG"_qs)};
    auto bloc = open(u"HPG"_qs);
    settle();
    EXPECT_TRUE(bloc->state().didSubmitSearchOnce);
    EXPECT_EQ(bloc->fieldText(), u"HPG"_qs);
    EXPECT_EQ(bloc->state().all.status, SearchDataStatus::success);
    EXPECT_EQ(bloc->state().all.data.companies.size(), 1);
    EXPECT_EQ(requested(u"all:HPG"_qs), 1);
    // A new history service reads what was stored, which shows that the keyword left the bloc's
    // memory.
    EXPECT_EQ(SearchHistoryService().keywords(), QStringList{u"HPG"_qs});
}

TEST_F(GlobalSearchBlocTest, ABlankSubmissionChangesNothingAndTheSameKeywordFetchesNothing)
{
    auto bloc = open();
    settle();
    // Neither the submitted flag nor the history may react to a blank keyword; the history check
    // at the end, which finds FPT alone, covers this too.
    bloc->add(SubmitSearchByKeywordEvent{QString()});
    settle();
    EXPECT_FALSE(bloc->state().didSubmitSearchOnce);
    bloc->add(SubmitSearchByKeywordEvent{u"FPT"_qs});
    settle();
    // The keyword is already loaded, so the count of requests stays at one.
    bloc->add(SubmitSearchByKeywordEvent{u"FPT"_qs});
    settle();
    EXPECT_EQ(requested(u"all:FPT"_qs), 1);
    EXPECT_EQ(SearchHistoryService().keywords(), QStringList{u"FPT"_qs});
}

TEST_F(GlobalSearchBlocTest, TabsFetchLazilyOncePerKeyword)
{
    data->stockPages = {{searchCompany(u"FPT"_qs)}};
    auto bloc = open();
    bloc->add(SubmitSearchByKeywordEvent{u"FPT"_qs});
    // The events follow each other without a pause, so the second visit to the stocks comes before
    // the first one's answer. It must not start a second request even then.
    bloc->add(SetSearchTargetEvent{SearchType::company});
    bloc->add(SetSearchTargetEvent{SearchType::all});
    bloc->add(SetSearchTargetEvent{SearchType::company});
    settle();
    EXPECT_EQ(requested(u"all:FPT"_qs), 1);
    EXPECT_EQ(requested(u"stock:FPT:1"_qs), 1);
    EXPECT_EQ(bloc->state().company.page, 1);
    EXPECT_EQ(bloc->state().searchTarget, SearchType::company);
}

TEST_F(GlobalSearchBlocTest, StocksPageToTheEndWithoutCompletingTheEmptyPage)
{
    data->stockPages = {
        {searchCompany(u"A1"_qs)}, {searchCompany(u"A2"_qs)}, {searchCompany(u"A3"_qs)}};
    auto bloc = open();
    bloc->add(SetSearchTargetEvent{SearchType::company});
    bloc->add(SubmitSearchByKeywordEvent{u"A"_qs});
    settle();
    int completions = 0;
    // Submitting loaded page 1. The three rounds ask for pages 2, 3 and 4; the fourth is empty, so
    // `page` stays at 3, `hasMore` turns false and the callback does not run, leaving two
    // completions.
    for (int i = 0; i < 3; ++i) {
        bloc->add(LoadMoreSearchResultEvent{[&completions] { ++completions; }});
        settle();
    }
    EXPECT_EQ(bloc->state().company.data.size(), 3);
    EXPECT_EQ(bloc->state().company.page, 3);
    EXPECT_FALSE(bloc->state().company.hasMore);
    EXPECT_EQ(completions, 2);
}

TEST_F(GlobalSearchBlocTest, ANewSearchPagesAgainAfterTheLastReachedItsEnd)
{
    data->stockPages = {{searchCompany(u"A1"_qs)}};
    auto bloc = open();
    bloc->add(SetSearchTargetEvent{SearchType::company});
    bloc->add(SubmitSearchByKeywordEvent{u"A"_qs});
    settle();
    // Page 2 does not exist, so this load marks the end for "A". That mark belongs to the old
    // keyword and must not stop paging for "B".
    bloc->add(LoadMoreSearchResultEvent{});
    settle();
    ASSERT_FALSE(bloc->state().company.hasMore);
    bloc->add(SubmitSearchByKeywordEvent{u"B"_qs});
    settle();
    EXPECT_TRUE(bloc->state().company.hasMore);
    EXPECT_EQ(bloc->state().company.keyword, u"B"_qs);
}

TEST_F(GlobalSearchBlocTest, PostsPageByTheLastRowIdAndANewerLoadMoreWins)
{
    data->posts = {searchPost(u"p1"_qs, 30), searchPost(u"p2"_qs, 20), searchPost(u"p3"_qs, 10)};
    auto bloc = open();
    bloc->add(SetSearchTargetEvent{SearchType::post});
    bloc->add(SubmitSearchByKeywordEvent{u"x"_qs});
    settle();
    // The fake hands out two posts at a time, here the row ids 30 and 20, so the next page begins
    // before 20.
    ASSERT_EQ(bloc->state().post.data.size(), 2);
    EXPECT_EQ(requested(u"post:x:-:10"_qs), 1);
    int older = 0;
    int newer = 0;
    bloc->add(LoadMoreSearchResultEvent{[&older] { ++older; }});
    // Added while the older request is still waiting. Only the newer one may finish: its callback
    // runs, and p3 is appended once, giving three posts and not four.
    bloc->add(LoadMoreSearchResultEvent{[&newer] { ++newer; }});
    settle();
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 1);
    EXPECT_EQ(bloc->state().post.data.size(), 3);
    EXPECT_EQ(bloc->state().post.data.last().id, u"p3"_qs);
}

TEST_F(GlobalSearchBlocTest, AFailedSearchKeepsTheRowsAndMarksTheTarget)
{
    data->all.news = {};
    auto bloc = open();
    bloc->add(SubmitSearchByKeywordEvent{u"ok"_qs});
    settle();
    // Set after the first search has succeeded, so there is an earlier result to keep.
    data->fail = true;
    bloc->add(SubmitSearchByKeywordEvent{u"bad"_qs});
    settle();
    EXPECT_EQ(bloc->state().all.status, SearchDataStatus::failure);
    // The keyword stays that of the last good answer, so it still describes the rows that are
    // held, while the status tells of the failure.
    EXPECT_EQ(bloc->state().all.keyword, u"ok"_qs);
}

TEST_F(GlobalSearchBlocTest, TypingIsDebouncedAndTheKeywordItselfIsNotSuggested)
{
    data->suggestions = {u"HPG"_qs, u"HPG thép"_qs};
    auto bloc = open();
    for (const auto *text : {"H", "HP", "HPG"}) {
        bloc->add(UpdateSearchKeywordEvent{QString::fromLatin1(text)});
        // Each text is 100 ms old when the next replaces it, which must be too short for a request
        // to go out.
        clock.advance(100ms);
    }
    // The last text is now 100 + 250 = 350 ms old, long enough for its one request.
    clock.advance(250ms);
    settle();
    EXPECT_EQ(data->requests.filter(u"suggest:"_qs), QStringList{u"suggest:HPG"_qs});
    // The service answered with "HPG" as well, but offering the word already in the field would be
    // of no use, so it is dropped.
    EXPECT_EQ(bloc->state().keywordSuggestions, QStringList{u"HPG thép"_qs});
    EXPECT_EQ(bloc->state().keyword, u"HPG"_qs);

    bloc->add(ClearSearchKeywordEvent{});
    settle();
    // The fake holds two suggestions, so these five do not come from it.
    EXPECT_EQ(bloc->state().keywordSuggestions.size(), 5);
    EXPECT_TRUE(bloc->state().keyword.isEmpty());
}

TEST_F(GlobalSearchBlocTest, HotKeywordsAreFetchedUntilOneAnswerHadSome)
{
    {
        // An empty answer is not kept, so the next bloc asks again. Two requests in all: this one
        // and that of `filled`; `cached` takes over the words found before it.
        auto empty = open();
        settle();
    }
    data->hotKeywords = {u"HPG"_qs, u"VNM"_qs};
    {
        auto filled = open();
        settle();
        EXPECT_EQ(filled->state().hotKeywords.size(), 2);
    }
    auto cached = open();
    settle();
    EXPECT_EQ(requested(u"hot"_qs), 2);
    EXPECT_EQ(cached->state().hotKeywords.size(), 2);
}

TEST_F(GlobalSearchBlocTest, ClearingTheHistoryEmptiesItAtOnce)
{
    test::runTask(SearchHistoryService().add(u"VNM"_qs));
    auto bloc = open();
    EXPECT_EQ(bloc->state().keywordHistory, QStringList{u"VNM"_qs});
    bloc->add(ClearSearchHistoryEvent{});
    // Checked before the event loop runs: the state is emptied within `add()`, while the stored
    // history is checked after settling.
    EXPECT_TRUE(bloc->state().keywordHistory.isEmpty());
    settle();
    EXPECT_TRUE(SearchHistoryService().keywords().isEmpty());
}

// After a search the combined tab offers the suggestions and the shortcuts, not the history
// and the most searched words of the first page.
TEST_F(GlobalSearchBlocTest, TheCombinedTabShowsOnlyTheSuggestionsAndShortcuts)
{
    test::runTask(SearchHistoryService().add(u"VNM"_qs));
    data->hotKeywords = {u"HPG"_qs, u"VNM"_qs};
    auto bloc = open(u"FPT"_qs);
    settle();
    // Both lists must have entries, or the null checks below would hold for a tab that merely had
    // nothing to show.
    ASSERT_FALSE(bloc->state().keywordHistory.isEmpty());
    ASSERT_FALSE(bloc->state().hotKeywords.isEmpty());
    live_stock::LiveStockBloc prices;
    SearchResultTab all(*bloc, prices, SearchType::all);
    settle();
    const auto rows = all.findChildren<SearchKeywordRows *>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->history(), nullptr);
    EXPECT_EQ(rows.first()->hot(), nullptr);
    EXPECT_NE(rows.first()->suggestions(), nullptr);
    EXPECT_NE(all.findChild<SearchFunctionView *>(), nullptr);
    EXPECT_EQ(all.findChild<QWidget *>(u"searchHistoryClear"_qs), nullptr);
}

} // namespace
} // namespace tovra::search_global
