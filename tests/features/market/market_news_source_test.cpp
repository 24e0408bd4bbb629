/*
 * Checks that market news comes from whichever MarketNewsSource is given, first through the
 * market's use cases and then through the news page. RecordingNews turns each query into a text,
 * remembers it and returns it as the id of its one article, so a test can match what was asked
 * with what came back. A missing source is covered too: both places then give an empty list.
 */
#include "fake_market_company_repository.h"

#include "fake_market_place_use_cases.h"
#include "features/market/domain/market_news_source.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/market_news/market_place_news_card_article.h"
#include "features/market/ui/market_news/news_cubit.h"
#include "features/market/ui/market_news/news_screen.h"
#include "features/market/ui/market_place/market_place_bloc.h"
#include "support/run_task.h"
#include "support/window_clicks.h"
#include "widgets/lists/tovra_tab_bar.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

/// Answers each query with one article named after it.
class RecordingNews final : public MarketNewsSource
{
public:
    // Queries in the order asked; the last one is also the id of the article last answered.
    QStringList asked;

    QCoro::Task<QList<NewsArticle>> latest(int limit) override
    {
        co_return answer(QStringLiteral("latest %1").arg(limit));
    }
    QCoro::Task<QList<NewsArticle>> fromOutlet(NewsCategory outlet, int limit) override
    {
        // The outlet is written as its enum number, so an expected text has to be built from the
        // same int conversion.
        co_return answer(QStringLiteral("outlet %1 %2").arg(int(outlet)).arg(limit));
    }
    QCoro::Task<QList<NewsArticle>> aboutStock(QString symbol, int limit) override
    {
        co_return answer(QStringLiteral("%1 %2").arg(symbol).arg(limit));
    }
    QCoro::Task<QList<NewsArticle>> fromSeveralSources(int limit) override
    {
        co_return answer(QStringLiteral("several %1").arg(limit));
    }

private:
    // The four queries all end here, which makes the size of asked the exact number of requests.
    QList<NewsArticle> answer(const QString &query)
    {
        asked << query;
        NewsArticle article;
        article.id = query;
        return {article};
    }
};

// For other than one article it gives a text such as "0 articles", which matches no expected id
// and shows in the failure message what came instead.
QString onlyId(const QList<NewsArticle> &articles)
{
    return articles.size() == 1 ? articles.front().id
                                : QStringLiteral("%1 articles").arg(articles.size());
}

// The market's news is whatever the source the application gave it answers, always 15 asked.
TEST(MarketPlaceNews, ComesFromTheGivenSourceFifteenAtATime)
{
    auto news = std::make_shared<RecordingNews>();
    // The first dependency may be null here because the three news calls below do not need it.
    MarketPlaceUseCasesImpl useCases(nullptr,
                                     std::make_unique<fakes::FakeMarketCompanyRepository>(), news);
    // The 3 passed in does not become the limit: the source is still asked for 15, and likewise
    // for the 5 and the 0 below.
    EXPECT_EQ(onlyId(test::runTask(useCases.getFirstListArticleDocumentSnapshot(3))),
              QStringLiteral("latest 15"));
    EXPECT_EQ(onlyId(test::runTask(
                  useCases.getFirstListArticleByStockDocumentSnapshot(QStringLiteral("FPT"), 5))),
              QStringLiteral("FPT 15"));
    EXPECT_EQ(onlyId(test::runTask(useCases.getMultiArticleDocumentSnapshot(0))),
              QStringLiteral("several 15"));
    EXPECT_EQ(news->asked.size(), 3);

    // Without a source the call answers with an empty list and does not touch the null pointer.
    MarketPlaceUseCasesImpl withoutNews(
        nullptr, std::make_unique<fakes::FakeMarketCompanyRepository>(), nullptr);
    EXPECT_TRUE(test::runTask(withoutNews.getFirstListArticleDocumentSnapshot(15)).isEmpty());
}

// The bloc needs a navigator to be built; these tests follow no route out of the page, so each one
// does nothing.
struct SilentNavigator final : MarketPlaceNavigator
{
    void start() override {}
    void toStockDetail(QString, std::optional<CWDetail>) override {}
    void toWebsite(QString, QString) override {}
    void toIndustryDetail(QString) override {}
    void toIndexDetail(QString) override {}
    void toGroupDetail(QString) override {}
};

// The news page reads the same source: every outlet at first, then the one whose tab is tapped.
TEST(MarketNewsPage, EachOutletTabAsksTheSourceForThatOutlet)
{
    auto news = std::make_shared<RecordingNews>();
    SilentNavigator navigator;
    MarketPlaceBloc bloc(navigator, std::make_unique<fakes::FakeMarketPlaceUseCases>(
                                        std::make_shared<fakes::FakeMarketPlaceUseCases::Data>()));
    NewsScreen page(bloc, std::make_unique<NewsCubit>(news), [] {});
    page.resize(375, 812);
    page.show();
    // The click below goes through the real window, so the page has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.news().state().isLoading; }));
    // The page makes a single request when it opens, for 50 articles where the use cases ask for
    // 15.
    EXPECT_EQ(news->asked, QStringList{QStringLiteral("latest 50")});
    ASSERT_EQ(page.news().state().articles.size(), 1);

    TovraTabBar &tabs = page.tabBar();
    // The tab is found by its label, so its position may change. A missing label gives -1, which
    // the assertion stops before tabRect uses it.
    const int cafef = int(tabs.tabs().indexOf(QStringLiteral("CafeF")));
    ASSERT_GE(cafef, 0);
    const QPoint at = tabs.tabRect(cafef).center().toPoint();
    ASSERT_TRUE(test::waitForTapToLand(tabs, at));
    // The click is sent to the top-level window, so the point goes from the tab bar's coordinates
    // to global ones and then to the window's.
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {},
                      page.windowHandle()->mapFromGlobal(tabs.mapToGlobal(at)));
    // The second query is awaited first because isLoading may still be false from the first load
    // right after the click; waiting for that alone could end too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return news->asked.size() == 2; }));
    EXPECT_EQ(news->asked.back(), QStringLiteral("outlet %1 50").arg(int(NewsCategory::cafef)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.news().state().isLoading; }));
    // The article's id is the outlet query, which shows that the new answer has replaced the first
    // list.
    EXPECT_EQ(page.news().state().articles.front().id, news->asked.back());

    // A page given no news shows an empty list rather than waiting.
    NewsScreen bare(bloc, std::make_unique<NewsCubit>(nullptr), [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bare.news().state().isLoading; }));
    EXPECT_TRUE(bare.news().state().articles.isEmpty());
}

} // namespace
} // namespace tovra::market
