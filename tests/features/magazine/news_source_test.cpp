// The market's news from the "contents" collection: the four queries as they go over the wire,
// and the mix of four sources that the market home shows first.
#include "features/magazine/data/magazine_firestore_datasource.h"
#include "features/magazine/data/magazine_news_repository_impl.h"
#include "platform/firestore/document_client.h"
#include "platform/firestore/firestore_value.h"
#include "platform/firestore/timestamp.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <gtest/gtest.h>

#include <deque>

namespace tovra::magazine {
namespace {

using Json = nlohmann::ordered_json;
using test::HttpCaptureServer;
using test::runTask;

// 05:00 UTC is noon at UTC+7. Article ages are counted back from this fixed moment, so no test
// depends on the real clock.
const QDateTime kNewsNoon(QDate(2026, 12, 17), QTime(5, 0), Qt::UTC);

/// One "contents" document published `minutesAgo` before noon, as the backend feed writes it.
Json newsDocument(const QString &id, int minutesAgo, const QStringList &tags)
{
    Json tagList = Json::array();
    for (const QString &tag : tags)
        tagList.push_back(tag.toStdString());
    // The first tag doubles as the category; for an empty tag list `value(0)` gives an empty
    // string instead of failing.
    return {{"id", id.toStdString()},
            {"category", tags.value(0).toStdString()},
            {"content_type", "news"},
            {"title", "Cổ phiếu ngân hàng tăng mạnh phiên cuối tuần"},
            {"source", "https://tin.tovra.vn/" + id.toStdString()},
            {"stocks", Json::array({{{"symbol", "VCB"}}})},
            {"tags", tagList},
            {"timestamp", firestore::timestampJson(
                              Timestamp::fromDateTime(kNewsNoon.addSecs(-60 * minutesAgo)))}};
}

/// The runQuery answer holding `documents`, in that order.
QByteArray queryAnswer(const QList<Json> &documents)
{
    Json answer = Json::array();
    // Each document sits in its own array element with its fields in Firestore's typed encoding.
    // The id also ends the resource name, with "x" in its place when the data has none.
    for (const Json &data : documents)
        answer.push_back({{"document",
                           {{"name", "projects/tovra/databases/(default)/documents/contents/" +
                                         data.value("id", std::string("x"))},
                            {"fields", firestore::encodeFields(data)}}},
                          {"readTime", "2026-12-17T05:00:00Z"}});
    // A Firestore query without matches still answers with one element that holds a read time and
    // no document, so the empty case is not an empty array.
    if (documents.isEmpty())
        answer.push_back({{"readTime", "2026-12-17T05:00:00Z"}});
    return QByteArray::fromStdString(answer.dump());
}

/// A query as read back from the request: "tags ARRAY_CONTAINS vsd, timestamp DESCENDING, 4".
std::string describeQuery(const QByteArray &body)
{
    // Fields are read with `at`, so a request that lacks an expected part throws instead of giving
    // a misleading description.
    const Json request = Json::parse(body.toStdString());
    const Json &query = request.at("structuredQuery");
    // Checked here and not put in the text, so every described query is also tested for its
    // collection.
    EXPECT_EQ(query.at("from").at(0).at("collectionId"), "contents");
    const Json &filter = query.at("where").at("fieldFilter");
    std::string value;
    const Json &typed = filter.at("value");
    // ARRAY_CONTAINS carries one string, while ARRAY_CONTAINS_ANY carries an array, whose values
    // are joined with "|" in the order sent.
    if (typed.contains("stringValue")) {
        value = typed.at("stringValue").get<std::string>();
    } else {
        for (const Json &item : typed.at("arrayValue").at("values"))
            value += (value.empty() ? "" : "|") + item.at("stringValue").get<std::string>();
    }
    const Json &order = query.at("orderBy").at(0);
    const Json &limit = query.at("limit");
    // The limit is accepted as a bare number or wrapped in an object under "value"; both print
    // alike, so 50 and {"value": 50} end in "50".
    return filter.at("field").at("fieldPath").get<std::string>() + " " +
           filter.at("op").get<std::string>() + " " + value + ", " +
           order.at("field").at("fieldPath").get<std::string>() + " " +
           order.at("direction").get<std::string>() + ", " +
           (limit.is_object() ? limit.at("value").dump() : limit.dump());
}

// Connects the real repository, data source and document client to a local server, so the tests
// cover both the request sent and the reading of the answer.
class NewsSourceTest : public ::testing::Test
{
protected:
    NewsSourceTest()
    {
        // Answers go out in the order they were queued, whatever the query asks. Once the queue is
        // empty each further request gets a result without documents, so a test queues only the
        // answers it cares about.
        server.respond = [this](const HttpCaptureServer::Request &) {
            if (answers.empty())
                return queryAnswer({});
            const QByteArray next = answers.front();
            answers.pop_front();
            return next;
        };
    }

    // Describes all requests since the test began, so an expected list must also include those
    // made by earlier calls.
    QStringList queries() const
    {
        QStringList sent;
        for (const auto &request : server.requests)
            sent << QString::fromStdString(describeQuery(request.body));
        return sent;
    }
    static QStringList ids(const QList<Article> &articles)
    {
        QStringList shown;
        for (const Article &article : articles)
            shown << article.id;
        return shown;
    }

    // The order of these members matters: the client needs the running server's address, the
    // source refers to the client and the repository to the source. Destruction runs in reverse,
    // so none outlives what it uses.
    HttpCaptureServer server;
    std::deque<QByteArray> answers;
    // The server's "/api/" ending is swapped for a Firestore document path, and the token callback
    // gives the same text whether or not a refresh is asked for.
    firestore::DocumentClient client{
        firestore::DocumentEndpoints{
            server.baseUrl().replace(QStringLiteral("/api/"),
                                     QStringLiteral("/v1/projects/tovra/databases/(default)/"
                                                    "documents")),
            QString()},
        [](bool) -> QCoro::Task<QString> { co_return QStringLiteral("token"); }};
    MagazineFirestoreDataSourceImpl source{client};
    MagazineNewsRepositoryImpl repository{source};
};

TEST_F(NewsSourceTest, EachListAsksContentsNewestFirstByItsTag)
{
    // Only the first of the three calls has a queued answer; the other two receive empty results
    // and serve to check their queries.
    answers.push_back(queryAnswer({newsDocument(u"n1"_qs, 5, {u"all"_qs})}));
    const auto all = runTask(repository.getFirstListArticleDocumentSnapshot(50));
    EXPECT_EQ(ids(all), QStringList{u"n1"_qs}) << "an article tagged only all is in this list";
    // Five minutes before noon is 300 seconds.
    EXPECT_EQ(all[0].timestamp, kNewsNoon.addSecs(-300));
    runTask(repository.getFirstListArticleByCategoryDocumentSnapshot(NewsCategory::cafef, 50));
    runTask(repository.getFirstListArticleByStockDocumentSnapshot(u"HPG"_qs, 15));
    // The general list matches any of five tags, "all" among them, while the category and stock
    // lists each match a single tag.
    EXPECT_EQ(queries(), (QStringList{
                             u"tags ARRAY_CONTAINS_ANY all|vnexpress|cafef|vsd|vietstock, "
                             "timestamp DESCENDING, 50"_qs,
                             u"tags ARRAY_CONTAINS cafef, timestamp DESCENDING, 50"_qs,
                             u"tags ARRAY_CONTAINS HPG, timestamp DESCENDING, 15"_qs,
                         }));
}

TEST_F(NewsSourceTest, TheMixTakesFourFromEachSourceInTurnAndKeepsTheFifteenNewest)
{
    // Source s's article i is (4 i + s) minutes old: the sources interleave in time.
    for (int s = 0; s < 4; ++s) {
        // The name index is s + 1 because the first category name is "all", which is not a source
        // of the mix.
        QList<Json> documents;
        for (int i = 0; i < 4; ++i)
            documents << newsDocument(QStringLiteral("s%1-%2").arg(s).arg(i), 4 * i + s,
                                      {QString::fromLatin1(kNewsCategoryNames[s + 1].data())});
        // Queued in source order, which must match the order of the queries because the server
        // does not look at the tag.
        answers.push_back(queryAnswer(documents));
    }
    const auto mixed = runTask(repository.getMultiArticleDocumentSnapshot(15));
    EXPECT_EQ(queries(), (QStringList{
                             u"tags ARRAY_CONTAINS vnexpress, timestamp DESCENDING, 4"_qs,
                             u"tags ARRAY_CONTAINS cafef, timestamp DESCENDING, 4"_qs,
                             u"tags ARRAY_CONTAINS vsd, timestamp DESCENDING, 4"_qs,
                             u"tags ARRAY_CONTAINS vietstock, timestamp DESCENDING, 4"_qs,
                         }));
    // The ages run from 0 to 15 minutes without a repeat. The newest is s0-0 at 0, the fifteenth
    // is s2-3 at 14, and s3-3 at 15 is the one dropped.
    ASSERT_EQ(mixed.size(), 15);
    EXPECT_EQ(mixed.first().id, u"s0-0"_qs);
    EXPECT_EQ(mixed.last().id, u"s2-3"_qs) << "the oldest of the sixteen is left out";
    // Strictly newer can be required because no two articles share a minute; the loop proves the
    // merged order and not just its two ends.
    for (int i = 1; i < mixed.size(); ++i)
        EXPECT_GT(mixed[i - 1].timestamp, mixed[i].timestamp);
}

TEST_F(NewsSourceTest, TheMixOfOneLivelySourceGivesItsFour)
{
    QList<Json> vnexpress;
    for (int i = 0; i < 4; ++i)
        vnexpress << newsDocument(QStringLiteral("v%1").arg(i), i, {u"vnexpress"_qs, u"VCB"_qs});
    // The first query is the one for vnexpress, so it takes this answer and the other three
    // sources come back empty.
    answers.push_back(queryAnswer(vnexpress));
    EXPECT_EQ(ids(runTask(repository.getMultiArticleDocumentSnapshot(15))),
              (QStringList{u"v0"_qs, u"v1"_qs, u"v2"_qs, u"v3"_qs}));
    EXPECT_EQ(server.requests.size(), 4) << "the empty sources are still asked";
}

TEST_F(NewsSourceTest, OneUnreadableDocumentOrOneFailedSourceFailsTheWholeList)
{
    // The broken document stands beside a readable one, which shows that the list fails as a whole
    // and does not skip the bad row.
    Json noSource = newsDocument(u"broken"_qs, 1, {u"vsd"_qs});
    noSource.erase("source");
    answers.push_back(queryAnswer({newsDocument(u"fine"_qs, 0, {u"vsd"_qs}), noSource}));
    EXPECT_ANY_THROW(
        runTask(repository.getFirstListArticleByCategoryDocumentSnapshot(NewsCategory::vsd, 50)));

    // The earlier call used up its answer, so here the first source succeeds, the second gets text
    // that does not parse, and the remaining ones would be empty.
    answers.push_back(queryAnswer({newsDocument(u"a"_qs, 0, {u"vnexpress"_qs})}));
    answers.push_back(QByteArrayLiteral("not json"));
    EXPECT_ANY_THROW(runTask(repository.getMultiArticleDocumentSnapshot(15)));
}

TEST(NewsArticle, TheRowIdTakesNoPartInEquality)
{
    Json map = newsDocument(u"same"_qs, 0, {u"cafef"_qs});
    map["timestamp"] = {{"$timestamp", "2026-12-17T05:00:00Z"}};
    // Copied before the row ids are set, so the two maps differ in nothing else.
    Json other = map;
    map["row_id"] = 1;
    other["row_id"] = 2;
    const Article a = Article::fromMap(map);
    const Article b = Article::fromMap(other);
    // Shows that the ids were really read; without this the equality below would also hold if both
    // had been ignored.
    EXPECT_NE(a.rowId, b.rowId);
    EXPECT_EQ(a, b);
}

} // namespace
} // namespace tovra::magazine
