/*
 * Asks the community search routes as a signed-in user and checks what comes back for each kind of
 * content. The fixture turns a route into the data part of its answer and reports any status but
 * 200 with the route's name. Several tests then feed a result back in: an id found is opened on
 * its own page, and a last row id asks for the next page. One test without the fixture's token
 * checks that search needs a sign-in.
 */
#include "sandbox_test_client.h"

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

/// A signed-in user asking the search routes.
struct SearchFixture : SandboxFixture
{
    // Runs after the base class has built the client it uses.
    QByteArray token =
        client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));

    Json data(const QString &route)
    {
        const Reply reply = client->api("GET", route, token);
        EXPECT_EQ(reply.status, 200) << route.toStdString() << " " << reply.body.toStdString();
        return reply.json()["data"];
    }
};

TEST(SandboxSearch, TheCombinedSearchAnswersEveryKindOfContent)
{
    SearchFixture f;
    const Json all = f.data(QStringLiteral("community/searches/universe?keyword=hpg&type=all"));
    // Stops the test when a kind is missing, since the lines below index this const object and a
    // const Json must not be indexed by a key it lacks.
    for (const char *kind : {"companies", "posts", "rooms", "users", "news", "educations"})
        ASSERT_TRUE(all.contains(kind)) << kind;
    EXPECT_EQ(all["companies"][0]["symbol"], "HPG");
    // Posts are the community's own, as this reader sees them.
    ASSERT_FALSE(all["posts"].empty());
    EXPECT_TRUE(all["posts"][0].contains("user_id"));
    EXPECT_TRUE(all["posts"][0].contains("current_user_reaction"));
    EXPECT_FALSE(all["news"].empty());
    // Without diacritics the Vietnamese words are found too.
    const Json banks =
        f.data(QStringLiteral("community/searches/universe?keyword=ngan%20hang&type=room"));
    // %20 is a space, so the plain words "ngan hang" have to match the accented "Ngân hàng" in the
    // room's name.
    EXPECT_EQ(banks[0]["name"], "Lướt sóng Ngân hàng & Chứng khoán");
}

// The members and rooms found are the community's own: each found opens as its page does.
TEST(SandboxSearch, FoundMembersAndRoomsOpen)
{
    SearchFixture f;
    const Json users = f.data(QStringLiteral("community/searches/universe?keyword=lan&type=user"));
    ASSERT_FALSE(users.empty());
    EXPECT_EQ(users[0]["full_name"], "Lê Thị Lan");
    const Json rooms =
        f.data(QStringLiteral("community/searches/universe?keyword=co%20tuc&type=room"));
    // Two rooms are required first, so the loop over them further down cannot pass by having
    // nothing to compare.
    ASSERT_EQ(rooms.size(), 2u) << rooms.dump();
    const Json all = f.data(QStringLiteral("community/searches/universe?keyword=minh&type=all"));
    ASSERT_FALSE(all["users"].empty());
    for (const Json &user : all["users"]) {
        const QString id = QString::fromStdString(user["user_id"].get<std::string>());
        // Opens each member found by id and compares the nickname, which ties a search row to the
        // same member's page.
        EXPECT_EQ(f.data(QStringLiteral("community/users/") + id)["nickname"], user["nickname"]);
    }
    for (const Json &room : rooms) {
        const QString id = QString::fromStdString(room["id"].get<std::string>());
        const Json page = f.data(QStringLiteral("community/rooms/") + id);
        EXPECT_EQ(page["name"], room["name"]);
        EXPECT_EQ(page["role"], room["role"]) << "the reader's place in it as the room shows it";
        EXPECT_EQ(page["total_member"], room["total_member"]);
    }
}

TEST(SandboxSearch, PostsPageByRowIdUntilAnEmptyPage)
{
    SearchFixture f;
    const QString route = QStringLiteral("community/searches/universe?keyword=a&type=user&size=5");
    Json page = f.data(route);
    ASSERT_EQ(page.size(), 5u);
    std::vector<std::string> seen;
    int pages = 0;
    // Ends at the first empty page. The cap of 10 keeps a server that ignores the cursor from
    // looping the test for ever.
    while (!page.empty() && pages < 10) {
        for (const auto &row : page)
            seen.push_back(row["user_id"]);
        // The last row's row_id becomes before_id of the next request, so a page continues after
        // the row where the previous one stopped.
        const qint64 last = page.back()["row_id"];
        page = f.data(route + QStringLiteral("&before_id=") + QString::number(last));
        ++pages;
    }
    // Tells the two ways out of the loop apart: a loop ended by the cap still holds a page with
    // rows.
    EXPECT_TRUE(page.empty());
    std::vector<std::string> unique = seen;
    // Sorting brings equal ids side by side, which std::unique needs: it drops adjacent repeats
    // and returns the end only when there were none.
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "a row came twice";
}

TEST(SandboxSearch, StocksPageByNumberAndHotKeywordsAndSuggestionsAnswer)
{
    SearchFixture f;
    const Json first =
        f.data(QStringLiteral("community/searches/universe?keyword=c&type=stock&size=3&page=1"));
    const Json second =
        f.data(QStringLiteral("community/searches/universe?keyword=c&type=stock&size=3&page=2"));
    ASSERT_EQ(first.size(), 3u);
    // Page 2 has to start at another stock; a server that ignored the page number would repeat the
    // first symbol.
    EXPECT_NE(first[0]["symbol"], second[0]["symbol"]);
    // A page far past the last result is an empty list with status 200, not an error.
    EXPECT_TRUE(
        f.data(QStringLiteral("community/searches/universe?keyword=c&type=stock&page=99")).empty());
    EXPECT_EQ(f.data(QStringLiteral("community/searches/v2/top-five-search-keyword")).size(), 5u);
    const Json suggestions = f.data(QStringLiteral("community/search_recommendation?keyword=ng"));
    EXPECT_EQ(suggestions[0], "Ngân hàng");
}

TEST(SandboxSearch, RefusesARequestWithoutAToken)
{
    SandboxFixture f;
    // The empty braces pass an empty token, and the search is refused with 401.
    EXPECT_EQ(
        f.client->api("GET", QStringLiteral("community/searches/universe?keyword=a&type=all"), {})
            .status,
        401);
}

} // namespace
} // namespace tovra::sandbox::test
