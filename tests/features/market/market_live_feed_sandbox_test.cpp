/*
 * Runs the market's live data from sandbox documents to the listeners of its use cases. The
 * fixture signs in, gives the session's document client to the market and sets up its
 * dependencies; a test then subscribes, writes a document and waits up to ten seconds for the
 * effect to show. The tests cover one merged feed shared by two listeners, a fresh feed after the
 * dependencies are reset, and a bad document that arrives as an error.
 */
#include "core/registry/container.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <nlohmann/json.hpp>

#include <QTest>

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;

/// The maps one listener received, and whether its stream ended.
struct Listener
{
    QList<LivePrices> maps;
    bool done = false;
    rx::Subscription subscription;

    // The callbacks capture this, so a Listener must stay where it is while subscribed; a copy
    // would leave them writing to the old object. The empty argument is the error handler: errors
    // are not recorded here.
    void listen(const rx::Stream<LivePrices> &stream)
    {
        subscription = stream.listen([this](const LivePrices &map) { maps.append(map); }, {},
                                     [this] { done = true; });
    }
    // Gives -1 before the first map and for a symbol the newest map lacks, so a wait condition can
    // compare prices without checking for either case.
    [[nodiscard]] qint64 price(const char *symbol) const
    {
        const Stock *quote =
            maps.isEmpty() ? nullptr : maps.back()->find(QString::fromLatin1(symbol));
        return quote ? quote->matchedPrice : -1;
    }
};

class MarketLiveFeed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.signIn(QStringLiteral("demo@tovra.vn"));
        // The lambda refers to the fixture's session, so TearDown has to reset the dependencies
        // before the fixture and its session are destroyed.
        configureMarket(
            {.documents = [this]() -> firestore::DocumentClient & { return session.documents(); },
             .selectMarketTab = {}});
        test::runTask(MarketInjector().initDI());
    }
    void TearDown() override { test::runTask(MarketInjector().resetDI()); }

    // The parsed JSON goes under a single data field. Malformed text throws in the parse, before
    // anything is sent.
    void write(const char *path, const char *data) const
    {
        (void)session.control("POST", QStringLiteral("/__sandbox/documents"),
                              Json{{"path", path}, {"fields", {{"data", Json::parse(data)}}}});
    }
    static std::unique_ptr<MarketLiveStocksUseCase> useCase()
    {
        return marketInjector().create<MarketLiveStocksUseCase>();
    }

    test::SandboxSession session;
};

TEST_F(MarketLiveFeed, TwoUsersShareOneFeedThatFollowsTheDocuments)
{
    Listener first;
    Listener second;
    // The use case is a temporary that is gone when this line ends; the stream must go on
    // delivering without it.
    first.listen(useCase()->call());
    second.listen(useCase()->call());
    // A listener gets a map at once on subscribing, empty as long as no document has been read.
    ASSERT_EQ(first.maps.size(), 1);
    EXPECT_TRUE(first.maps.front()->isEmpty());

    write("live_stocks/all_stocks", R"({"FPT":{"symbol":"FPT","matchedPrice":100000},
                                        "VNM":{"symbol":"VNM","matchedPrice":70000}})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.price("FPT") == 100000; }, 10000));
    // This document holds only what changed: FPT goes from 100000 to 101000, while VNM, which it
    // does not mention, keeps its 70000.
    write("live_stocks/changed_stocks", R"({"FPT":{"matchedPrice":101000}})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.price("FPT") == 101000; }, 10000));
    EXPECT_EQ(first.price("VNM"), 70000);
    // One merge feeds both: the very same map objects.
    EXPECT_EQ(second.maps, first.maps);
}

TEST_F(MarketLiveFeed, AfterLogoutTheNextSignInOpensItsOwnSubscriptions)
{
    live_stock::LiveStockBloc bloc;
    bloc.add(live_stock::ListenNewLiveStockStreamEvent{});
    Listener before;
    before.listen(useCase()->call());
    write("live_stocks/all_stocks", R"({"FPT":{"symbol":"FPT","matchedPrice":100000}})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return before.price("FPT") == 100000; }, 10000));
    EXPECT_EQ(bloc.state(), before.maps.back());

    // Resetting the dependencies plays the part of the logout and completes the streams still
    // open, which the listener sees as done.
    test::runTask(MarketInjector().resetDI());
    EXPECT_TRUE(before.done);
    EXPECT_EQ(bloc.state(), before.maps.back()); // keeps the last map until it listens again

    Listener after;
    const auto fresh = useCase();
    after.listen(fresh->call());
    ASSERT_FALSE(after.maps.isEmpty());
    // The new feed starts from an empty map, not from the last map of the old one.
    EXPECT_TRUE(after.maps.front()->isEmpty());
    bloc.add(live_stock::ListenNewLiveStockStreamEvent{});
    // The document written before the reset is still in the sandbox, so the price arrives without
    // a new write.
    ASSERT_TRUE(QTest::qWaitFor([&] { return after.price("FPT") == 100000; }, 10000));
    write("live_stocks/changed_stocks", R"({"FPT":{"matchedPrice":99000}})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return after.price("FPT") == 99000; }, 10000));
    EXPECT_EQ(bloc.state(), after.maps.back());
    // The old subscription ended with the reset, so the 99000 did not reach this listener.
    EXPECT_EQ(before.price("FPT"), 100000);
}

TEST_F(MarketLiveFeed, IndicesArriveAndABadDocumentIsAnError)
{
    const auto indices = marketInjector().create<MarketLiveMarketIndexUseCase>();
    QList<MarketIndex> latest;
    bool failed = false;
    // A good list clears the flag again, so it tells only whether the latest event was an error.
    const rx::Subscription subscription = indices->call().listen(
        [&](const QList<MarketIndex> &list) {
            latest = list;
            failed = false;
        },
        [&](std::exception_ptr) { failed = true; });
    write("live_stock_prices/vn_index",
          R"([{"index":"VNINDEX","start_value":"1250.5","value":1262.25,"total_qty":1000}])");
    // The sandbox's market writes its own indices at start: wait for the document written here.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return latest.size() == 1 && latest.front().index == QStringLiteral("VNINDEX") &&
                   latest.front().startValue == 1250.5;
        },
        10000));
    // The text "x" cannot be read as a number, unlike the "1250.5" above, and the failure comes
    // through the error callback.
    write("live_stock_prices/vn_index", R"([{"index":"VN30","start_value":1,"value":"x"}])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed; }, 10000));
}

} // namespace
} // namespace tovra::market
