// The course's documents and the user's progress in the sandbox's document database.
#include "features/magazine/data/magazine_firestore_datasource.h"
#include "platform/firestore/document_client.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <nlohmann/json.hpp>

#include <QTest>

#include <gtest/gtest.h>

namespace tovra::test {
namespace {

using magazine::EducationSectionType;
using magazine::UserEducationChapter;

// This must be the id of the account that SetUp() signs in, because the tests read the user's
// document directly under it.
const QString kDemo = QStringLiteral("demo0000000000000000000001");

class EducationStoreSandbox : public ::testing::Test
{
protected:
    void SetUp() override { session.signIn(QStringLiteral("demo@tovra.vn")); }
    magazine::MagazineFirestoreDataSourceImpl source()
    {
        // The id is read through the lambda at the time of a call, not copied when the source is
        // made. It captures the fixture, which therefore has to outlive the source.
        return magazine::MagazineFirestoreDataSourceImpl(session.documents(),
                                                         [this] { return uid; });
    }

    SandboxSession session;
    // An empty value stands for nobody being signed in, whatever the session itself holds.
    std::optional<QString> uid = kDemo;
};

TEST_F(EducationStoreSandbox, TheCourseComesInPartOrderWithItsChapters)
{
    auto store = source();
    const auto parts = runTask(store.getListEducationChapters());
    // The size is asserted, not just expected, because the loop and the checks below index up to
    // parts[4].
    ASSERT_EQ(parts.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(parts[i].chapterIndex, i);
    ASSERT_EQ(parts[0].sections.size(), 3);
    EXPECT_EQ(parts[0].sections[2].type(), EducationSectionType::quiz);
    // The second chapter of the first part has to name the third, its quiz, as the next one.
    const auto chapter = runTask(store.getEducationSectionDetail(parts[0].sections[1].id));
    EXPECT_EQ(chapter.nextSectionId, parts[0].sections[2].id);
    EXPECT_FALSE(chapter.pages.isEmpty());
    // The last chapter of the last part ends the course, so it has no next id.
    const auto last = runTask(store.getEducationSectionDetail(parts[4].sections[2].id));
    EXPECT_FALSE(last.nextSectionId);
}

TEST_F(EducationStoreSandbox, ProgressIsOneWholeDocumentPerChapter)
{
    auto store = source();
    // A chapter without a stored document is not an error: it reads as position 0 and not done.
    EXPECT_EQ(runTask(store.getUserEducationSection(QStringLiteral("edu-s2-c1"))),
              (UserEducationChapter{"edu-s2-c1", 0, false}));
    const QString path =
        QStringLiteral("users/") + kDemo + QStringLiteral("/user_education_sections/edu-s2-c1");
    // A foreign field is stored first to tell replacing from merging. If the write merged, "note"
    // would still be there and the comparison with toMap() would fail.
    runTask(session.documents().set(path, nlohmann::ordered_json{{"note", "other writer"}}));
    runTask(store.setUserEducationSection(2, QStringLiteral("edu-s2-c1"), true));
    const auto stored = runTask(session.documents().get(path));
    EXPECT_EQ(stored.data, UserEducationChapter({"edu-s2-c1", 2, true}).toMap());

    const auto all = runTask(store.getListUserEducationSection());
    EXPECT_EQ(all.size(), 3); // the two seeded and this one

    // Declared before the subscription, whose callback writes into it, so that it is destroyed
    // after it.
    QList<UserEducationChapter> streamed;
    const auto listening = store.getListUserEducationSectionStream().listen(
        [&](const QList<UserEducationChapter> &records) { streamed = records; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return streamed.size() == 3; }));
}

TEST_F(EducationStoreSandbox, TheDropReasonKeepsTheRestOfTheUserDocument)
{
    auto store = source();
    // No reason given yet reads as an empty text, not as a failure.
    EXPECT_TRUE(runTask(store.getEduCancelReason()).isEmpty());
    runTask(store.updateEduCancelReason(QStringLiteral("Nội dung khó hiểu")));
    EXPECT_EQ(runTask(store.getEduCancelReason()), QStringLiteral("Nội dung khó hiểu"));
    // Unlike the progress record, the user's document is shared with other data, so the update
    // must leave fields such as the email in place.
    const auto user = runTask(session.documents().get(QStringLiteral("users/") + kDemo));
    EXPECT_EQ(user.data.value("email", std::string()), "demo@tovra.vn");
}

TEST_F(EducationStoreSandbox, NobodySignedInFailsTheUsersOperations)
{
    // The session stays signed in; only the id given to the source is missing, and that alone must
    // make reading and writing fail.
    uid.reset();
    auto store = source();
    // The failure is thrown inside the task and comes out of runTask(), where the test can catch
    // it.
    EXPECT_THROW((void)runTask(store.getUserEducationSection(QStringLiteral("edu-s1-c1"))),
                 std::exception);
    EXPECT_THROW(runTask(store.setUserEducationSection(0, QStringLiteral("edu-s1-c1"), true)),
                 std::exception);
}

} // namespace
} // namespace tovra::test
