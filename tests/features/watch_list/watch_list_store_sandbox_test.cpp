/*
 * Runs the watch list data source against a sandbox session, creating, reading, updating and
 * deleting the documents of a signed-in demo user. The source reaches the session through two
 * hooks, one for the document client and one for the user id, so a test can replace the second to
 * act as signed out. SetUp() signs in and then removes the lists it finds, which lets the tests
 * count documents from zero.
 */
#include "features/watch_list/data/watch_list_firebase_data_source.h"

#include "platform/firestore/document_client.h"
#include "platform/identity/identity_client.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::watch_list {
namespace {

using test::runTask;

class WatchListStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the first call to the store, which asks for the user id and throws when
        // there is none.
        session.signIn(QStringLiteral("demo@tovra.vn"));
        // The demo user comes with seeded lists; these tests start from none.
        for (const WatchList &seeded : runTask(store.getWatchList()))
            runTask(store.deleteWatchList(seeded.id));
    }

    // Both hooks ask the session at each call instead of keeping a client or an id. That lets the
    // store be built as a member, before SetUp() has signed anyone in.
    WatchListStoreHooks hooks()
    {
        return {
            .documents = [this]() -> firestore::DocumentClient & { return session.documents(); },
            .userId = [this]() -> std::optional<QString> {
                const auto user = session.identity().currentUser();
                return user ? std::optional<QString>(user->uid) : std::nullopt;
            }};
    }
    // Needs a signed-in user, because the result of currentUser() is dereferenced.
    [[nodiscard]] QString uid() const { return session.identity().currentUser()->uid; }

    // Leaves the id empty; createWatchList() returns the list with one.
    static WatchList named(QString name, QStringList stocks)
    {
        WatchList list;
        list.name = std::move(name);
        list.stocks = std::move(stocks);
        return list;
    }

    // Stands before store, whose hooks read it: members are built in this order and destroyed in
    // reverse, so the session is there for as long as the store is.
    test::SandboxSession session;
    WatchListFirebaseDataSourceImpl store{hooks()};
};

TEST_F(WatchListStore, CreatesReadsReplacesAndDeletesLists)
{
    const WatchList created = runTask(store.createWatchList(named("Bank", {"VCB", "TCB"})));
    ASSERT_FALSE(created.id.isEmpty());
    EXPECT_EQ(created.stocks, (QStringList{"VCB", "TCB"}));

    const WatchList read = runTask(store.getWatchListDetail(created.id));
    EXPECT_EQ(read, created);

    const WatchList renamed =
        created.copyWith({.name = QStringLiteral("Ngân hàng"), .symbols = QStringList{"TCB"}});
    // The symbols are replaced as a whole, not merged, so TCB alone remains. The id is unchanged,
    // which is why a single list is found afterwards.
    runTask(store.updateWatchList(renamed));
    const QList<WatchList> all = runTask(store.getWatchList());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first(), renamed);

    runTask(store.deleteWatchList(created.id));
    EXPECT_TRUE(runTask(store.getWatchList()).isEmpty());

    // A list whose document is gone is written again by an update.
    runTask(store.updateWatchList(renamed));
    EXPECT_EQ(runTask(store.getWatchList()), QList<WatchList>{renamed});
}

TEST_F(WatchListStore, ListWithoutItsIdFieldStillUpdatesAndDeletesItsOwnDocument)
{
    // What a failed id write after a creation leaves behind.
    const QString path = QStringLiteral("users/") + uid() + QStringLiteral("/watch_list/lost1");
    // Written through the document client and not the store, from a list whose id was never set.
    // The document's own name, lost1, is then the only place its id can come from.
    runTask(session.documents().set(path, named("Lost", {"FPT"}).toMap()));
    // A second list shows that the update and the deletion below touch the lost document alone.
    runTask(store.createWatchList(named("Other", {})));

    const QList<WatchList> all = runTask(store.getWatchList());
    ASSERT_EQ(all.size(), 2);
    const auto lost = std::find_if(all.cbegin(), all.cend(),
                                   [](const WatchList &list) { return list.name == "Lost"; });
    ASSERT_NE(lost, all.cend());
    EXPECT_EQ(lost->id, "lost1");

    runTask(store.updateWatchList(lost->copyWith({.symbols = QStringList{"FPT", "HPG"}})));
    EXPECT_EQ(runTask(store.getWatchListDetail("lost1")).stocks, (QStringList{"FPT", "HPG"}));
    runTask(store.deleteWatchList(lost->id));
    EXPECT_EQ(runTask(store.getWatchList()).size(), 1);
}

TEST_F(WatchListStore, SavingTheQuizSuggestionTwiceKeepsOneDocument)
{
    const QuizResult result{.riskAppetite = QStringLiteral("moderate"),
                            .recommendations = {{QStringLiteral("Bank"), {}, {"VCB"}}}};
    // fromQuizResult() gives the same fixed id each time, so the second update lands on the
    // document of the first.
    runTask(store.updateWatchList(WatchList::fromQuizResult(result)));
    runTask(store.updateWatchList(WatchList::fromQuizResult(result)));
    const QList<WatchList> all = runTask(store.getWatchList());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().id, "1-&-only-1-quiz-watch-list-id");
    EXPECT_EQ(all.first().quizResult, result);
}

TEST_F(WatchListStore, RefusesToWriteAListWithoutIdOrWithoutASignedInUser)
{
    // The id names the document to write, so an update without one has no target and throws.
    EXPECT_ANY_THROW(runTask(store.updateWatchList(named("NoId", {}))));
    // Shares the documents of the session but has no user id, so the failure below comes from the
    // missing user and not from the client.
    WatchListFirebaseDataSourceImpl signedOut(
        {.documents = [this]() -> firestore::DocumentClient & { return session.documents(); },
         .userId = [] { return std::optional<QString>(); }});
    EXPECT_ANY_THROW(runTask(signedOut.getWatchList()));
    // The refused update must not have left a document behind.
    EXPECT_TRUE(runTask(store.getWatchList()).isEmpty());
}

} // namespace
} // namespace tovra::watch_list
