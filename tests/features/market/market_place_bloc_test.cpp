/*
 * Drives MarketPlaceBloc with events and live price maps and checks the states it emits against
 * the calls its fake use cases count. A test adds an event or a map, lets settle() run the Qt
 * event queue, and only then reads the results. The tests pin down what is read once and kept,
 * what a reload reads again and which answers emit a state. The last one puts a strip widget on
 * the bloc to see quotes reach tiles already built.
 */
#include "fake_market_place_use_cases.h"
#include "features/market/data/live_price_merger.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/market_place/market_horizontal_session.h"
#include "features/market/ui/market_place/market_place_bloc.h"
#include "widgets/lists/refresh_controller.h"

#include <QCoreApplication>
#include <QLabel>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;
using fakes::FakeMarketPlaceUseCases;

// The bloc takes a navigator when it is built; no test here checks a route, so each one does
// nothing.
class NoNavigator final : public MarketPlaceNavigator
{
public:
    void start() override {}
    void toStockDetail(QString, std::optional<CWDetail>) override {}
    void toWebsite(QString, QString) override {}
    void toIndustryDetail(QString) override {}
    void toIndexDetail(QString) override {}
    void toGroupDetail(QString) override {}
};

/// A price map whose symbols change by the given percentages.
LivePrices mapOf(LivePriceMerger &merger, const std::vector<std::pair<QString, double>> &moves)
{
    // The price is the same 10000 for each symbol, so only the percentages can decide an order.
    Json snapshot = Json::object();
    for (const auto &[symbol, percent] : moves)
        snapshot[symbol.toStdString()] =
            Json{{"matchedPrice", 10000}, {"priceChangePercent", percent}};
    return merger.applySnapshot(snapshot);
}

class MarketPlaceBlocTest : public ::testing::Test
{
protected:
    MarketPlaceBlocTest()
    {
        data->top.fiveSessions = {QStringLiteral("DGC"), QStringLiteral("FRT")};
        data->top.gainers = {QStringLiteral("VIX")};
        bloc = std::make_unique<MarketPlaceBloc>(navigator,
                                                 std::make_unique<FakeMarketPlaceUseCases>(data));
        // Listening starts before the first event is added, so the states of a test's own events
        // are all recorded.
        listening = bloc->stateChanges().listen(
            [this](const place::State &state) { states.push_back(state); });
    }

    // Events and the fake's answers are worked off in the Qt event queue, so this has to run
    // between adding something and checking its effect.
    void settle() { QCoreApplication::processEvents(); }

    /// The symbol lists the movers asked for: every request but the top lists'.
    QList<QStringList> moverRequests() const
    {
        QList<QStringList> requests;
        // Size is the only mark of a movers request, so a top list set up in these tests must not
        // hold exactly kMoversCount symbols, or it would be counted as well.
        for (const QStringList &symbols : data->calls.bySymbols)
            if (symbols.size() == MarketPlaceBloc::kMoversCount)
                requests.append(symbols);
        return requests;
    }

    // Counts the recorded states of one variant type, whatever other states came in between.
    template<class S> int count() const
    {
        return int(std::count_if(states.begin(), states.end(), [](const place::State &state) {
            return std::holds_alternative<S>(state);
        }));
    }

    // Shared with the fake that the bloc owns, so a test can change the answers and read the
    // counters after the bloc is built.
    std::shared_ptr<FakeMarketPlaceUseCases::Data> data =
        std::make_shared<FakeMarketPlaceUseCases::Data>();
    NoNavigator navigator;
    std::unique_ptr<MarketPlaceBloc> bloc;
    std::vector<place::State> states;
    rx::Subscription listening;
    LivePriceMerger merger;
};

// Out of order on purpose, with ten entries for eight places. The two that fall, CCC at -2.0 and
// GGG at -6.0, are the ones left out.
const std::vector<std::pair<QString, double>> kTenMoves = {
    {"AAA", 1.0}, {"BBB", 6.5},  {"CCC", -2.0}, {"DDD", 3.0}, {"EEE", 0.5},
    {"FFF", 4.0}, {"GGG", -6.0}, {"HHH", 2.5},  {"III", 5.0}, {"JJJ", 0.0}};
// The order by falling percentage: 6.5, 5.0, 4.0, 3.0, 2.5, 1.0, 0.5 and 0.0.
const QStringList kTopEight = {"BBB", "III", "FFF", "DDD", "HHH", "AAA", "EEE", "JJJ"};

TEST_F(MarketPlaceBlocTest, MoversAreTheEightHighestOfTheLiveMapReadOnce)
{
    bloc->add(place::LoadEvent{});
    settle();

    // A map with too few quotes does not use up the single read: the larger map that follows still
    // produces the movers.
    data->live.add(
        mapOf(merger, {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}, {"F", 6}, {"G", 7}}));
    settle();
    EXPECT_TRUE(moverRequests().isEmpty()) << "seven quotes are too few";
    EXPECT_EQ(count<place::VolatilityStocksState>(), 0);

    data->live.add(mapOf(merger, kTenMoves));
    settle();
    ASSERT_EQ(moverRequests().size(), 1);
    EXPECT_EQ(moverRequests().front(), kTopEight);
    ASSERT_TRUE(std::holds_alternative<place::VolatilityStocksState>(bloc->state()));
    const auto movers = std::get<place::VolatilityStocksState>(bloc->state());
    ASSERT_EQ(movers.companies.size(), 8);
    EXPECT_EQ(movers.companies.front().symbol, QStringLiteral("BBB"));

    // Only the order changes (and a new leader): the cached movers, no request.
    auto reordered = kTenMoves;
    // Index 6 is GGG, which jumps from -6.0 to 9.0 and would now lead. The movers stay as they
    // were, while stockOf already gives the new quote.
    reordered[6].second = 9.0;
    data->live.add(mapOf(merger, reordered));
    settle();
    EXPECT_EQ(moverRequests().size(), 1);
    EXPECT_EQ(bloc->stockOf(QStringLiteral("GGG"))->priceChangePercent, 9.0);
    EXPECT_EQ(count<place::VolatilityStocksState>(), 1);
}

TEST_F(MarketPlaceBlocTest, ReloadWithTheSameTopEightMakesNoNewMoversRequest)
{
    bloc->add(place::LoadEvent{});
    settle();
    data->live.add(mapOf(merger, kTenMoves));
    settle();
    ASSERT_EQ(moverRequests().size(), 1);
    // The counts are noted before the reload, so the checks below measure only what the reload and
    // later maps add.
    const int topReads = data->calls.companiesTop;
    const int moverStates = count<place::VolatilityStocksState>();

    // The reload looks at the top eight again; with the same symbols it makes neither a request
    // nor a new movers state.
    bloc->refreshData();
    settle();
    EXPECT_EQ(moverRequests().size(), 1);
    EXPECT_EQ(count<place::VolatilityStocksState>(), moverStates);
    data->live.add(mapOf(merger, kTenMoves));
    settle();
    EXPECT_EQ(moverRequests().size(), 1) << "later maps re-emit the cached movers";
    // The top lists are read again, the selected one's rows too.
    EXPECT_GT(data->calls.companiesTop, topReads);
    EXPECT_EQ(bloc->refreshController().headerStatus(), RefreshStatus::completed);

    // A new leader shows only after the next reload, with one new request.
    auto changed = kTenMoves;
    // CCC goes from -2.0 to 8.0, above BBB's 6.5, so it leads the new eight and JJJ at 0.0 drops
    // out.
    changed[2].second = 8.0; // CCC enters
    data->live.add(mapOf(merger, changed));
    settle();
    EXPECT_EQ(moverRequests().size(), 1);
    bloc->refreshData();
    settle();
    ASSERT_EQ(moverRequests().size(), 2);
    EXPECT_EQ(moverRequests().back().front(), QStringLiteral("CCC"));
}

TEST_F(MarketPlaceBlocTest, NewsAreAskedFifteenAtATimeAndEmittedEvenWhenEmpty)
{
    bloc->add(place::LoadEvent{});
    settle();
    // The first load and the reload use different news calls: this one counts for the load,
    // firstNewsLimits below for the reload. Each is made once.
    EXPECT_EQ(data->calls.multiNewsLimits, QList<int>{15});
    EXPECT_EQ(count<place::LoadNewsState>(), 1) << "an empty answer still emits its state";

    NewsArticle article;
    article.id = QStringLiteral("news-001");
    // The fake reads the shared data, so the answer set here is the one the reload gets.
    data->news = {article};
    bloc->refreshData();
    settle();
    EXPECT_EQ(data->calls.firstNewsLimits, QList<int>{15});
    ASSERT_EQ(bloc->articles().size(), 1);
    // A reload emits other states as well, so the news state need not be the last one; a count of
    // two proves the same.
    ASSERT_TRUE(std::holds_alternative<place::LoadNewsState>(states.back()) ||
                count<place::LoadNewsState>() == 2);
}

TEST_F(MarketPlaceBlocTest, LoadReadsStripsTopListAndSortedIndustriesOnce)
{
    data->groups.insert(QStringLiteral("covered_warrants"),
                        {FakeMarketPlaceUseCases::company(QStringLiteral("CFPT2401"))});
    Industry low;
    low.icbCode = QStringLiteral("0500");
    low.changeRate = QStringLiteral("-1.2%");
    Industry high;
    high.icbCode = QStringLiteral("8300");
    high.changeRate = QStringLiteral("+2.4%");
    // Given in rising order, so the check that 8300 comes first passes only if the bloc sorts
    // them: +2.4% before -1.2%.
    data->industries = {low, high};

    bloc->add(place::LoadEvent{});
    settle();
    EXPECT_EQ(count<place::CoveredWarrantsState>(), 1);
    // The strips are compared with their order and limit: covered warrants first, then etf, 15
    // companies each.
    const QList<std::pair<QString, std::optional<int>>> strips = {
        {QStringLiteral("covered_warrants"), 15}, {QStringLiteral("etf"), 15}};
    EXPECT_EQ(data->calls.byGroup, strips);
    ASSERT_EQ(bloc->industries().size(), 2);
    EXPECT_EQ(bloc->industries().front().icbCode, QStringLiteral("8300"));
    EXPECT_EQ(count<place::LoadIndustriesState>(), 1);
    EXPECT_EQ(count<place::TopStocksState>(), 1);

    // A reload reads the industries again but keeps those on screen.
    bloc->refreshData();
    settle();
    // Two reads in all, one by the load and one by the reload, yet the state below is emitted only
    // for the first.
    EXPECT_EQ(data->calls.industries, 2);
    EXPECT_EQ(count<place::LoadIndustriesState>(), 1);
}

TEST_F(MarketPlaceBlocTest, TopListsAreReadOnceUnlessTheyCameBackEmpty)
{
    bloc->add(place::LoadEvent{});
    settle();
    // The load has already read the five-session list, so choosing it below is answered from what
    // is kept.
    const auto reads = data->calls.bySymbols.size();

    bloc->add(place::GetTopStocks{TopStockType::gain});
    bloc->add(place::GetTopStocks{TopStockType::five_session});
    bloc->add(place::GetTopStocks{TopStockType::gain});
    settle();
    EXPECT_EQ(data->calls.bySymbols.size(), reads + 1); // only "gain" was new
    ASSERT_TRUE(std::holds_alternative<place::TopStocksState>(bloc->state()));
    EXPECT_EQ(std::get<place::TopStocksState>(bloc->state()).topStockType, TopStockType::gain);

    // "loss" has no symbols: its empty answer is not kept.
    bloc->add(place::GetTopStocks{TopStockType::loss});
    bloc->add(place::GetTopStocks{TopStockType::loss});
    settle();
    // One request for gain and two for loss: a list that came back empty is asked for again each
    // time it is chosen.
    EXPECT_EQ(data->calls.bySymbols.size(), reads + 3);
}

TEST_F(MarketPlaceBlocTest, IndustryScreenEventsReadTheBannerOnceAndReportAFailedList)
{
    Industry bank;
    bank.icbCode = QStringLiteral("8300");
    bank.icbName = QStringLiteral("Ngân hàng");
    data->industryByCode.emplace(bank.icbCode, bank);

    bloc->add(place::GetIndustryByCode{bank.icbCode});
    bloc->add(place::LoadBannerIndustryEvent{bank});
    // The second event for the same industry finds the banner already read, so the image is
    // requested only once.
    bloc->add(place::LoadBannerIndustryEvent{bank});
    settle();
    EXPECT_EQ(count<place::LoadIndustry>(), 1);
    EXPECT_EQ(data->calls.sectorImages, 1);
    EXPECT_EQ(std::get<place::LoadBannerState>(bloc->state()).bannerUrl,
              QStringLiteral("https://img.test/banner.png"));

    // From here on the fake fails its group reads, and the failure has to come out as a state, not
    // as an exception in the test.
    data->failGroups = true;
    bloc->add(place::LoadCompaniesByIndustry{bank.icbCode});
    settle();
    EXPECT_TRUE(std::holds_alternative<place::ErrorState>(bloc->state()));
}

TEST_F(MarketPlaceBlocTest, NothingIsEmittedAfterClose)
{
    bloc->add(place::LoadEvent{});
    settle();
    const auto before = states.size();
    bloc->close();
    // Both inputs are tried after the close, a price map with enough quotes for movers and an
    // event; neither may lead to a state or a movers request.
    data->live.add(mapOf(merger, kTenMoves));
    bloc->add(place::ReloadEvent{});
    settle();
    EXPECT_EQ(states.size(), before);
    EXPECT_TRUE(moverRequests().isEmpty());
}

TEST_F(MarketPlaceBlocTest, StripTilesBuiltBeforeThePricesShowTheQuotesOfTheNextState)
{
    CompanySimple etf;
    etf.symbol = QStringLiteral("AAA");
    data->groups.insert(QStringLiteral("etf"), {etf});
    MarketHorizontalSession strip(*bloc, HorizontalSessionType::etf);
    // The strip is told of state changes by this connection. As the context object it also ends
    // the connection when it is destroyed, which happens before the fixture's bloc goes.
    QObject::connect(bloc.get(), &MarketPlaceBloc::stateChanged, &strip,
                     [&strip] { strip.onState(); });
    bloc->add(place::LoadEvent{});
    settle();
    ASSERT_EQ(strip.tiles().size(), 1);
    // Finds the label afresh on each call. There has to be a first tile, which the assertion above
    // makes sure of.
    const auto change = [&strip] {
        return strip.tiles().front()->findChild<QLabel *>(QStringLiteral("stripChange"))->text();
    };
    EXPECT_EQ(change(), QStringLiteral("--%")) << "no price map yet";

    data->live.add(mapOf(merger, kTenMoves));
    settle();
    // AAA moves by 1.0, shown with its sign, two decimals and a decimal comma.
    EXPECT_EQ(change(), QStringLiteral("+1,00%"));
    EXPECT_EQ(strip.tiles().size(), 1) << "quotes are shown in place, the tiles stay";
}

} // namespace
} // namespace tovra::market
