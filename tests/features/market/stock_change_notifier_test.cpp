/*
 * Drives the state behind the stock detail page, and some widgets built on it, from a stream of
 * live price maps. A test sets the fakes' answers, opens a notifier and then adds maps to the
 * stream; the first map sets off the load of the company detail, after which prices and portfolio
 * follow. Most checks come straight after an add, because the fakes answer without suspending.
 * Only the tests that hold back an answer, click a button or wait for posts run the event loop.
 * The fixture owns the fakes the notifier refers to, so it must outlive each notifier.
 */
#include "core/notification_center.h"
#include "features/market/domain/helpers/company_helper.h"
#include "features/market/domain/market_live_prices_repository.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/ui/stock_detail_v2/chart/stock_chart.h"
#include "features/market/ui/stock_detail_v2/cw/covered_warrant_screen.h"
#include "features/market/ui/stock_detail_v2/statistics/stock_statistics_info.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/preference_store.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/recording_navigation.h"
#include "support/window_clicks.h"

#include "fake_market_company_repository.h"
#include "fake_market_place_use_cases.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QCoroSignal>

#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <stdexcept>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;

// Hands out the stream it was given, so a test controls each emission from outside. The index
// stream is left default-built, as nothing here feeds it.
class StreamLivePrices final : public MarketLivePricesRepository
{
public:
    explicit StreamLivePrices(rx::Stream<LivePrices> prices) : m_prices(std::move(prices)) {}
    rx::Stream<LivePrices> getLiveStocks() override { return m_prices; }
    rx::Stream<QList<MarketIndex>> getLiveMarketIndex() override { return {}; }

private:
    rx::Stream<LivePrices> m_prices;
};

// Answers each request with the periods the test has set, at once or when the timer fires. The
// hold is checked when the call is made, so `held` must be set before the load starts; clearing it
// later does not free a call already waiting.
class FixedClosePrices final : public GetClosePricesUseCase
{
public:
    QList<StockPrice> periods;
    /// While set, an answer waits for `release` to fire.
    bool held = false;
    QTimer release;
    QCoro::Task<QList<StockPrice>> getStockPrices(QString) override
    {
        if (held) {
            co_await qCoro(&release, &QTimer::timeout);
        }
        // The periods are read after the wait, so a waiting call sees what is set at its release.
        // The answer is a copy, which leaves the periods in place for the next call.
        QList<StockPrice> answer = periods;
        co_return answer;
    }
};

// The profile has a dark brand colour, written without a leading mark, which the page is expected
// to show as 0xFF1A237E. The ceiling and floor are the same as in the test quotes.
CompanyDetail fptDetail()
{
    return CompanyDetail::fromJson(Json::parse(R"({"profile":{"symbol":"FPT",
        "company_name":"FPT Corp","background_color":"1A237E","groups":["vn30"]},
        "statistic":{"ref_price":25000,"ceil_price":26750,"floor_price":23250,
                     "establish_date":"2006-12-13T00:00:00+07:00"}})"));
}

// The default session "LO" is a live one. The prices used in the tests lie between floor and
// ceiling.
Stock fptQuote(qint64 price, const char *session = "LO")
{
    Stock quote;
    quote.symbol = QStringLiteral("FPT");
    quote.matchedPrice = price;
    quote.session = QString::fromLatin1(session);
    quote.ceiling = 26'750;
    quote.floor = 23'250;
    return quote;
}

// Builds one emission. Symbols and values are filled in step, since they are matched by position,
// and each quote is copied into its own shared constant object. An empty list gives an empty map,
// which is still an emission.
LivePrices liveMapOf(const QList<Stock> &quotes)
{
    std::vector<QString> symbols;
    std::vector<LivePriceMap::Quote> values;
    for (const auto &quote : quotes) {
        symbols.push_back(quote.symbol);
        values.push_back(std::make_shared<const Stock>(quote));
    }
    return std::make_shared<const LivePriceMap>(
        LivePriceMap::fromSnapshot(std::move(symbols), values));
}

// Holds the fakes, the recorded calls and the switches the tests flip. The stream's data is
// declared before the two use cases that are initialised from it, so that order must stay.
class StockDetailState : public ::testing::Test
{
protected:
    StockDetailState()
    {
        // The cache is shared by the whole process, so each test installs a store in its own
        // temporary folder before the helper is built on it. Otherwise values saved by one test
        // could reach the next.
        CacheService::shared().install(std::make_shared<PreferenceStore>(folder.path()), nullptr);
        auto repository = std::make_unique<fakes::FakeMarketCompanyRepository>();
        // The switch is read at each request, not when the lambda is made, so a test can let the
        // first load fail and the retry succeed.
        repository->detail = [this](const QString &) {
            if (failDetail)
                throw std::runtime_error("detail unavailable");
            return fptDetail();
        };
        helper = std::make_unique<CompanyHelper>(CacheService::shared(), std::move(repository));
        // One period without prices by default: the chart has its "1D" code but no points of its
        // own.
        StockPrice day{QStringLiteral("1D"), {}};
        closePrices.periods = {day};
    }

    // Opens the page state for FPT, as a warrant's when a warrant is given. The dependencies refer
    // to fixture members and the lambdas capture the fixture, so flags and answers changed after
    // opening still take effect.
    std::unique_ptr<StockChangeNotifier> open(std::optional<CWDetail> warrant = std::nullopt)
    {
        StockDetailDependencies deps{closePrices,
                                     liveStocks,
                                     marketPlace,
                                     *helper,
                                     navigation,
                                     CacheService::shared(),
                                     [this]() -> QCoro::Task<std::optional<Portfolio>> {
                                         ++portfolioRequests;
                                         // The answer is copied to a local first, so the fixture
                                         // keeps its portfolio for further requests. With no
                                         // suspension in the coroutine the result is ready when
                                         // the call returns.
                                         std::optional<Portfolio> answer = portfolio;
                                         co_return answer;
                                     },
                                     {},
                                     [this]() -> QCoro::Task<QList<StockWatchList>> {
                                         QList<StockWatchList> answer = lists;
                                         co_return answer;
                                     },
                                     [this](StockWatchList list) -> QCoro::Task<> {
                                         // A save is only recorded. The lists handed out to the
                                         // notifier stay as the test set them.
                                         saved.append(list);
                                         co_return;
                                     }};
        return std::make_unique<StockChangeNotifier>(deps, QStringLiteral("FPT"),
                                                     std::move(warrant));
    }

    QTemporaryDir folder;
    test::FakeClock clock{1'710'000'000'000};
    std::shared_ptr<fakes::FakeMarketPlaceUseCases::Data> data =
        std::make_shared<fakes::FakeMarketPlaceUseCases::Data>();
    fakes::FakeMarketPlaceUseCases marketPlace{data};
    MarketLiveStocksUseCase liveStocks{std::make_unique<StreamLivePrices>(data->live.stream())};
    FixedClosePrices closePrices;
    test::RecordingNavigation navigation;
    std::unique_ptr<CompanyHelper> helper;
    bool failDetail = false;
    std::optional<Portfolio> portfolio;
    int portfolioRequests = 0;
    QList<StockWatchList> lists;
    QList<StockWatchList> saved;
};

TEST_F(StockDetailState, TheFirstMapStartsTheDetailLoadEvenWithoutTheSymbol)
{
    const auto state = open();
    EXPECT_TRUE(state->isLoading);
    // An empty map holds no FPT quote, so the detail loads while the quote stays unset, no live
    // point is added and the statistic is not live.
    data->live.add(liveMapOf({}));
    EXPECT_FALSE(state->isLoading);
    ASSERT_TRUE(state->hasCompanyDetail());
    EXPECT_FALSE(state->stock);
    EXPECT_TRUE(state->liveClosePrices.isEmpty());
    EXPECT_FALSE(state->stockStatistic().isLive);
    EXPECT_EQ(state->stockStatistic().chartCodes, QStringList{QStringLiteral("1D")});
    // A brand page: white text on the company's dark colour.
    EXPECT_EQ(state->backgroundColor().rgba(), 0xFF1A237E);
    EXPECT_EQ(state->color().rgba(), 0xFFFFFFFF);
}

TEST_F(StockDetailState, AFailedDetailLoadShowsTheDialogThenTheErrorBodyUntilRetried)
{
    // Set before the first map, since that map starts the load.
    failDetail = true;
    const auto state = open();
    data->live.add(liveMapOf({fptQuote(25'500)}));
    EXPECT_FALSE(state->isLoading);
    EXPECT_TRUE(state->isLoadFailed());
    EXPECT_FALSE(state->hasCompanyDetail());
    ASSERT_NE(navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception), nullptr);

    failDetail = false;
    // No second map is sent: the retry loads by itself, and the quote kept from the first map
    // makes the statistic live.
    state->retry();
    EXPECT_FALSE(state->isLoadFailed());
    EXPECT_FALSE(state->isLoading);
    ASSERT_TRUE(state->hasCompanyDetail());
    EXPECT_TRUE(state->stockStatistic().isLive);
}

TEST_F(StockDetailState, LivePointsComeAtMostEveryThreeMinutesAndNotUnderCandles)
{
    const auto state = open();
    data->live.add(liveMapOf({fptQuote(25'100)}));
    // At 179 seconds after the first point the second quote is too early and adds nothing. One
    // more second makes 180, and the third quote gets its point.
    clock.advance(std::chrono::seconds(179));
    data->live.add(liveMapOf({fptQuote(25'200)}));
    EXPECT_EQ(state->liveClosePrices.size(), 1);
    clock.advance(std::chrono::seconds(1));
    data->live.add(liveMapOf({fptQuote(25'300)}));
    ASSERT_EQ(state->liveClosePrices.size(), 2);
    // Chart prices are in thousands: a quote of 25,300 becomes 25.3.
    EXPECT_DOUBLE_EQ(state->liveClosePrices.back().price, 25.3);

    state->setCandle(true);
    EXPECT_EQ(state->backgroundColor().rgba(), 0xFF18191D);
    // Ten minutes is well past the three minute gap, so only the candle mode can hold the point
    // back. The quote itself still moves on to 25,400.
    clock.advance(std::chrono::seconds(600));
    data->live.add(liveMapOf({fptQuote(25'400)}));
    EXPECT_EQ(state->liveClosePrices.size(), 2);
    EXPECT_EQ(state->stock->matchedPrice, 25'400);
}

Stock quoteOf(const char *symbol, qint64 price)
{
    Stock quote = fptQuote(price);
    quote.symbol = QString::fromLatin1(symbol);
    return quote;
}

// Most emissions move other symbols: the page is redrawn only when its own quote moved, or
// for a warrant its underlying's.
TEST_F(StockDetailState, OnlyAMoveOfTheOwnQuoteRedrawsThePage)
{
    // Each case starts from FPT at 25,500 and VNM at 70,000 and sends one more map. FPT comes
    // first in each list, as the last check reads its price from the front. The last case leaves
    // VNM out altogether: an underlying that disappears counts as a move.
    const struct
    {
        const char *what;
        std::optional<CWDetail> warrant;
        QList<Stock> next;
        bool redraws;
    } cases[] = {
        {"another symbol moved", {}, {quoteOf("FPT", 25'500), quoteOf("VNM", 70'100)}, false},
        {"the same quote again", {}, {quoteOf("FPT", 25'500), quoteOf("VNM", 70'000)}, false},
        {"the own quote moved", {}, {quoteOf("FPT", 25'600), quoteOf("VNM", 70'000)}, true},
        {"the underlying moved",
         CWDetail{.underlyingAsset = QStringLiteral("VNM")},
         {quoteOf("FPT", 25'500), quoteOf("VNM", 70'100)},
         true},
        {"the underlying went",
         CWDetail{.underlyingAsset = QStringLiteral("VNM")},
         {quoteOf("FPT", 25'500)},
         true},
    };
    for (const auto &c : cases) {
        // A new state for each case: the one before is destroyed at the end of its round, so it no
        // longer listens to the stream they share.
        const auto state = open(c.warrant);
        data->live.add(liveMapOf({quoteOf("FPT", 25'500), quoteOf("VNM", 70'000)}));
        ASSERT_TRUE(state->hasCompanyDetail()) << c.what;
        int redraws = 0;
        // Connected after the first map, so the signals of the load itself are not counted.
        QObject::connect(state.get(), &CoreChangeNotifier::changed, [&redraws] { ++redraws; });
        data->live.add(liveMapOf(c.next));
        // Only whether a signal came is compared, as one move may send more than one.
        EXPECT_EQ(redraws > 0, c.redraws) << c.what;
        EXPECT_EQ(state->stock->matchedPrice, c.next.front().matchedPrice) << c.what;
    }
}

TEST_F(StockDetailState, ThePortfolioIsReadUntilOneAnswerCameAndFindsTheHolding)
{
    HoldingStock holding;
    holding.stockSymbol = QStringLiteral("FPT");
    holding.quantity = 10;
    holding.marketPrice = 20'000;
    // The holding carries a price of 20,000 that differs from both quotes, which shows where the
    // final price comes from.
    portfolio = Portfolio{{holding}, {}};
    const auto state = open();
    data->live.add(liveMapOf({fptQuote(25'500)}));
    data->live.add(liveMapOf({fptQuote(25'600)}));
    EXPECT_EQ(portfolioRequests, 1);
    EXPECT_FALSE(state->isLoadingPortfolio);
    ASSERT_TRUE(state->holdingStock);
    // The price is taken from the first map's quote. The second map's 25,600 neither asks for the
    // portfolio again nor changes the holding.
    EXPECT_EQ(state->holdingStock->marketPrice, 25'500);
    ASSERT_TRUE(state->wallet);
    EXPECT_EQ(state->wallet->amount, 0);
}

TEST_F(StockDetailState, RemovingTheSymbolSavesEveryListAndPostsAfterEachSave)
{
    lists = {{QStringLiteral("a"), {QStringLiteral("FPT"), QStringLiteral("VNM")}},
             {QStringLiteral("b"), {QStringLiteral("FPT")}},
             {QStringLiteral("c"), {QStringLiteral("HPG")}}};
    // The lists are read on opening, so following is known before any map arrives.
    const auto state = open();
    EXPECT_TRUE(state->isFollowing);
    EXPECT_TRUE(state->isExistInWatchList(QStringLiteral("HPG")));

    int posts = 0;
    // Only the address of this variable matters: it is the key under which the handler is
    // registered and removed.
    const int observer = 0;
    NotificationCenter::subscribe(QStringLiteral("didUpdateWatchList"), &observer,
                                  [&posts](const QVariant &) { ++posts; });
    // The confirmation dialog is answered with yes, which the removal needs to go on.
    navigation.confirmAnswer = true;
    state->removeFromWatchList();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Removed before the first assertion that can leave the test early, because the handler refers
    // to a local counter and would otherwise stay registered after it is gone.
    NotificationCenter::unsubscribe(QStringLiteral("didUpdateWatchList"), &observer);

    // List "c" never held FPT and is saved all the same, so three saves and three posts are
    // expected.
    ASSERT_EQ(saved.size(), 3);
    for (const auto &list : saved)
        EXPECT_FALSE(list.stocks.contains(QStringLiteral("FPT")));
    EXPECT_EQ(posts, 3);
    ASSERT_NE(navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::confirm), nullptr);
    EXPECT_EQ(navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::confirm)->title,
              QStringLiteral("Bạn có chắc xóa cổ phiếu FPT khỏi tất cả danh sách yêu thích?"));
}

// The chart block's logo is the company's: for a warrant, its underlying's.
TEST_F(StockDetailState, TheChartShowsTheLogoOfTheUnderlyingForAWarrant)
{
    // The size scaling is global to the process, so the test sets the page size it needs before it
    // builds a widget.
    SizeConfig::init(QSizeF(390, 780));
    for (const auto &[warrant, logo] :
         {std::pair{std::optional<CWDetail>(), "FPT"},
          std::pair{std::optional<CWDetail>(CWDetail{.underlyingAsset = QStringLiteral("VNM")}),
                    "VNM"}}) {
        const auto state = open(warrant);
        data->live.add(liveMapOf({fptQuote(25'500)}));
        ASSERT_TRUE(state->hasCompanyDetail());
        StockStatisticsInfo block(*state);
        EXPECT_EQ(block.chart()->logoSymbol(), QLatin1String(logo));
    }
}

// A held warrant's Sell, clicked where it is drawn, opens the Sell side without the holding, so
// that order entry opens on its holdings picker.
TEST_F(StockDetailState, AWarrantsSellHandsOnNoHolding)
{
    SizeConfig::init(QSizeF(540, 1080));
    HoldingStock holding;
    holding.stockSymbol = QStringLiteral("FPT");
    holding.quantity = 100;
    holding.marketPrice = 25'500;
    portfolio = Portfolio{{holding}, {}};
    QList<StockTradeRequest> opened;
    // The screen takes ownership of the state. It is declared after the list its callback writes
    // to, so it is destroyed first.
    CoveredWarrantScreen screen(
        nullptr, open(CWDetail{.underlyingAsset = QStringLiteral("VNM")}), navigation,
        {.openTrading = [&opened](StockTradeRequest request) { opened.append(request); }});
    screen.resize(540, 1080);
    screen.show();
    // The click below goes to the native window, which must be on screen before it can take one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    data->live.add(liveMapOf({fptQuote(25'500)}));
    // The button may not exist until the detail has loaded, so the pointer is tested before its
    // visibility.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return screen.sellButton() && screen.sellButton()->isVisible(); }, 3000));
    QPushButton *sell = screen.sellButton();
    ASSERT_TRUE(test::waitForTapToLand(*sell, sell->rect().center()));
    // Sent to the window at the button's position, not to the button itself, so that Qt finds the
    // target: a widget lying over the button would get the click and the test would fail.
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, test::windowPointOf(*sell));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front().sell);
    // The portfolio does hold 100 FPT, so the empty holding is the warrant page's choice and not a
    // lack of data.
    EXPECT_FALSE(opened.front().holding.has_value());
    EXPECT_TRUE(opened.front().cwDetail.has_value());
}

// The warrant's page builds its chart block while it still loads: the day's line is drawn from
// the prices that arrive after the detail, not left empty.
TEST_F(StockDetailState, TheChartDrawsTheDaysPricesThatArriveAfterTheDetail)
{
    SizeConfig::init(QSizeF(390, 780));
    StockPrice day{QStringLiteral("1D"), {}};
    // Four points from 9:00 to 9:15, priced 25.00, 25.05, 25.10 and 25.15. The fixed time zone
    // keeps them independent of the machine's own.
    for (const int minute : {0, 5, 10, 15}) {
        ClosePrice point;
        point.time = QDateTime(QDate(2024, 3, 11), QTime(9, minute), QTimeZone("Asia/Ho_Chi_Minh"));
        point.price = 25.0 + minute / 100.0;
        day.prices.append(point);
    }
    closePrices.periods = {day};
    // Holding the answer separates the two steps: the detail is there after the map, but loading
    // goes on until the prices come.
    closePrices.held = true;
    const auto state = open(CWDetail{.underlyingAsset = QStringLiteral("VNM")});
    // Built before any map arrives, so the block has to pick up both the detail and the prices
    // later.
    StockStatisticsInfo block(*state);
    data->live.add(liveMapOf({fptQuote(25'500)}));
    ASSERT_TRUE(state->hasCompanyDetail());
    EXPECT_TRUE(state->isLoading);

    // An interval of 0 fires on the next pass of the event loop, which the wait below runs. The
    // request is already waiting by then, so the signal is not missed.
    closePrices.release.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isLoading; }, 5000));
    // The day's points, then the live quote's.
    const QList<ClosePrice> built = state->stockStatistic().getStockChart(0);
    ASSERT_FALSE(built.isEmpty());
    // Only the leading part is compared, as the chart's series may be longer than the points built
    // from the statistic.
    EXPECT_EQ(block.chart()->chartSeries().series.mid(0, built.size()), built);
    EXPECT_NE(block.chart()->area(), nullptr);
}

} // namespace
} // namespace tovra::market
