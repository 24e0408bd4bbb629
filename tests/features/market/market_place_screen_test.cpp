/*
 * Tests the whole market page with real widgets, while its dependencies come from fakes registered
 * in the market's container. The fixture registers a recording navigator, fake use cases and an
 * index stream and fills in two industries, one article and one index. A test then builds the
 * screen, calls loadWithPrices() to bring in the data, and clicks or taps. The registrations have
 * to exist before a screen is built, and the fixture removes them when it goes.
 */
#include "core/registry/container.h"
#include "fake_market_place_use_cases.h"
#include "features/market/data/live_price_merger.h"
#include "features/market/domain/market_live_prices_repository.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/market_index/live_market_index_card.h"
#include "features/market/ui/market_index/live_market_index_view.h"
#include "features/market/ui/market_industry/market_place_industries.h"
#include "features/market/ui/market_industry/market_place_industry_tile.h"
#include "features/market/ui/market_news/market_place_news_card_article.h"
#include "features/market/ui/market_place/market_place_bloc.h"
#include "features/market/ui/market_place/market_place_screen.h"
#include "features/market/ui/market_place/market_top_stocks.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVariantAnimation>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

using fakes::FakeMarketPlaceUseCases;

/// Writes every way out into the test's list (the registry owns the navigator).
struct RecordingNavigator final : MarketPlaceNavigator
{
    explicit RecordingNavigator(QStringList &into) : calls(into) {}
    void start() override {}
    void toStockDetail(QString symbol, std::optional<CWDetail>) override
    {
        calls.append(QStringLiteral("stock:") + symbol);
    }
    void toWebsite(QString url, QString) override { calls.append(QStringLiteral("web:") + url); }
    void toIndustryDetail(QString code) override
    {
        calls.append(QStringLiteral("industry:") + code);
    }
    void toIndexDetail(QString code) override { calls.append(QStringLiteral("index:") + code); }
    void toGroupDetail(QString code) override { calls.append(QStringLiteral("group:") + code); }

    // Refers to the fixture's list, which has to outlive the navigator; the fixture unregisters
    // the navigator in its destructor, before its members are destroyed.
    QStringList &calls;
};

class FakeLivePrices final : public MarketLivePricesRepository
{
public:
    explicit FakeLivePrices(rx::Stream<QList<MarketIndex>> indices) : m_indices(std::move(indices))
    {}
    // The stock stream stays a default one because the page's prices come through the fake use
    // cases; this fake serves only the indices.
    rx::Stream<LivePrices> getLiveStocks() override { return {}; }
    rx::Stream<QList<MarketIndex>> getLiveMarketIndex() override { return m_indices; }

private:
    rx::Stream<QList<MarketIndex>> m_indices;
};

class MarketPlaceScreenTest : public ::testing::Test
{
protected:
    MarketPlaceScreenTest()
    {
        Container &c = marketInjector();
        // The factories capture the fixture and run later, when something asks the container for
        // the type, so they read the test's data and list as they are at that time.
        c.registerLazySingleton<MarketPlaceNavigator>(
            [this] { return std::make_unique<RecordingNavigator>(navigated); });
        c.registerFactory<MarketPlaceUseCases>(
            [this] { return std::make_unique<FakeMarketPlaceUseCases>(data); });
        c.registerFactory<MarketLiveMarketIndexUseCase>([this] {
            return std::make_unique<MarketLiveMarketIndexUseCase>(
                std::make_unique<FakeLivePrices>(indices.stream()));
        });

        Industry bank;
        bank.icbCode = QStringLiteral("8300");
        bank.icbName = QStringLiteral("Ngân hàng");
        bank.changeRate = QStringLiteral("+1.20%");
        // This industry gets no change rate, which is what sends its tap to another route than the
        // first one's.
        Industry themed;
        themed.icbCode = QStringLiteral("real_estate");
        themed.icbName = QStringLiteral("Bất động sản");
        data->industries = {bank, themed};
        NewsArticle article;
        article.id = QStringLiteral("news-001");
        article.title = QStringLiteral("Nhóm ngân hàng dẫn dắt thị trường");
        // QUrl turns the host into lower case, so the navigator and sourceHost both give cafef.vn
        // in spite of the capitals here.
        article.source = QUrl(QStringLiteral("https://CafeF.vn/ngan-hang.chn"));
        // Only VCB gets a quote in loadWithPrices(); the second symbol is there to show that a
        // stock without one is left out.
        article.stocks = {{QStringLiteral("VCB")}, {QStringLiteral("NOQUOTE")}};
        data->news = {article};
        MarketIndex vnindex;
        vnindex.index = QStringLiteral("VNINDEX");
        vnindex.startValue = 1268.45;
        vnindex.value = 1270;
        // The subject replays its latest value, so a screen that subscribes later still receives
        // this index.
        indices.add({vnindex});
    }

    // The registered factories hold a pointer to this fixture. Left in the container, they would
    // outlive it and be found by the next test.
    ~MarketPlaceScreenTest() override
    {
        Container &c = marketInjector();
        c.unregister<MarketPlaceNavigator>();
        c.unregister<MarketPlaceUseCases>();
        c.unregister<MarketLiveMarketIndexUseCase>();
    }

    // Call this after the screen is built: the price map is sent first, and the events then run
    // the load, so the cards can be drawn with quotes.
    void loadWithPrices()
    {
        nlohmann::ordered_json snapshot = {
            {"VCB", {{"symbol", "VCB"}, {"matchedPrice", 91000}, {"priceChangePercent", 1.25}}}};
        data->live.add(merger.applySnapshot(snapshot));
        QCoreApplication::processEvents(); // the first frame sends load()
    }

    std::shared_ptr<FakeMarketPlaceUseCases::Data> data =
        std::make_shared<FakeMarketPlaceUseCases::Data>();
    QStringList navigated;
    rx::BehaviorSubject<QList<MarketIndex>> indices;
    LivePriceMerger merger;
};

TEST_F(MarketPlaceScreenTest, LeadsFromIndicesIndustriesAndNewsThroughTheNavigator)
{
    MarketPlaceScreen screen;
    screen.resize(375, 812);
    EXPECT_TRUE(screen.newsCards().isEmpty()) << "before the first news only \"Xem thêm\"";
    loadWithPrices();

    ASSERT_EQ(screen.indexStrip().cards().size(), 1);
    screen.indexStrip().cards().front()->click();
    ASSERT_EQ(screen.industries().tiles().size(), 2);
    screen.industries().tiles()[0]->click();
    screen.industries().tiles()[1]->click(); // no change rate: the group screen
    ASSERT_EQ(screen.newsCards().size(), 1);
    // newsCards() gives a more general type, and static_cast checks nothing at run time, so this
    // relies on the one card being the article set up in the fixture.
    auto *card = static_cast<MarketPlaceNewsCardArticle *>(screen.newsCards().front());
    ASSERT_EQ(card->chips().size(), 1) << "a symbol without a quote has no chip";
    card->chips().front()->click();
    card->click();
    // The whole list is compared, so a click that led to two places would show up as well. The
    // index code arrives in lower case: VNINDEX becomes vnindex.
    EXPECT_EQ(navigated, (QStringList{"index:vnindex", "industry:8300", "group:real_estate",
                                      "stock:VCB", "web:https://cafef.vn/ngan-hang.chn"}));
    EXPECT_EQ(MarketPlaceNewsCardArticle::sourceHost(card->article().source),
              QStringLiteral("cafef.vn"));
    EXPECT_EQ(screen.scrollArea()->objectName(), QStringLiteral("marketPlaceList"));
}

TEST_F(MarketPlaceScreenTest, TopListChipsScrollTheirRowAndShowNoDataForAnEmptyList)
{
    // Only the list the page opens with gets a company; the volume list chosen below stays empty.
    data->top.fiveSessions = {QStringLiteral("VCB")};
    MarketPlaceScreen screen;
    screen.resize(375, 812);
    // The label's isVisible() below is true only if its window is shown too, so this test has to
    // show the screen.
    screen.show();
    loadWithPrices();
    MarketTopStocks &top = screen.topStocks();
    ASSERT_EQ(top.rows().size(), 1);

    top.tapChip(3);
    EXPECT_EQ(top.selected(), TopStockType::volume);
    // The animation's end value is checked, not the bar's position, so the test need not wait for
    // the scroll to finish. Chip 3 brings the row to its right end.
    EXPECT_EQ(top.chipScroll()->endValue().toInt(),
              top.chipRow()->horizontalScrollBar()->maximum());
    // The selection changes with the tap itself, but the rows change only after the bloc has
    // handled its event and answered.
    QCoreApplication::processEvents();
    EXPECT_TRUE(top.rows().isEmpty()) << "the volume list has no companies";
    auto *empty = top.findChild<QLabel *>(QStringLiteral("topStocksEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("No data"));
    // Chip 1 lies near the start of the row, so its scroll target is 0 again.
    top.tapChip(1);
    EXPECT_EQ(top.chipScroll()->endValue().toInt(), 0);
}

} // namespace
} // namespace tovra::market
