#include "fake_market_company_repository.h"

#include "features/market/domain/market_news_source.h"
#include "features/market/domain/market_use_cases.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

/// Answers each query with one article named after it.
class RecordingNews final : public MarketNewsSource
{
public:
    QStringList asked;

    QCoro::Task<QList<magazine::Article>> latest(int limit) override
    {
        co_return answer(QStringLiteral("latest %1").arg(limit));
    }
    QCoro::Task<QList<magazine::Article>> aboutStock(QString symbol, int limit) override
    {
        co_return answer(QStringLiteral("%1 %2").arg(symbol).arg(limit));
    }
    QCoro::Task<QList<magazine::Article>> fromSeveralSources(int limit) override
    {
        co_return answer(QStringLiteral("several %1").arg(limit));
    }

private:
    QList<magazine::Article> answer(const QString &query)
    {
        asked << query;
        magazine::Article article;
        article.id = query;
        return {article};
    }
};

QString onlyId(const QList<magazine::Article> &articles)
{
    return articles.size() == 1 ? articles.front().id
                                : QStringLiteral("%1 articles").arg(articles.size());
}

// The market's news is whatever the source the application gave it answers, always 15 asked.
TEST(MarketPlaceNews, ComesFromTheGivenSourceFifteenAtATime)
{
    auto news = std::make_shared<RecordingNews>();
    MarketPlaceUseCasesImpl useCases(nullptr,
                                     std::make_unique<fakes::FakeMarketCompanyRepository>(), news);
    EXPECT_EQ(onlyId(test::runTask(useCases.getFirstListArticleDocumentSnapshot(3))),
              QStringLiteral("latest 15"));
    EXPECT_EQ(onlyId(test::runTask(
                  useCases.getFirstListArticleByStockDocumentSnapshot(QStringLiteral("FPT"), 5))),
              QStringLiteral("FPT 15"));
    EXPECT_EQ(onlyId(test::runTask(useCases.getMultiArticleDocumentSnapshot(0))),
              QStringLiteral("several 15"));
    EXPECT_EQ(news->asked.size(), 3);

    MarketPlaceUseCasesImpl withoutNews(
        nullptr, std::make_unique<fakes::FakeMarketCompanyRepository>(), nullptr);
    EXPECT_TRUE(test::runTask(withoutNews.getFirstListArticleDocumentSnapshot(15)).isEmpty());
}

} // namespace
} // namespace tovra::market
