/*
 * Queries the news in the "contents" collection and turns the answers into articles. The data
 * source's methods build and send the queries and return raw documents; the repository's methods
 * convert them with Article::fromMap. Three of the four go through articlesOf and keep the query's
 * order. The merged feed instead comes back grouped by source, one query each, so the repository
 * sorts it and cuts it to the limit.
 */
#include "features/magazine/data/magazine_news_repository_impl.h"

#include "platform/firestore/document_client.h"

#include <algorithm>
#include <vector>

namespace tovra::magazine {

namespace {

firestore::Query contents()
{
    return firestore::Query::collection(QStringLiteral("contents"));
}

// The enum's value is the index into the name table, so the two have to keep the same order.
std::string categoryName(NewsCategory category)
{
    return std::string(kNewsCategoryNames[std::size_t(category)]);
}

// Takes the task by value, so it lives in this coroutine's frame until the answer is there, and
// needs nothing of the repository after that.
QCoro::Task<QList<Article>> articlesOf(QCoro::Task<QList<firestore::DocumentSnapshot>> query)
{
    const QList<firestore::DocumentSnapshot> documents = co_await std::move(query);
    QList<Article> articles;
    articles.reserve(documents.size());
    for (const auto &document : documents)
        articles.append(Article::fromMap(document.data));
    co_return articles;
}

} // namespace

QCoro::Task<QList<firestore::DocumentSnapshot>>
MagazineFirestoreDataSourceImpl::getFirstListArticleDocumentSnapshot(int limit)
{
    // The filter lets through documents carrying at least one of these names, "all" among them;
    // other documents of "contents" stay out of the feed.
    firestore::Json every = firestore::Json::array();
    for (const auto name : kNewsCategoryNames)
        every.push_back(std::string(name));
    firestore::Query query = contents();
    query.orderBy(QStringLiteral("timestamp"), true)
        .where(QStringLiteral("tags"), firestore::FilterOp::arrayContainsAny, every)
        .limit(limit);
    co_return co_await m_client.runQuery(std::move(query));
}

QCoro::Task<QList<firestore::DocumentSnapshot>>
MagazineFirestoreDataSourceImpl::getFirstListArticleByCategoryDocumentSnapshot(
    NewsCategory category, int limit)
{
    firestore::Query query = contents();
    query.where(QStringLiteral("tags"), firestore::FilterOp::arrayContains, categoryName(category))
        .orderBy(QStringLiteral("timestamp"), true)
        .limit(limit);
    co_return co_await m_client.runQuery(std::move(query));
}

QCoro::Task<QList<firestore::DocumentSnapshot>>
MagazineFirestoreDataSourceImpl::getFirstListArticleByStockDocumentSnapshot(QString symbol,
                                                                            int limit)
{
    firestore::Query query = contents();
    // Tickers sit in the same "tags" field as the source names and are matched exactly, so the
    // symbol has to be spelled as it is stored.
    query.where(QStringLiteral("tags"), firestore::FilterOp::arrayContains, symbol.toStdString())
        .orderBy(QStringLiteral("timestamp"), true)
        .limit(limit);
    co_return co_await m_client.runQuery(std::move(query));
}

QCoro::Task<QList<firestore::DocumentSnapshot>>
MagazineFirestoreDataSourceImpl::getMultiArticleDocumentSnapshot(int limit)
{
    constexpr int sources = int(kNewsCategoryNames.size()) - 1;
    // Rounds up so that the shares together cover the limit: for 10 articles and 4 sources, (10 +
    // 3) / 4 = 3 each, up to 12 documents, which the repository cuts back to 10.
    const int perSource = (limit + sources - 1) / sources;
    // Every query is sent before the first answer is awaited: the client may be gone by then
    // (the application closed meanwhile), so nothing here reaches it after a suspension.
    std::vector<QCoro::Task<QList<firestore::DocumentSnapshot>>> queries;
    queries.reserve(std::size_t(sources));
    // Starts at 1 to pass over "all", whose value is 0; the cast below needs enum values without
    // gaps.
    for (int source = 1; source <= sources; ++source) {
        firestore::Query query = contents();
        query
            .where(QStringLiteral("tags"), firestore::FilterOp::arrayContains,
                   categoryName(NewsCategory(source)))
            .orderBy(QStringLiteral("timestamp"), true)
            .limit(perSource);
        // A QCoro task starts running when it is called, not when it is awaited, so this line
        // already sends the query.
        queries.push_back(m_client.runQuery(std::move(query)));
    }
    QList<firestore::DocumentSnapshot> documents;
    // Awaiting in the order of sending keeps the documents grouped by source, whichever answer
    // comes first. One failed query throws out of the loop and fails the whole call.
    for (auto &running : queries) {
        const QList<firestore::DocumentSnapshot> found = co_await std::move(running);
        documents.append(found);
    }
    co_return documents;
}

QCoro::Task<QList<Article>>
MagazineNewsRepositoryImpl::getFirstListArticleDocumentSnapshot(int limit)
{
    return articlesOf(m_dataSource.getFirstListArticleDocumentSnapshot(limit));
}

QCoro::Task<QList<Article>>
MagazineNewsRepositoryImpl::getFirstListArticleByCategoryDocumentSnapshot(NewsCategory category,
                                                                          int limit)
{
    return articlesOf(m_dataSource.getFirstListArticleByCategoryDocumentSnapshot(category, limit));
}

QCoro::Task<QList<Article>>
MagazineNewsRepositoryImpl::getFirstListArticleByStockDocumentSnapshot(QString symbol, int limit)
{
    return articlesOf(
        m_dataSource.getFirstListArticleByStockDocumentSnapshot(std::move(symbol), limit));
}

QCoro::Task<QList<Article>> MagazineNewsRepositoryImpl::getMultiArticleDocumentSnapshot(int limit)
{
    const QList<firestore::DocumentSnapshot> documents =
        co_await m_dataSource.getMultiArticleDocumentSnapshot(limit);
    QList<Article> articles;
    for (const auto &document : documents)
        articles.append(Article::fromMap(document.data));
    // Each source's run is already newest first, but the runs overlap in time. The stable sort
    // leaves articles with equal timestamps in the order of their sources.
    std::stable_sort(articles.begin(), articles.end(),
                     [](const Article &a, const Article &b) { return a.timestamp > b.timestamp; });
    // A limit below 1 stands for at most 15 articles. With a limit of 10 and 12 articles found,
    // the 2 oldest drop out.
    const qsizetype kept = limit < 1 ? 15 : limit;
    co_return articles.mid(0, std::min(articles.size(), kept));
}

} // namespace tovra::magazine
