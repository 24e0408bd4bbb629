/*
 * Tests the stock detail page from its small helpers up to the whole screen. Bar widths, event
 * cards, shareholder slices, key figures and the loader are checked alone; then StockScreenV2 runs
 * over fakes, where a price map pushed into data->live drives the load and the trade bar, and last
 * over the sandbox through the injector. Screens get plain pointers to the fixture's navigation,
 * so a fixture must outlive its screens. Where a load may end on a later turn of the event loop,
 * the tests wait with QTest::qWaitFor.
 */
#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/market/data/market_api_service.h"
#include "features/market/domain/helpers/company_helper.h"
#include "features/market/domain/market_live_prices_repository.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/ui/stock_detail_v2/overview/share_holder_chart.h"
#include "features/market/ui/stock_detail_v2/overview/stock_indexs.h"
#include "features/market/ui/stock_detail_v2/overview/stock_overview_event.h"
#include "features/market/ui/stock_detail_v2/overview/stock_overview_tab.h"
#include "features/market/ui/stock_detail_v2/statistics/stock_order_book.h"
#include "features/market/ui/stock_detail_v2/stock_app_bar.h"
#include "features/market/ui/stock_detail_v2/stock_loader_animation.h"
#include "features/market/ui/stock_detail_v2/stock_screen_v2.h"
#include "features/market/ui/stock_detail_v2/stock_trade_bar.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/preference_store.h"
#include "shared/datetime/datetime_helper.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"
#include "widgets/charts/doughnut_chart.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/nested_scroll_view.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/hero.h"
#include "widgets/states/error_retry_normal.h"

#include "fake_market_company_repository.h"
#include "fake_market_place_use_cases.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <stdexcept>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;

TEST(StockOrderBookBars, WidthsAreEachSidesShareScaledAndNeverBelowThree)
{
    struct Case
    {
        std::array<qint64, 3> bids;
        std::array<qint64, 3> offers;
        std::array<double, 3> bidWidths;
        std::array<double, 3> offerWidths;
    };
    // A bid bar is its share of the three bid volumes times 75, an offer bar its share of the
    // offers times 125: 1000 of 10000 bids gives 7.5, and 5000 of 10000 offers gives 62.5. A zero
    // volume gets the minimum of 3, and so does a side whose total is zero, where a plain division
    // would have no result.
    const Case cases[] = {
        {{1000, 3000, 6000}, {5000, 5000, 0}, {7.5, 22.5, 45}, {62.5, 62.5, 3}},
        {{0, 0, 0}, {100, 0, 0}, {3, 3, 3}, {125, 3, 3}},
    };
    for (const auto &c : cases) {
        std::array<StockOrderBook, 3> levels{};
        for (std::size_t i = 0; i < 3; ++i) {
            levels[i].bidVol = c.bids[i];
            levels[i].offerVol = c.offers[i];
        }
        const OrderBookBarWidths widths = orderBookBarWidths(levels);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(widths.bid[i], c.bidWidths[i]) << i;
            EXPECT_DOUBLE_EQ(widths.offer[i], c.offerWidths[i]) << i;
        }
    }
}

TEST(StockOverviewEvents, CardsTellComingFromPastEventsAndReadMonthYearAndDay)
{
    // The clock is passed in, so the result doesn't hang on the day the test runs. Both times
    // carry the Vietnam zone, which keeps the card's day at 5 on a machine set to another zone.
    const QDateTime now(QDate(2025, 1, 4), QTime(10, 0), datetime_helper::locationVN());
    Event fifth;
    fifth.dateOfRecord = QDateTime(QDate(2025, 1, 5), QTime(0, 0), datetime_helper::locationVN());
    const StockEventCardLook look = stockEventCardLook(fifth, now);
    // Neither month nor day is padded: January reads "1", not "01".
    EXPECT_EQ(look.monthYear, QStringLiteral("1-2025"));
    EXPECT_EQ(look.day, QStringLiteral("5"));
    EXPECT_TRUE(look.coming);

    Event yesterday;
    yesterday.dateOfRecord = now.addDays(-1);
    EXPECT_FALSE(stockEventCardLook(yesterday, now).coming);
    Event atNow;
    atNow.dateOfRecord = now;
    EXPECT_FALSE(stockEventCardLook(atNow, now).coming); // strictly after only
}

TEST(ShareHolderChartLabels, PercentagesReadWithTwoDecimalsAndACommaAndTheSliceUnderAClick)
{
    for (const auto &[fraction, text] : {std::pair{0.30, "30,00%"}, std::pair{0.20, "20,00%"},
                                         std::pair{0.10, "10,00%"}, std::pair{0.40, "40,00%"}})
        EXPECT_EQ(shareHolderLabel(fraction), QLatin1String(text));

    ShareHolderChart chart(
        {{QStringLiteral("A"), 0.5, Qt::red}, {QStringLiteral("B"), 0.5, Qt::blue}});
    chart.resize(360, 400);
    chart.show();
    auto *ring = qobject_cast<DoughnutChart *>(chart.doughnut());
    // doughnut() has to be cast before the ring's radius can be asked for; a null here would break
    // the geometry below.
    ASSERT_NE(ring, nullptr);
    const QPoint centre = ring->rect().center();
    const int radius = int(ring->outerRadius());
    // One eighth of the radius in from the outer edge lands on the coloured band: a radius of 160
    // would give 140. The two points below sit at 3 and at 9 o'clock, in the middle of each half,
    // well away from the borders between slices.
    const int onRing = radius - radius / 8;
    EXPECT_EQ(chart.sliceAt(centre + QPoint(onRing, 0)), 0); // first half is clockwise from 12
    EXPECT_EQ(chart.sliceAt(centre - QPoint(onRing, 0)), 1);
    EXPECT_EQ(chart.sliceAt(centre), -1); // the hole
}

TEST(StockIndexFigures, LabelsTakeTheirBillionFormOnlyAboveABillion)
{
    struct Case
    {
        const char *marketCap;
        const char *label;
        const char *value;
    };
    // The "(b)" label needs a market cap above a billion: 1500000000 gets it and 900000000
    // doesn't. A text that is no number keeps the plain label and shows "-". A null value means
    // the formatted figure isn't checked for that case.
    for (const auto &c :
         {Case{"1500000000", "Market cap (b)", nullptr}, Case{"900000000", "Market cap", nullptr},
          Case{"n/a", "Market cap", "-"}}) {
        StockStatistic statistic;
        statistic.mktCap = QLatin1String(c.marketCap);
        statistic.eps = QStringLiteral("2500");
        const StockIndexColumns columns = stockIndexColumns(statistic, std::nullopt);
        SCOPED_TRACE(c.marketCap);
        EXPECT_EQ(columns.left[0].label, i18n(QLatin1String(c.label)) + QStringLiteral(" "));
        if (c.value) {
            EXPECT_EQ(columns.left[0].value, QLatin1String(c.value));
        }
        // The "(b)" form stands here in all three cases, though the statistic has no revenue set;
        // it doesn't follow the market cap.
        EXPECT_EQ(columns.right[0].label, i18n(QStringLiteral("Reveneu (b)")));
        EXPECT_EQ(columns.right[1].label, QStringLiteral("EPS "));
        // Without an indicator: ratios "-", fair value and signal "--".
        EXPECT_EQ(columns.left[2].value, QStringLiteral("-"));
        EXPECT_EQ(columns.right[2].value, QStringLiteral("--"));
        EXPECT_EQ(columns.right[3].value, QStringLiteral("--"));
    }
}

// Hands the page a stream the test feeds, so a quote arrives exactly when the test adds one.
class StreamLivePricesForScreen final : public MarketLivePricesRepository
{
public:
    explicit StreamLivePricesForScreen(rx::Stream<LivePrices> prices) : m_prices(std::move(prices))
    {}
    rx::Stream<LivePrices> getLiveStocks() override { return m_prices; }
    rx::Stream<QList<MarketIndex>> getLiveMarketIndex() override { return {}; }

private:
    rx::Stream<LivePrices> m_prices;
};

class NoClosePrices final : public GetClosePricesUseCase
{
public:
    // Finishes with an empty list, so a page over the fakes gets its prices from the live stream
    // alone.
    QCoro::Task<QList<StockPrice>> getStockPrices(QString) override { co_return {}; }
};

// Builds a map that holds one quote. The symbol decides whether a page on FPT finds its own quote
// in it, and 25'500 is the price the order entry test looks for afterwards.
LivePrices screenLiveMap(const QString &symbol)
{
    Stock quote;
    quote.symbol = symbol;
    quote.matchedPrice = 25'500;
    return std::make_shared<const LivePriceMap>(
        LivePriceMap::fromSnapshot({symbol}, {std::make_shared<const Stock>(quote)}));
}

// There is no tab bar until the detail has loaded; an empty list then makes a comparison fail
// instead of reading through null.
QStringList tabTitles(const StockScreenV2 &screen)
{
    return screen.tabBar() ? screen.tabBar()->tabs() : QStringList();
}

// The loader draws its line and is gone by the end of a loop, so the next one starts clean.
// The overview renders at every quote: the same figures keep their rows, new ones show.
TEST(StockIndexFigures, TheSameFiguresKeepTheirRows)
{
    StockIndexs figures;
    const StockIndexColumns first{{{QStringLiteral("EPS"), QStringLiteral("5.000")}},
                                  {{QStringLiteral("P/E"), QStringLiteral("12,5")}}};
    figures.setFigures(first);
    // QPointer turns null when its label is destroyed, so the check after the second setFigures
    // shows that the same label object survived, not just that an equal one took its place.
    const QPointer<QLabel> value = figures.findChild<QLabel *>(QStringLiteral("StockIndexValue"));
    ASSERT_TRUE(value);
    figures.setFigures(first);
    EXPECT_TRUE(value);

    StockIndexColumns moved = first;
    moved.right.front().value = QStringLiteral("13,0");
    figures.setFigures(moved);
    QStringList shown;
    // Exactly two texts are expected, so a label whose row was replaced must no longer be among
    // the children; one still waiting there for deletion would add a third.
    for (const auto *label : figures.findChildren<QLabel *>(QStringLiteral("StockIndexValue")))
        shown.append(label->text());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("5.000"), QStringLiteral("13,0")}));
}

TEST(StockLoaderAnimation, DrawsItsLineAndFadesOutBeforeItStartsAgain)
{
    StockLoaderAnimation loader;
    // Renders the loader at a progress the test sets, without running the animation, so frames
    // don't depend on timing.
    const auto frame = [&loader](double progress) {
        loader.setProgress(progress);
        return loader.grab().toImage();
    };
    // The first frame is the bare baseline; count what a later frame paints over it.
    const QImage bare = frame(0.0);
    // Counts the pixels that differ from the bare frame. A longer line changes more of them, which
    // lets the checks below compare how much is drawn without knowing its colour or shape.
    const auto drawnOver = [&](double progress) {
        const QImage shown = frame(progress);
        int changed = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                changed += shown.pixel(x, y) != bare.pixel(x, y) ? 1 : 0;
        return changed;
    };
    // The line must have grown between a third of the way and kWholeAt, and at kFadeFrom still
    // cover more than that third. At 1.0 the count must equal that of the starting frame.
    const int third = drawnOver(StockLoaderAnimation::kWholeAt / 3);
    EXPECT_GT(third, 0);
    EXPECT_GT(drawnOver(StockLoaderAnimation::kWholeAt), third);
    EXPECT_GT(drawnOver(StockLoaderAnimation::kFadeFrom), third);
    EXPECT_EQ(drawnOver(1.0), drawnOver(0.0)) << "nothing but the start is left at the loop's end";
}

// A failed detail load shows the error body instead of an empty page; its retry loads again.
// The page over fakes: the detail answers unless `failDetail`, prices come through `data->live`.
class FakeStockPage
{
public:
    // The helper is built from companies(), whose lambda keeps this object's address, so the
    // object must stay where it was built.
    FakeStockPage() : helper(CacheService::shared(), companies())
    {
        // The cache service is shared by the whole process, so each FakeStockPage installs its own
        // store, kept in a temporary folder that goes away with the object.
        CacheService::shared().install(std::make_shared<PreferenceStore>(folder.path()), nullptr);
    }

    // The use cases move into the screen, but the helper, the navigation and the cache are passed
    // as plain pointers. Declare the FakeStockPage before the screen it opens, so that the screen
    // is destroyed first.
    std::unique_ptr<StockScreenV2> open(StockScreenHooks hooks = {})
    {
        StockScreenServices services;
        services.closePrices = std::make_unique<NoClosePrices>();
        services.liveStocks = std::make_unique<MarketLiveStocksUseCase>(
            std::make_unique<StreamLivePricesForScreen>(data->live.stream()));
        services.marketPlace = std::make_unique<fakes::FakeMarketPlaceUseCases>(data);
        services.companyHelper = &helper;
        services.navigation = &navigation;
        services.cache = &CacheService::shared();
        return std::make_unique<StockScreenV2>(QStringLiteral("FPT"), std::move(services),
                                               std::move(hooks), [] {});
    }

    bool failDetail = false;
    QTemporaryDir folder;
    test::RecordingNavigation navigation;
    // Shared with the use cases handed to the screen, so a test can still push price maps after
    // the services have moved away.
    std::shared_ptr<fakes::FakeMarketPlaceUseCases::Data> data =
        std::make_shared<fakes::FakeMarketPlaceUseCases::Data>();
    CompanyHelper helper;

private:
    std::unique_ptr<fakes::FakeMarketCompanyRepository> companies()
    {
        auto repository = std::make_unique<fakes::FakeMarketCompanyRepository>();
        // failDetail is read when a detail is asked for, not when the repository is built. A test
        // can therefore fail the first load, clear the flag and let the retry succeed on the same
        // screen.
        repository->detail = [this](const QString &) {
            if (failDetail)
                throw std::runtime_error("detail unavailable");
            return CompanyDetail::fromJson(Json::parse(
                R"({"profile":{"symbol":"FPT","company_name":"FPT Corp"},
                    "statistic":{"ref_price":25000,"ceil_price":26750,"floor_price":23250,
                                 "establish_date":"2006-12-13T00:00:00+07:00"}})"));
        };
        return repository;
    }
};

TEST(StockScreen, AFailedLoadShowsTheErrorBodyWhoseRetryBringsTheStock)
{
    FakeStockPage fake;
    fake.failDetail = true;
    // Opening alone leaves the waiting page up; the load runs its course once the first price map
    // is added below.
    const auto opened = fake.open();
    StockScreenV2 &screen = *opened;
    auto *loading = screen.shownPage()->findChild<QWidget *>(QStringLiteral("StockLoadingScreen"));
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(loading->findChild<StockLoaderAnimation *>(), nullptr);
    EXPECT_EQ(loading->findChild<QLabel *>(QStringLiteral("StockLoadingText"))->text(),
              i18n(QStringLiteral("stock_loading_wait")));
    // The row that opens the page flies to it, waiting or loaded.
    EXPECT_TRUE(findHero(screen, QStringLiteral("FPT"))->isAncestorOf(loading));
    // The error page is expected right after this call, without a wait: the map, the failing load
    // and the page change run inside it.
    fake.data->live.add(screenLiveMap(QStringLiteral("FPT")));
    ASSERT_EQ(screen.shownPage()->objectName(), QStringLiteral("StockLoadError"));
    auto *error = screen.shownPage()->findChild<ErrorRetryNormal *>();
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->shownDescription().isEmpty());

    fake.failDetail = false;
    // Takes the first button found and lets any later visible one replace it, so a visible button
    // wins over a hidden one. The screen is never shown here, so isVisible() would be false
    // throughout; isVisibleTo(error) asks whether the button would show if the error body did.
    QAbstractButton *retry = nullptr;
    for (auto *button : error->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(error) || !retry)
            retry = button;
    ASSERT_NE(retry, nullptr);
    retry->click();
    // No further price map is added: the retry must load with the one already received. The texts
    // after it print the holder's state if the wait runs out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.tabBar() != nullptr; }, 5000))
        << "shown " << screen.shownPage()->objectName().toStdString() << " failed "
        << screen.notifier().isLoadFailed() << " loading " << screen.notifier().isLoading
        << " detail " << screen.notifier().hasCompanyDetail();
    // The bar's parent being the shown page proves that the loaded page has replaced the error
    // body, not merely been built.
    EXPECT_EQ(screen.shownPage(), screen.appBar()->parentWidget());
    EXPECT_EQ(tabTitles(screen).size(), 4);
}

// The page may show before the first map that holds its symbol: Buy, which opens order entry
// from the live quote, waits behind the spinner until the quote is there instead of doing nothing.
TEST(StockScreen, BuyShowsOnceTheLiveQuoteIsThereAndOpensOrderEntryFromIt)
{
    FakeStockPage fake;
    // Declared before the screen because the hook writes to it by reference.
    std::optional<StockTradeRequest> opened;
    const auto screen =
        fake.open({.toTradingScreen = [&opened](StockTradeRequest request) { opened = request; }});
    // A map without FPT is enough to load the page, but not to trade from it.
    fake.data->live.add(screenLiveMap(QStringLiteral("VNM")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->tabBar() != nullptr; }, 5000));
    // With the portfolio done, the spinner can be put down to the missing quote.
    EXPECT_FALSE(screen->notifier().isLoadingPortfolio);
    EXPECT_TRUE(screen->tradeBar()->showsSpinner());

    fake.data->live.add(screenLiveMap(QStringLiteral("FPT")));
    ASSERT_FALSE(screen->tradeBar()->showsSpinner());
    screen->tradeBar()->buyButton()->click();
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->sell);
    EXPECT_EQ(opened->stock.symbol, QStringLiteral("FPT"));
    EXPECT_EQ(opened->stock.matchedPrice, 25'500);
}

// Runs the screen over use cases made by the market injector, with the sandbox session answering.
class StockScreenSandbox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CacheService::shared().install(std::make_shared<PreferenceStore>(folder.path()), nullptr);
        session.signIn(QStringLiteral("demo@tovra.vn"));
        // The configuration comes before initDI, so that what the injector makes can reach the
        // session's documents. The empty selectMarketTab leaves that hook unset.
        configureMarket(
            {.documents = [this]() -> firestore::DocumentClient & { return session.documents(); },
             .selectMarketTab = {}});
        test::runTask(MarketInjector().initDI());
    }
    // Screens are locals of the test bodies, so they are already destroyed when the registrations
    // are reset.
    void TearDown() override { test::runTask(MarketInjector().resetDI()); }

    std::unique_ptr<StockScreenV2> open(const QString &symbol)
    {
        StockScreenServices services;
        services.closePrices = marketInjector().create<GetClosePricesUseCase>();
        services.liveStocks = marketInjector().create<MarketLiveStocksUseCase>();
        services.marketPlace = marketInjector().create<MarketPlaceUseCases>();
        services.companyHelper = &CompanyHelper::instance();
        services.navigation = &navigation;
        services.cache = &CacheService::shared();
        auto screen =
            std::make_unique<StockScreenV2>(symbol, std::move(services), StockScreenHooks{}, [] {});
        // The height and clipping checks need a real layout, which Qt makes for a widget that is
        // shown and has a size; 375 is also the first width the Introduce test uses.
        screen->resize(375, 812);
        screen->show();
        return screen;
    }

    QTemporaryDir folder;
    test::SandboxSession session;
    test::RecordingNavigation navigation;
};

TEST_F(StockScreenSandbox, AStockOpensWithItsFourTabsAndAFundWithoutAnalysis)
{
    const auto stock = open(QStringLiteral("FPT"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stock->tabBar() != nullptr; }, 20000));
    // The body fills the page between the bars: its tab pages show under the header.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stock->body()->currentPage()->height() > 0; }));
    EXPECT_EQ(tabTitles(*stock),
              (QStringList{i18n(QStringLiteral("Stats")), i18n(QStringLiteral("Introduce")),
                           i18n(QStringLiteral("Analysis")), QStringLiteral("Cộng đồng")}));
    EXPECT_EQ(stock->appBar()->findChild<QLabel *>(QStringLiteral("StockAppBarSymbol"))->text(),
              QStringLiteral("FPT"));

    MarketApiServiceImpl api;
    const QList<CompanySimple> funds =
        test::runTask(api.getCompaniesByGroup(QStringLiteral("etf"), QString()));
    ASSERT_FALSE(funds.isEmpty());
    const auto fund = open(funds.front().symbol);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fund->tabBar() != nullptr; }, 20000));
    // A fund's list is the stock's without Analysis, so its last tab sits at index 2 instead of 3.
    // Code that picks a tab by number must allow for that; Introduce is at index 1 in both.
    EXPECT_EQ(tabTitles(*fund),
              (QStringList{i18n(QStringLiteral("Stats")), i18n(QStringLiteral("Introduce")),
                           QStringLiteral("Cộng đồng")}));
}

// The Introduce tab's figures and the industry chip stay inside the page, at a phone's width
// and at the desktop window's.
TEST_F(StockScreenSandbox, TheIntroduceTabKeepsItsFiguresAndIndustryInsideThePage)
{
    for (const int width : {375, 540}) {
        const auto stock = open(QStringLiteral("FPT"));
        stock->resize(width, 2 * width);
        ASSERT_TRUE(QTest::qWaitFor([&] { return stock->tabBar() != nullptr; }, 20000));
        // Index 1 is the Introduce tab, as the order of titles in the test above shows.
        stock->tabBar()->setCurrentIndex(1);
        auto *tab = stock->findChild<QWidget *>(QStringLiteral("StockOverviewTab"));
        ASSERT_NE(tab, nullptr);
        auto *industry = tab->findChild<QLabel *>(QStringLiteral("StockIndustryChip"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return industry->isVisible() && !industry->text().isEmpty(); }, 20000));
        // The tab follows its page's height in a short animation; the page draws again on every
        // change of the holder (live prices, the menu), mostly at the same height, which moves
        // nothing.
        const auto settled = [tab] {
            test::drainEvents();
            const auto animations = tab->findChildren<QAbstractAnimation *>();
            return std::none_of(animations.begin(), animations.end(), [](const auto *animation) {
                return animation->state() == QAbstractAnimation::Running;
            });
        };
        ASSERT_TRUE(QTest::qWaitFor(settled, 5000));
        stock->notifier().setMenuShowing(true);
        stock->notifier().setMenuShowing(false);
        ASSERT_TRUE(QTest::qWaitFor(settled, 5000));
        // A figure that moves (a price tick) lays the page out again at its height. (The first
        // move may still bring the scroll bar, which narrows the page.)
        auto *figure = tab->findChild<QLabel *>(QStringLiteral("StockIndexValue"));
        ASSERT_NE(figure, nullptr);
        // The added space changes the label's text and so asks for a new layout, while the figure
        // reads the same. Trimming it afterwards gives the second move.
        figure->setText(figure->text() + QStringLiteral(" "));
        ASSERT_TRUE(QTest::qWaitFor(settled, 5000));
        figure->setText(figure->text().trimmed());
        // Checked without a wait, unlike the steps before: going back to the earlier text must
        // leave no height animation running.
        EXPECT_TRUE(settled());
        QWidget *viewport = tab->parentWidget();
        QList<QWidget *> shown{industry};
        for (auto *value : tab->findChildren<QLabel *>(QStringLiteral("StockIndexValue")))
            shown.append(value);
        // The industry chip and eight figures. The exact count keeps the loop below from passing
        // because labels were not found.
        ASSERT_EQ(shown.size(), 9);
        // No parent up to the tab page's viewport cuts a part of them off.
        for (QWidget *widget : shown) {
            // Ends at the viewport's parent, so the viewport itself is still checked. Each
            // ancestor is tried because any of them can clip, even where the outer ones have room.
            for (QWidget *parent = widget->parentWidget(); parent != viewport->parentWidget();
                 parent = parent->parentWidget()) {
                // QRect::right() is left + width - 1, so a widget that fills a 375 wide parent
                // ends at 374 and still passes the strict comparison.
                const QRect box(widget->mapTo(parent, QPoint(0, 0)), widget->size());
                EXPECT_TRUE(box.left() >= 0 && box.right() < parent->width())
                    << width << " px: " << qobject_cast<QLabel *>(widget)->text().toStdString()
                    << " cut by " << parent->metaObject()->className();
            }
        }
    }
}

} // namespace
} // namespace tovra::market
