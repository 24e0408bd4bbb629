/*
 * Tests the sandbox's document store over HTTP, using the request and answer shapes of the
 * Firestore REST API. Most tests start from two signed-in users, write or query through one of
 * them, and compare the status codes and the JSON that comes back. They cover who may read and
 * write what, structured queries, commits with masks and transforms, paging, collection groups,
 * malformed input and integer overflow. Several expected results rest on the stocks, posts and
 * comments the sandbox starts with.
 */
#include "sandbox_test_client.h"

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

// Signs A up as a new account and signs B in to an existing one, so that a document under A's user
// path is foreign to B. A's id is known only from the sign-up answer and is kept for building
// paths.
struct TwoUsers
{
    SandboxFixture f;
    QByteArray a;
    QByteArray b;
    std::string uidA;
    TwoUsers()
    {
        const Json created =
            f.client->signUp(QStringLiteral("a@tovra.vn"), QStringLiteral("Secret#123"));
        a = QByteArray::fromStdString(created["idToken"].get<std::string>());
        uidA = created["localId"];
        b = f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    }
    // The path is relative to the documents root, and the fields are wrapped in the body a
    // document write expects. The query is appended as it stands, so it must bring its own
    // question mark.
    Reply patch(const std::string &path, const Json &fields, const QByteArray &token,
                const QString &query = {})
    {
        return f.client->send("PATCH",
                              kDocs + QLatin1Char('/') + QString::fromStdString(path) + query,
                              tovra::json::writeBytes(Json{{"fields", fields}}),
                              {{"authorization", "Bearer " + token}});
    }
    // Sends the writes, an array, as one commit, so that they succeed or fail together.
    Reply commit(const Json &writes, const QByteArray &token)
    {
        return f.client->postJson(kDocs + QStringLiteral(":commit"), Json{{"writes", writes}},
                                  token);
    }
};

TEST(SandboxDocuments, UsersReadAndWriteOnlyTheirOwnDocuments)
{
    TwoUsers t;
    const std::string own = "users/" + t.uidA + "/notification/n1";
    ASSERT_EQ(t.patch(own, {{"title", {{"stringValue", "Khớp lệnh"}}}}, t.a).status, 200);
    EXPECT_EQ(t.f.client->get(kDocs + QLatin1Char('/') + QString::fromStdString(own), t.a).status,
              200);

    // The request is made while the table is being built, so a row holds a finished reply and the
    // loop below only compares. Rows run in order, after A's document n1 was written above.
    struct Case
    {
        const char *what;
        Reply reply;
        int status;
    };
    // The codes tell the refusals apart: 401 when the caller isn't known, through a token that is
    // absent or altered by one character, 403 when a known caller lacks the right, and 404 when
    // the document doesn't exist. Shared documents such as stocks can be read by a signed-in user
    // but not written.
    const std::vector<Case> cases = {
        {"other user reads",
         t.f.client->get(kDocs + QLatin1Char('/') + QString::fromStdString(own), t.b), 403},
        {"other user writes", t.patch(own, {{"title", {{"stringValue", "x"}}}}, t.b), 403},
        {"no token", t.f.client->get(kDocs + QLatin1Char('/') + QString::fromStdString(own)), 401},
        {"forged token",
         t.f.client->get(kDocs + QLatin1Char('/') + QString::fromStdString(own), t.a + "x"), 401},
        {"shared write", t.patch("stocks/FPT", {{"price", {{"integerValue", "1"}}}}, t.a), 403},
        {"shared read", t.f.client->get(kDocs + QStringLiteral("/stocks/FPT"), t.a), 200},
        {"missing", t.f.client->get(kDocs + QStringLiteral("/stocks/NOPE"), t.a), 404},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.reply.status, c.status) << c.what << ": " << c.reply.body.toStdString();

    // Queries and lists leave out what the caller may not read.
    const Reply listed = t.f.client->get(kDocs + QStringLiteral("/users"), t.b);
    ASSERT_EQ(listed.status, 200);
    // A's user document exists in the same collection, so it would show up here if the list were
    // not filtered by caller.
    for (const auto &document : listed.json()["documents"])
        EXPECT_EQ(document["name"], kDocName + "/users/" + kDemoUid);
    const Reply group = t.f.client->postJson(
        kDocs + QStringLiteral(":runQuery"),
        Json{{"structuredQuery",
              {{"from",
                Json::array({{{"collectionId", "notification"}, {"allDescendants", true}}})}}}},
        t.b);
    // An empty result is still an array with one entry, which just lacks a document. The query
    // spans the notification collections of all users, and A's n1 must not reach B.
    EXPECT_FALSE(group.json()[0].contains("document")) << group.body.toStdString();
}

TEST(SandboxDocuments, RunQueryWithInOrderByDescendingAndLimit)
{
    TwoUsers t;
    // Both filters must hold: the exchange is one of two, and the price is at least 20000. Sorting
    // comes before the limit, so the three results are the dearest matches and not the first three
    // found.
    const Json query = {
        {"structuredQuery",
         {{"from", Json::array({{{"collectionId", "stocks"}}})},
          {"where",
           {{"compositeFilter",
             {{"op", "AND"},
              {"filters",
               Json::array({{{"fieldFilter",
                              {{"field", {{"fieldPath", "exchange"}}},
                               {"op", "IN"},
                               {"value",
                                {{"arrayValue",
                                  {{"values", Json::array({{{"stringValue", "HOSE"}},
                                                           {{"stringValue", "HNX"}}})}}}}}}}},
                            {{"fieldFilter",
                              {{"field", {{"fieldPath", "price"}}},
                               {"op", "GREATER_THAN_OR_EQUAL"},
                               {"value", {{"integerValue", "20000"}}}}}}})}}}}},
          {"orderBy",
           Json::array({{{"field", {{"fieldPath", "price"}}}, {"direction", "DESCENDING"}}})},
          {"limit", 3}}}};
    const Reply reply = t.f.client->postJson(kDocs + QStringLiteral(":runQuery"), query, t.a);
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    std::vector<std::string> names;
    for (const auto &item : reply.json())
        names.push_back(item["document"]["name"]);
    // ACV (UPCOM) and SHS (below 20000) are filtered out; VNM and HPG fall outside the limit order.
    EXPECT_EQ(names, (std::vector<std::string>{kDocName + "/stocks/FPT", kDocName + "/stocks/VCB",
                                               kDocName + "/stocks/VNM"}));

    // Several order keys, ascending, and ARRAY_CONTAINS.
    const Json byTag = {{"structuredQuery",
                         {{"from", Json::array({{{"collectionId", "stocks"}}})},
                          {"where",
                           {{"fieldFilter",
                             {{"field", {{"fieldPath", "tags"}}},
                              {"op", "ARRAY_CONTAINS"},
                              {"value", {{"stringValue", "vn30"}}}}}}},
                          {"orderBy", Json::array({{{"field", {{"fieldPath", "exchange"}}}},
                                                   {{"field", {{"fieldPath", "volume"}}},
                                                    {"direction", "ASCENDING"}}})}}}};
    names.clear();
    for (const auto &item :
         t.f.client->postJson(kDocs + QStringLiteral(":runQuery"), byTag, t.a).json())
        names.push_back(item["document"]["name"]);
    // Exchange decides first and volume only orders stocks of the same exchange. The first key
    // names no direction, which means ascending.
    EXPECT_EQ(names,
              (std::vector<std::string>{kDocName + "/stocks/VCB", kDocName + "/stocks/VNM",
                                        kDocName + "/stocks/FPT", kDocName + "/stocks/HPG"}));
}

TEST(SandboxDocuments, CommitKeepsTypesMasksAndStampsTheServerTime)
{
    TwoUsers t;
    const std::string name = kDocName + "/users/" + t.uidA;
    // One value of each kind that is easily damaged on the way. The count is 2^53 + 1, which a
    // double can't hold: passing through one would turn ...993 into ...992. The whole double must
    // not come back as an integer, and the time keeps its microseconds.
    const Json fields = {
        {"uid", {{"stringValue", t.uidA}}},
        {"count", {{"integerValue", "9007199254740993"}}},
        {"ratio", {{"doubleValue", 1.5}}},
        {"whole", {{"doubleValue", 100.0}}},
        {"at", {{"timestampValue", "2026-12-15T01:02:03.123456Z"}}},
        {"nothing", {{"nullValue", nullptr}}},
        {"tags",
         {{"arrayValue",
           {{"values", Json::array({{{"stringValue", "x"}}, {{"integerValue", "2"}}})}}}}},
        {"nested",
         {{"mapValue",
           {{"fields", {{"a", {{"booleanValue", true}}}, {"b", {{"stringValue", "giữ"}}}}}}}}}};
    ASSERT_EQ(
        t.commit(Json::array({{{"update", {{"name", name}, {"fields", fields}}}}}), t.a).status,
        200);

    // The mask names nested.a and ratio, so only these are touched by the update. nested.a takes
    // the new value, ratio has none in the body and is deleted, and nested.b stays although the
    // nested map sent here lacks it. The transform sets updated_at without its being in the mask.
    const Reply stamped = t.commit(
        Json::array(
            {{{"update",
               {{"name", name},
                {"fields",
                 {{"nested", {{"mapValue", {{"fields", {{"a", {{"booleanValue", false}}}}}}}}}}}}},
              {"updateMask", {{"fieldPaths", Json::array({"nested.a", "ratio"})}}},
              {"updateTransforms", Json::array({{{"fieldPath", "updated_at"},
                                                 {"setToServerValue", "REQUEST_TIME"}}})}}}),
        t.a);
    ASSERT_EQ(stamped.status, 200) << stamped.body.toStdString();
    // The transform's result is the time the server chose; the stored field must hold this same
    // value.
    const std::string stampedAt =
        stamped.json()["writeResults"][0]["transformResults"][0]["timestampValue"];

    const Json read =
        t.f.client->get(kDocs + QStringLiteral("/users/") + QString::fromStdString(t.uidA), t.a)
            .json();
    const Json &got = read["fields"];
    EXPECT_EQ(got["count"], fields["count"]);
    // Compared as text, because as JSON numbers 100 and 100.0 would count as equal and a lost type
    // would go unnoticed.
    EXPECT_EQ(tovra::json::write(got["whole"]), "{\"doubleValue\":100.0}");
    EXPECT_EQ(got["at"]["timestampValue"], "2026-12-15T01:02:03.123456Z");
    EXPECT_TRUE(got["nothing"].contains("nullValue"));
    EXPECT_EQ(got["tags"], fields["tags"]);
    EXPECT_FALSE(got.contains("ratio")); // masked but absent: removed
    EXPECT_EQ(got["nested"]["mapValue"]["fields"]["a"]["booleanValue"], false);
    EXPECT_EQ(got["nested"]["mapValue"]["fields"]["b"]["stringValue"], "giữ");
    EXPECT_EQ(got["updated_at"]["timestampValue"], stampedAt);
    // The clock value can't be known beforehand, so its length is checked instead: equal length
    // means six digits of fraction here too.
    EXPECT_EQ(stampedAt.size(), std::string("2026-12-15T01:02:03.123456Z").size());
    // The document's update time is that of the commit that wrote it, not a second reading of the
    // clock.
    EXPECT_EQ(read["updateTime"], stamped.json()["commitTime"]);

    // One refused write refuses the whole commit.
    const Reply refused = t.commit(
        Json::array(
            {{{"update", {{"name", name}, {"fields", {{"uid", {{"stringValue", "changed"}}}}}}}},
             {{"delete", kDocName + "/stocks/FPT"}}}),
        t.a);
    // The first write is one A may make alone; the delete of a shared stock is not. Reading uid
    // back shows that the allowed write was not kept either.
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(
        t.f.client->get(kDocs + QStringLiteral("/users/") + QString::fromStdString(t.uidA), t.a)
            .json()["fields"]["uid"]["stringValue"],
        t.uidA);
}

TEST(SandboxDocuments, CreateWithGeneratedIdsListInPagesAndDelete)
{
    TwoUsers t;
    const QString collection = kDocs + QStringLiteral("/users/") + QString::fromStdString(t.uidA) +
                               QStringLiteral("/watch_list");
    // A set, so that two creations given the same generated id would leave it with fewer than
    // three names.
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        const Reply created = t.f.client->postJson(
            collection, Json{{"fields", {{"i", {{"integerValue", std::to_string(i)}}}}}}, t.a);
        ASSERT_EQ(created.status, 200) << created.body.toStdString();
        names.insert(created.json()["name"].get<std::string>());
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(t.f.client
                  ->postJson(collection + QStringLiteral("?documentId=fixed"),
                             Json{{"fields", Json::object()}}, t.a)
                  .status,
              200);
    // Creating under an id that is taken is a conflict; it does not overwrite the document.
    EXPECT_EQ(t.f.client
                  ->postJson(collection + QStringLiteral("?documentId=fixed"),
                             Json{{"fields", Json::object()}}, t.a)
                  .status,
              409);

    // The collection now holds four documents, three with generated ids and the fixed one. A page
    // size of 3 gives a full page with a token, then a page of one.
    const Json first = t.f.client->get(collection + QStringLiteral("?pageSize=3"), t.a).json();
    ASSERT_EQ(first["documents"].size(), 3u);
    ASSERT_TRUE(first.contains("nextPageToken"));
    const Json second =
        t.f.client
            ->get(collection + QStringLiteral("?pageSize=3&pageToken=") +
                      QString::fromStdString(first["nextPageToken"].get<std::string>()),
                  t.a)
            .json();
    ASSERT_EQ(second["documents"].size(), 1u);
    // Pages follow the order of names, so the last of page one sorts before the first of page two.
    // This holds whatever ids were generated.
    EXPECT_LT(first["documents"][2]["name"].get<std::string>(),
              second["documents"][0]["name"].get<std::string>());

    EXPECT_EQ(t.f.client
                  ->send("DELETE", collection + QStringLiteral("/fixed"), {},
                         {{"authorization", "Bearer " + t.a}})
                  .status,
              200);
    // The delete above must be visible to the next read at once.
    EXPECT_EQ(t.f.client->get(collection + QStringLiteral("/fixed"), t.a).status, 404);
    // Existence precondition of an update.
    EXPECT_EQ(t.patch("users/" + t.uidA + "/watch_list/gone", Json::object(), t.a,
                      QStringLiteral("?currentDocument.exists=true"))
                  .status,
              404);
}

} // namespace
} // namespace tovra::sandbox::test

namespace tovra::sandbox::test {
namespace {

TEST(SandboxDocuments, SubCollectionsAndCollectionGroups)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    // Cuts the common root and the slash after it from each name, leaving paths such as
    // post/p1/post_comment/c2. Entries without a document are skipped, so an empty answer gives an
    // empty list.
    const auto names = [](const Json &answer) {
        std::vector<std::string> out;
        for (const auto &item : answer) {
            if (item.contains("document"))
                out.push_back(
                    item["document"]["name"].get<std::string>().substr(kDocName.size() + 1));
        }
        return out;
    };
    const Json underPost = {{"structuredQuery",
                             {{"from", Json::array({{{"collectionId", "post_comment"}}})},
                              {"orderBy", Json::array({{{"field", {{"fieldPath", "created_at"}}},
                                                        {"direction", "DESCENDING"}}})}}}};
    // The parent in the URL limits the query to the comments of p1; c3, which lies under p2, must
    // not appear. Newest first puts c2 before c1.
    EXPECT_EQ(
        names(f.client->postJson(kDocs + QStringLiteral("/post/p1:runQuery"), underPost, token)
                  .json()),
        (std::vector<std::string>{"post/p1/post_comment/c2", "post/p1/post_comment/c1"}));

    const Json group = {
        {"structuredQuery",
         {{"from", Json::array({{{"collectionId", "post_comment"}, {"allDescendants", true}}})},
          {"where",
           {{"fieldFilter",
             {{"field", {{"fieldPath", "author_id"}}},
              {"op", "EQUAL"},
              {"value", {{"stringValue", kNewUid}}}}}}}}}};
    // With allDescendants the same collection name is searched under every post, so p2's comment
    // is found too, while c1 is dropped by the author filter. No order was asked for, and the
    // results come in path order.
    EXPECT_EQ(names(f.client->postJson(kDocs + QStringLiteral(":runQuery"), group, token).json()),
              (std::vector<std::string>{"post/p1/post_comment/c2", "post/p2/post_comment/c3"}));
    EXPECT_EQ(f.client->get(kDocs + QStringLiteral("/post/p1/post_comment/c1"), token)
                  .json()["fields"]["created_at"]["timestampValue"],
              "2026-12-10T03:05:00.000000Z");
}

TEST(SandboxDocuments, MalformedQueriesAndPagesAre400EvenWhenNothingMatches)
{
    TwoUsers t;
    // Queries a collection that holds nothing, so a check made only while testing documents would
    // never run. The extra keys are merged into the query at its top level, beside from.
    const auto run = [&](const Json &extra) {
        Json query = {{"from", Json::array({{{"collectionId", "no_such_collection"}}})}};
        query.update(extra);
        return t.f.client
            ->postJson(kDocs + QStringLiteral(":runQuery"), Json{{"structuredQuery", query}}, t.a)
            .status;
    };
    const Json field = {{"fieldPath", "x"}};
    const Json one = {{"integerValue", "1"}};
    // Each row breaks one thing in an otherwise valid query, so a 400 can be traced to that part.
    const std::vector<std::pair<const char *, Json>> bad = {
        {"unknown field operator",
         {{"where", {{"fieldFilter", {{"field", field}, {"op", "LIKE"}, {"value", one}}}}}}},
        {"unknown unary operator",
         {{"where", {{"unaryFilter", {{"field", field}, {"op", "IS_EMPTY"}}}}}}},
        {"unknown composite operator",
         {{"where", {{"compositeFilter", {{"op", "XOR"}, {"filters", Json::array()}}}}}}},
        {"negative limit", {{"limit", -1}}},
        {"text limit", {{"limit", "3"}}},
        {"negative offset", {{"offset", -2}}},
        {"text offset", {{"offset", "two"}}},
    };
    for (const auto &[what, extra] : bad)
        EXPECT_EQ(run(extra), 400) << what;
    // The counterpart to the bad rows: a limit may also come wrapped in an object with a value,
    // and a plain offset is accepted. It shows too that the missing collection itself is no error.
    EXPECT_EQ(run({{"limit", {{"value", 2}}}, {"offset", 1}}), 200);

    const QString list = kDocs + QStringLiteral("/users/") + QString::fromStdString(t.uidA) +
                         QStringLiteral("/notes");
    // A page token has to be a number that isn't negative. The notes collection is empty, so here
    // too the check can't depend on there being something to list.
    for (const char *query : {"?pageSize=abc", "?pageSize=-1", "?pageToken=x", "?pageToken=-5"})
        EXPECT_EQ(t.f.client->get(list + QLatin1String(query), t.a).status, 400) << query;
    // Token 0 is valid and starts at the beginning; an empty collection still answers 200.
    EXPECT_EQ(t.f.client->get(list + QStringLiteral("?pageSize=2&pageToken=0"), t.a).status, 200);
}

TEST(SandboxDocuments, AnIncrementThatOverflowsIsRefused)
{
    TwoUsers t;
    const std::string name = kDocName + "/users/" + t.uidA + "/counters/c";
    // Adds to the field n through a transform alone, with the amount sent as text so that all 64
    // bits arrive intact. The calls below build on each other's result, so their order matters.
    const auto increment = [&](const char *by) {
        return t.commit(
            Json::array({{{"transform",
                           {{"document", name},
                            {"fieldTransforms",
                             Json::array({{{"fieldPath", "n"},
                                           {"increment", {{"integerValue", by}}}}})}}}}}),
            t.a);
    };
    // Neither the document nor its field exists yet; the field counts as 0, so it now holds
    // ...5800, which is 7 below the largest 64-bit integer, ...5807.
    ASSERT_EQ(increment("9223372036854775800").status, 200);
    // ...5800 + 8 would be ...5808, one too many.
    const Reply overflow = increment("8");
    EXPECT_EQ(overflow.status, 400) << overflow.body.toStdString();
    EXPECT_EQ(overflow.json()["error"]["status"], "INVALID_ARGUMENT");
    // 7 lands exactly on the maximum. It would fail if the refused 8 had changed the stored value
    // or been capped at the limit.
    EXPECT_EQ(increment("7").status, 200) << "the largest value is still reached";
    // Takes the value from the maximum back to 0, and the next step to -...5807, one above the
    // smallest integer.
    ASSERT_EQ(increment("-9223372036854775807").status, 200);
    ASSERT_EQ(increment("-9223372036854775807").status, 200);
    // -...5807 - 3 would be -...5810, past the lower bound of -...5808.
    EXPECT_EQ(increment("-3").status, 400) << "below the smallest value";
}

} // namespace
} // namespace tovra::sandbox::test
