// The app-wide price map against the sandbox's market simulator, across a logout.

#include "app/app_scope.h"
#include "e2e_pages.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/data/market_firestore_data_source.h"
#include "features/market/market_injector.h"
#include "platform/firestore/document_client.h"

#include <map>
#include <optional>
#include <string>

namespace tovra::test {
namespace {

using Json = nlohmann::ordered_json;

const QString kPricesDemo = QStringLiteral("demo@tovra.vn");

/// The quote's value of a wire key the simulator sends as an integer; none for other keys.
std::optional<qint64> integerField(const market::Stock &quote, const std::string &key)
{
    static const std::map<std::string, qint64 market::Stock::*> fields = {
        {"matchedPrice", &market::Stock::matchedPrice},
        {"matchedVolume", &market::Stock::matchedVolume},
        {"nmTotalTradedQty", &market::Stock::nmTotalTradedQty},
        {"priceChange", &market::Stock::priceChange},
        {"ceiling", &market::Stock::ceiling},
        {"floor", &market::Stock::floor},
    };
    if (const auto it = fields.find(key); it != fields.end())
        return quote.*(it->second);
    static const std::map<std::string, qint64 market::StockOrderBook::*> levels = {
        {"Bid", &market::StockOrderBook::bid},
        {"BidVol", &market::StockOrderBook::bidVol},
        {"Offer", &market::StockOrderBook::offer},
        {"OfferVol", &market::StockOrderBook::offerVol},
    };
    if (key.size() < 6 || key.compare(0, 4, "best") != 0 || key[4] < '1' || key[4] > '3')
        return std::nullopt;
    const auto level = levels.find(key.substr(5));
    if (level == levels.end())
        return std::nullopt;
    return quote.orderBook[std::size_t(key[4] - '1')].*(level->second);
}

class LivePricesE2E : public PagesE2E
{
protected:
    void SetUp() override
    {
        PagesE2E::SetUp();
        if (HasFatalFailure())
            return;
        openTheTradingSession(20261215);
    }

    [[nodiscard]] live_stock::LiveStockBloc &prices() const
    {
        return m_app->scope().liveStockBloc();
    }
    /// What the home shell does once the user is signed in.
    void startListening() const { prices().add(live_stock::ListenNewLiveStockStreamEvent{}); }

    /// Waits for a map other than `stale` that holds every symbol of the sandbox's full snapshot.
    void waitForTheWholeMarket(const market::LivePrices &stale = nullptr) const
    {
        const firestore::DocumentSnapshot all =
            runTask(platformClients().documents->get(QStringLiteral("live_stocks/all_stocks")));
        const auto symbols = qsizetype(all.data.at("data").size());
        ASSERT_GT(symbols, 30);
        ASSERT_TRUE(pagesWaitFor([&] {
            return prices().state() != stale && prices().state()->size() == symbols;
        })) << "the map holds "
            << prices().state()->size() << " of " << symbols << " symbols";
    }

    /// Runs simulator ticks until one changes a quote, and returns that change as written.
    [[nodiscard]] Json stepUntilAChange() const
    {
        for (int tick = 0; tick < 20; ++tick) {
            const std::optional<Timestamp> before = changedStocks().updateTime;
            postSandboxControl(m_server, QStringLiteral("/__sandbox/market"), Json{{"steps", 1}});
            const firestore::DocumentSnapshot after = changedStocks();
            if (after.updateTime != before && !after.data.at("data").empty())
                return after.data.at("data");
        }
        ADD_FAILURE() << "twenty ticks changed nothing";
        return Json::object();
    }

    /// True when the map shows every integer field of `change` as the simulator wrote it.
    [[nodiscard]] bool mapShows(const Json &change) const
    {
        const market::LivePrices map = prices().state();
        for (const auto &[symbol, fields] : change.items()) {
            const market::Stock *quote = map->find(QString::fromStdString(symbol));
            if (!quote)
                return false;
            for (const auto &[key, value] : fields.items()) {
                const auto shown = integerField(*quote, key);
                if (shown && value.is_number_integer() && *shown != value.get<qint64>())
                    return false;
            }
        }
        return true;
    }

    /// One tick reaches the map: a new map whose changed quotes carry the written values.
    void expectTheMapFollowsTheNextChange() const
    {
        const market::LivePrices before = prices().state();
        const Json change = stepUntilAChange();
        ASSERT_FALSE(change.empty());
        ASSERT_TRUE(pagesWaitFor([&] { return prices().state() != before && mapShows(change); }))
            << "the map did not take the change " << change.dump();
        bool moved = false;
        for (const auto &item : change.items()) {
            const QString symbol = QString::fromStdString(item.key());
            const market::Stock *old = before->find(symbol);
            moved = moved || !old || !(*old == *prices().state()->find(symbol));
        }
        EXPECT_TRUE(moved) << "no quote of " << change.dump() << " changed";
        EXPECT_EQ(prices().state()->size(), before->size());
    }

private:
    [[nodiscard]] static firestore::DocumentSnapshot changedStocks()
    {
        return runTask(
            platformClients().documents->get(QStringLiteral("live_stocks/changed_stocks")));
    }
};

TEST_F(LivePricesE2E, TheAppsMapFollowsTheSimulatorAndTheNextSignInListensAnew)
{
    launch(kPricesDemo);
    startListening();
    waitForTheWholeMarket();
    expectTheMapFollowsTheNextChange();
    expectTheMapFollowsTheNextChange();

    // The first sign-in's data source: its stream ends at logout.
    bool firstStreamEnded = false;
    const rx::Subscription first =
        market::marketInjector().get<market::MarketFirestoreDataSource>().getLiveStocks().listen(
            [](const market::LivePrices &) {}, {}, [&] { firstStreamEnded = true; });
    const market::LivePrices lastBeforeLogout = prices().state();
    ASSERT_TRUE(runTask(locator().get<AppChangeNotifier>().logout()));
    EXPECT_TRUE(firstStreamEnded);
    EXPECT_EQ(prices().state(), lastBeforeLogout) << "the map keeps its last prices";
    // The market goes on while nobody listens.
    postSandboxControl(m_server, QStringLiteral("/__sandbox/market"), Json{{"steps", 5}});

    signIn(kPricesDemo);
    startListening();
    waitForTheWholeMarket(lastBeforeLogout);
    expectTheMapFollowsTheNextChange();
    expectTheMapFollowsTheNextChange();
}

} // namespace
} // namespace tovra::test
