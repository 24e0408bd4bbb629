/*
 * Drives StockListChangeNotifier through loading, searching, paging and suggestions, with a fake
 * data source and a fake clock. Creating the model sends the first request at once; later ones go
 * out as the test calls the model and moves the clock. A test then looks up the logged call,
 * answers or fails it, lets the event loop settle, and reads the model's state. Since answers are
 * given by hand, they can come late or out of order, which is how stale results are tested.
 */
#include "features/market/stock_kit/stock_list/stock_list_change_notifier.h"

#include "core/rx/subject.h"
#include "fake_stock_list_use_cases.h"
#include "features/market/stock_kit/navigation/stock_list_navigator.h"
#include "features/market/stock_kit/stock_list/stock_list_types.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tovra::market {
namespace {

using stock_list_fakes::answer;
using stock_list_fakes::fail;
using stock_list_fakes::FakeStockListUseCases;
using stock_list_fakes::settle;

// Turns each navigation into a short text, so a test can compare both the targets and their order.
class RecordingStockListNavigator final : public StockListNavigator
{
public:
    void start(std::optional<StockListNavigatorDto>) override { calls.append(u"start"_qs); }
    void toDetail(QString symbol, std::optional<CWDetail>) override
    {
        calls.append(u"detail:"_qs + symbol);
    }
    void toBuy() override { calls.append(u"buy"_qs); }
    void toSell() override { calls.append(u"sell"_qs); }
    void toDeposit() override { calls.append(u"deposit"_qs); }
    void toWithdrawal() override { calls.append(u"withdraw"_qs); }
    QStringList calls;
};

class StockListChangeNotifierTest : public ::testing::Test
{
protected:
    // Builds the model, which sends its first request right away. Calling it again replaces the
    // model but keeps the log, so a test that reads the log by index has to clear it first.
    void create(std::optional<QString> icbCode = {}, std::optional<QString> sector = {})
    {
        model = std::make_unique<StockListChangeNotifier>(StockListChangeNotifier::Args{
            .livePrices = prices.stream(),
            .navigator = navigator,
            .onSearched =
                [this](const QString &keyword, int count) {
                    searched.append({keyword, count});
                },
            .useCases = std::make_unique<FakeStockListUseCases>(calls),
            .icbCode = std::move(icbCode),
            .sector = std::move(sector),
        });
    }

    /// The first page of the whole market, answered.
    void createLoaded(const QStringList &symbols)
    {
        // The call at index 0 is the first page only while the log is empty, so this helper
        // belongs at the start of a test.
        create();
        answer(calls->at(0), FakeStockListUseCases::companies(symbols));
        settle();
    }

    QStringList symbols() const
    {
        QStringList out;
        for (const auto &company : model->companies())
            out.append(company.symbol);
        return out;
    }

    // Returns the newest call of that operation. The reference points into the log's vector and is
    // good only until another call is logged. When nothing matches it throws, which fails the test
    // instead of giving back a bad reference.
    FakeStockListUseCases::Call &last(const QString &operation)
    {
        for (auto it = calls->rbegin(); it != calls->rend(); ++it)
            if (it->operation == operation)
                return *it;
        throw std::logic_error("no such call");
    }

    // Finds a search by its keyword, which is needed when several are waiting and last() would
    // give only the newest.
    FakeStockListUseCases::Call &search(const QString &keyword)
    {
        for (auto &call : *calls)
            if (call.operation == u"search"_qs && call.argument == keyword)
                return call;
        throw std::logic_error("no such search");
    }

    /// Lets a reload or further page run on its own; `done` turns true when it ends.
    static void detach(QCoro::Task<> task, bool *done = nullptr)
    {
        // The task and the flag are passed as parameters because a coroutine copies those into its
        // own frame. Captures would live in the temporary lambda, which is gone by the time the
        // coroutine resumes.
        [[maybe_unused]] auto detached = [](QCoro::Task<> running,
                                            bool *finished) -> QCoro::Task<> {
            // The flag is set after this wait, so it stays false if the task ends with an
            // exception.
            co_await std::move(running);
            if (finished)
                *finished = true;
        }(std::move(task), done);
    }

    int count(const QString &operation) const
    {
        return int(std::count_if(calls->begin(), calls->end(),
                                 [&](const auto &call) { return call.operation == operation; }));
    }

    // Members are destroyed in reverse order: the model is declared last and goes first, while the
    // clock, prices and navigator it was built with still exist.
    test::FakeClock clock;
    rx::BehaviorSubject<LivePrices> prices{std::make_shared<const LivePriceMap>()};
    RecordingStockListNavigator navigator;
    std::shared_ptr<FakeStockListUseCases::Calls> calls =
        std::make_shared<FakeStockListUseCases::Calls>();
    QList<std::pair<QString, int>> searched;
    std::unique_ptr<StockListChangeNotifier> model;
};

TEST_F(StockListChangeNotifierTest, FirstPageShowsPlaceholdersUntilItsAnswerThenSetsTheCursor)
{
    create();
    EXPECT_TRUE(model->isLoading());
    ASSERT_EQ(calls->size(), 1u);
    EXPECT_EQ(calls->at(0).operation, u"all"_qs);
    answer(calls->at(0), FakeStockListUseCases::companies({u"AAA"_qs, u"ACB"_qs}));
    settle();
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(symbols(), (QStringList{u"AAA"_qs, u"ACB"_qs}));
    // The cursor is the symbol of the last row received, and the request for a further page starts
    // from it.
    EXPECT_EQ(model->lastSymbol(), u"ACB"_qs);
    EXPECT_TRUE(model->canLoadMore());
    EXPECT_EQ(model->functions(), (QStringList{u"deposit"_qs, u"buy"_qs, u"sell"_qs}));
}

TEST_F(StockListChangeNotifierTest, AnIndustryCodeWinsOverTheGroup)
{
    create(u"8300"_qs, u"VN30"_qs);
    EXPECT_EQ(calls->at(0).operation, u"industry"_qs);
    // Nothing follows the bar because a first page has no last symbol yet.
    EXPECT_EQ(calls->at(0).argument, u"8300|"_qs);
    // Empties the log so that index 0 is the second model's first request.
    calls->clear();
    create(std::nullopt, u"VN30"_qs);
    EXPECT_EQ(calls->at(0).operation, u"sector"_qs);
}

TEST_F(StockListChangeNotifierTest, TypingQuicklySendsOneSearchForTheWholeSymbol)
{
    createLoaded({u"AAA"_qs});
    model->onSearch(u"H"_qs);
    // Each key starts the 500 ms wait again. The keys come at 0, 300 and 600 ms, so nothing has
    // been sent at 1099 ms and the single search leaves at 1100 ms.
    clock.advance(300ms);
    model->onSearch(u"HP"_qs);
    clock.advance(300ms);
    model->onSearch(u"HPG"_qs);
    clock.advance(499ms);
    EXPECT_EQ(count(u"search"_qs), 0);
    clock.advance(1ms);
    ASSERT_EQ(count(u"search"_qs), 1);
    EXPECT_EQ(last(u"search"_qs).argument, u"HPG"_qs);
    answer(last(u"search"_qs), FakeStockListUseCases::companies({u"HPG"_qs, u"HPX"_qs}));
    settle();
    // onSearched gets the keyword that was sent and the number of rows in its answer, here 2.
    EXPECT_EQ(searched, (QList<std::pair<QString, int>>{{u"HPG"_qs, 2}}));
    EXPECT_EQ(model->keyword(), u"HPG"_qs);
}

TEST_F(StockListChangeNotifierTest, ClearingLoadsTheWholeMarketAtOnceWithoutOnSearched)
{
    createLoaded({u"AAA"_qs});
    model->onSearch(QString());
    // An empty keyword has no typing pause, so moving the clock by nothing is enough to run the
    // load.
    clock.advance(0ms);
    // One request comes from createLoaded() and one from clearing the field.
    ASSERT_EQ(count(u"all"_qs), 2);
    answer(last(u"all"_qs), FakeStockListUseCases::companies({u"AAA"_qs, u"ACB"_qs}));
    settle();
    EXPECT_TRUE(searched.isEmpty());
    EXPECT_EQ(symbols().size(), 2);
}

TEST_F(StockListChangeNotifierTest, AnOlderKeywordsLateAnswerIsDropped)
{
    createLoaded({u"AAA"_qs});
    model->onSearch(u"VN"_qs);
    clock.advance(500ms);
    model->onSearch(u"VNM"_qs);
    clock.advance(500ms);
    ASSERT_EQ(count(u"search"_qs), 2);
    // The newer keyword is answered first, which leaves the older request as the late one.
    answer(search(u"VNM"_qs), FakeStockListUseCases::companies({u"VNM"_qs}));
    settle();
    // The answer for "VN" comes last and must not fill the list or report a search.
    answer(search(u"VN"_qs), FakeStockListUseCases::companies({u"VNA"_qs, u"VND"_qs, u"VNM"_qs}));
    settle();
    EXPECT_EQ(symbols(), QStringList{u"VNM"_qs});
    EXPECT_EQ(searched, (QList<std::pair<QString, int>>{{u"VNM"_qs, 1}}));
}

TEST_F(StockListChangeNotifierTest, AFurtherPageOfTheOldListIsDroppedAfterANewSearch)
{
    createLoaded({u"AAA"_qs, u"ACB"_qs});
    bool loaded = false;
    detach(model->loadMore(), &loaded);
    // The further page is requested by the time these 500 ms have passed; without moving the fake
    // clock the test would find no "more" call.
    clock.advance(500ms);
    settle();
    ASSERT_EQ(count(u"more"_qs), 1);
    model->onSearch(u"FPT"_qs);
    clock.advance(500ms);
    answer(last(u"search"_qs), FakeStockListUseCases::companies({u"FPT"_qs}));
    settle();
    answer(last(u"more"_qs), FakeStockListUseCases::companies({u"BID"_qs}));
    settle();
    // The page's rows are dropped, but its task still has to end, or whoever waits for the loading
    // would wait forever.
    EXPECT_TRUE(loaded);
    EXPECT_EQ(symbols(), QStringList{u"FPT"_qs});
}

TEST_F(StockListChangeNotifierTest, PagingEndsOnAnEmptyPageAndAPullDownStartsItAgain)
{
    createLoaded({u"AAA"_qs, u"ACB"_qs});
    detach(model->loadMore());
    clock.advance(500ms);
    settle();
    EXPECT_EQ(last(u"more"_qs).argument, u"ACB"_qs);
    // An empty page means the end of the list: paging stops and the two rows already shown stay.
    answer(last(u"more"_qs), {});
    settle();
    EXPECT_FALSE(model->canLoadMore());
    EXPECT_EQ(symbols().size(), 2);

    // A reload asks for the first page again, replaces the rows and allows paging once more.
    detach(model->reload());
    settle();
    answer(last(u"all"_qs), FakeStockListUseCases::companies({u"AAA"_qs}));
    settle();
    EXPECT_TRUE(model->canLoadMore());
    EXPECT_EQ(symbols(), QStringList{u"AAA"_qs});
}

TEST_F(StockListChangeNotifierTest, SearchResultsPageByNumberAndAFailedPageStepsBack)
{
    createLoaded({u"AAA"_qs});
    model->onSearch(u"ngan hang"_qs);
    clock.advance(500ms);
    answer(last(u"search"_qs), FakeStockListUseCases::companies({u"ACB"_qs, u"BID"_qs}));
    settle();
    detach(model->loadMore());
    clock.advance(500ms);
    settle();
    // Search results have no symbol cursor. The search itself is page 1, so the first further page
    // is 2.
    EXPECT_EQ(last(u"searchMore"_qs).page, 2);
    fail(last(u"searchMore"_qs));
    settle();
    // The failed page 2 is counted back to 1. Paging stops, yet the two rows found earlier are
    // kept.
    EXPECT_EQ(model->page(), 1);
    EXPECT_FALSE(model->canLoadMore());
    EXPECT_EQ(symbols().size(), 2);
}

TEST_F(StockListChangeNotifierTest, AFailedSearchEmptiesTheList)
{
    createLoaded({u"AAA"_qs});
    model->onSearch(u"XYZ"_qs);
    clock.advance(500ms);
    // Unlike a failed further page, a failed search clears the rows, since AAA belongs to the list
    // before it. The failure is not reported through onSearched.
    fail(last(u"search"_qs));
    settle();
    EXPECT_TRUE(model->companies().isEmpty());
    EXPECT_TRUE(searched.isEmpty());
}

TEST_F(StockListChangeNotifierTest, SuggestionsDropTheKeywordItselfAndFallBackWhenCleared)
{
    createLoaded({u"AAA"_qs});
    model->onSearch(u"HPG"_qs);
    clock.advance(500ms);
    // Suggestions are a request of their own, answered here while the search for the same keyword
    // is still waiting.
    auto &suggest = last(u"suggest"_qs);
    suggest.texts->addResult(QStringList{u"HPG"_qs, u"Hòa Phát"_qs});
    suggest.texts->finish();
    settle();
    // HPG is what the user typed, so it is removed and only the other text is offered.
    EXPECT_EQ(model->suggestions(), QStringList{u"Hòa Phát"_qs});
    model->onSearch(QString());
    clock.advance(0ms);
    settle();
    // These five appear although no further suggestion request has been answered, so they do not
    // depend on the data source.
    EXPECT_EQ(model->suggestions().size(), 5);
}

TEST_F(StockListChangeNotifierTest, FunctionShortcutsReachTheNavigator)
{
    createLoaded({u"AAA"_qs});
    // Five names give four navigations: "other" is ignored without an error, and "withdraw" works
    // although functions() does not list it for this model.
    for (const auto *name : {"deposit", "buy", "sell", "withdraw", "other"})
        model->toFunction(QString::fromLatin1(name));
    EXPECT_EQ(navigator.calls, (QStringList{u"deposit"_qs, u"buy"_qs, u"sell"_qs, u"withdraw"_qs}));
}

} // namespace
} // namespace tovra::market
