// The market's mixed news list read from the sandbox's document database.
#include "features/magazine/data/magazine_firestore_datasource.h"
#include "platform/firestore/document_client.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <gtest/gtest.h>

#include <memory>

namespace tovra::test {
namespace {

TEST(NewsStoreSandbox, TheMixedListSendsEveryQueryAtOnceAndOutlivesItsClient)
{
    SandboxSession session;
    session.signIn(QStringLiteral("demo@tovra.vn"));
    int tokenAsks = 0;
    auto token = session.idToken();
    auto client = std::make_unique<firestore::DocumentClient>(
        session.documentEndpoints(), [&tokenAsks, token](bool forceRefresh) {
            ++tokenAsks;
            return token(forceRefresh);
        });
    auto source = std::make_unique<magazine::MagazineFirestoreDataSourceImpl>(*client);
    auto mixed = source->getMultiArticleDocumentSnapshot(8);
    // One query per source besides "all", each asking for the token as it is sent.
    const int sources = int(magazine::kNewsCategoryNames.size()) - 1;
    EXPECT_EQ(tokenAsks, sources) << "a query waited for the one before it";
    if (tokenAsks == sources) {
        // The screen and the application may close before the answers come.
        source.reset();
        client.reset();
    }
    const auto documents = runTask(std::move(mixed));
    EXPECT_FALSE(documents.isEmpty());
}

} // namespace
} // namespace tovra::test
