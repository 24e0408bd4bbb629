// The course screen's rules: totals and the bar, part and chapter locks, where the course
// button leads.
#include "features/magazine/ui/education/education_change_notifier.h"
#include "magazine_test_fakes.h"
#include "support/recording_navigation.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::test {
namespace {

using magazine::EducationChangeNotifier;
using magazine::EducationChapterInSection;
using magazine::EducationSection;
using magazine::UserEducationChapter;

// Checks how course progress turns into totals, a bar width, locks and the next chapter to open.
// Tests fill a store with parts and done records, and make() then builds a notifier over it and
// waits for loading to finish, so records have to be in place first. The user is different: it is
// read through a callback, and changes made after loading show up in the lock answers. Where a
// call leads is read from the navigator's list of recorded calls.
EducationSection part(qint64 index, std::initializer_list<const char *> ids)
{
    EducationSection section;
    section.title = QStringLiteral(" Phần thử ");
    section.chapterIndex = index;
    for (const char *id : ids)
        section.sections.append(
            EducationChapterInSection{QString::fromLatin1(id), QStringLiteral("Bài"), {}, 2, 0});
    return section;
}

// The count is a parameter so that it is copied into the coroutine's frame. A lambda that was
// itself a coroutine would keep its captures in the lambda object, which may be gone when the
// coroutine resumes.
QCoro::Task<int> countOf(int lists)
{
    co_return lists;
}

// Ten chapters in all, 4 + 2 + 2 + 1 + 1, in parts indexed from 0.
QList<EducationSection> fiveParts()
{
    return {part(0, {"a1", "a2", "a3", "a4"}), part(1, {"b1", "b2"}), part(2, {"c1", "c2"}),
            part(3, {"d1"}), part(4, {"e1"})};
}

class EducationCourse : public ::testing::Test
{
protected:
    std::unique_ptr<EducationChangeNotifier> make()
    {
        auto notifier = std::make_unique<EducationChangeNotifier>(EducationChangeNotifier::Deps{
            std::make_unique<FakeEducationRepository>(store), navigator, navigation,
            [this] { return user; }, [this] { return countOf(watchLists); }, [] { return 375.0; }});
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !notifier->isLoading(); }));
        // Runs events still queued when the loading flag drops, so that tests start from a settled
        // notifier.
        QCoreApplication::processEvents();
        return notifier;
    }
    // Marks chapters as done under their ids. Call it before make(); a notifier built earlier is
    // not expected to notice.
    void done(std::initializer_list<const char *> ids)
    {
        for (const char *id : ids)
            store.progress.insert(QString::fromLatin1(id),
                                  UserEducationChapter{QString::fromLatin1(id), 0, true});
    }

    EducationStore store;
    RecordingEducationNavigator navigator;
    RecordingNavigation navigation;
    std::optional<account::UserInfoV2> user = account::UserInfoV2{};
    int watchLists = 0;
};

TEST_F(EducationCourse, TotalsAndBarWidthCountEveryDoneRecord)
{
    store.parts = fiveParts();
    done({"a1", "a2"});
    auto course = make();
    EXPECT_EQ(course->totalChapter(), 10);
    EXPECT_EQ(course->totalDone(), 2);
    EXPECT_FALSE(course->isCompleted());
    // The track is 375 − 116 wide.
    ASSERT_TRUE(course->percentage());
    // 2 of 10 chapters over a track of 259 gives 51.8.
    EXPECT_DOUBLE_EQ(*course->percentage(), 2 * (375.0 - 116.0) / 10);

    // Records of chapters no longer in the course count too: 12 / 10.
    store.progress.clear();
    for (int i = 0; i < 12; ++i)
        store.progress.insert(QString::number(i),
                              UserEducationChapter{QString::number(i), 0, true});
    auto stray = make();
    EXPECT_EQ(stray->totalDone(), 12);
    EXPECT_EQ(stray->totalChapter(), 10);
    // Having 12 done records against 10 chapters is not completion, so reaching or passing the
    // total is not enough.
    EXPECT_FALSE(stray->isCompleted());
}

TEST_F(EducationCourse, AnEmptyCourseCountsAsComplete)
{
    auto course = make();
    EXPECT_EQ(course->totalChapter(), 0);
    EXPECT_TRUE(course->isCompleted());
    EXPECT_FALSE(course->percentage()); // the whole track
    // With no chapter to go to, the button does nothing and no call is recorded.
    course->startLearn();
    EXPECT_TRUE(navigator.calls.isEmpty());
}

TEST_F(EducationCourse, ChaptersOpenOneAfterAnother)
{
    store.parts = fiveParts();
    done({"a1", "a2"});
    auto course = make();
    // a1 and a2 are done, so a3 at index 2 is open, while a4 at index 3 waits for a3.
    EXPECT_TRUE(course->isChapterOpen(0, 2));
    EXPECT_FALSE(course->isChapterOpen(0, 3));
    // Asked from the locked a4, it leads to a3, the chapter that has to be finished first.
    course->openPreviousChapter(0, 3);
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("detail a3 2 false"));
    course->openChapter(0, 1);
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("detail a2 1 false"));
}

TEST_F(EducationCourse, PartsWaitForTheStepsOfTheUser)
{
    store.parts = fiveParts();
    user->ekycStatus = account::EkycStatus::incomplete;
    auto course = make();
    EXPECT_TRUE(course->isSectionOpen(0));
    EXPECT_FALSE(course->isSectionOpen(1));
    EXPECT_EQ(course->getLockTitle(1), QStringLiteral("Xác thực tài khoản"));
    // Unlocking leads to the step that holds the part back, here verification.
    course->toUnlockSection(1);
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("ekyc"));

    // Verified: the second part opens before the first is done; the third waits for both the
    // second part and a watch list.
    user->ekycStatus = account::EkycStatus::complete;
    EXPECT_TRUE(course->isSectionOpen(1));
    EXPECT_FALSE(course->isSectionOpen(2));
    EXPECT_EQ(course->getLockDescription(2), QStringLiteral("Tạo Danh sách theo dõi"));
    // The fifth part never waits for a step.
    EXPECT_TRUE(course->getLockDescription(4).isEmpty());
}

TEST_F(EducationCourse, TheDepositTestIsTheStepAgainstItselfShifted)
{
    struct Case
    {
        qint64 step;
        bool waits;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, true},  {3, true},
                          {4, true}, {6, true}, {5, false}, {7, false}};
    store.parts = fiveParts();
    // Everything ahead of the part at index 3 is done, the user is verified and has a watch list,
    // so the deposit is the one thing left that can lock it.
    done({"a1", "a2", "a3", "a4", "b1", "b2", "c1", "c2"});
    user->ekycStatus = account::EkycStatus::complete;
    watchLists = 1;
    auto course = make();
    for (const Case &c : cases) {
        // The same notifier serves all the cases, because the step is read again on every
        // question. Steps 5 and 7 stop waiting, as both contain the bits worth 1 and 4; 6 has no 1
        // and 3 has no 4.
        user->userStep = c.step;
        EXPECT_EQ(!course->getLockTitle(3).isEmpty(), c.waits) << "user_step " << c.step;
        EXPECT_EQ(course->isSectionOpen(3), !c.waits) << "user_step " << c.step;
        if (c.waits) {
            EXPECT_EQ(course->getLockDescription(3),
                      QStringLiteral("Thực hiện Nạp tiền vào Tovra"));
        }
    }
}

TEST_F(EducationCourse, ADonePartIsOpenWhateverItWaitsFor)
{
    store.parts = fiveParts();
    // The first part is untouched and the user unverified, either of which could hold this part
    // back, but its own chapters are done and that wins.
    done({"b1", "b2"});
    user->ekycStatus = account::EkycStatus::incomplete;
    auto course = make();
    EXPECT_TRUE(course->isSectionOpen(1));
}

TEST_F(EducationCourse, TheCourseButtonGoesOnWhereTheUserLeft)
{
    store.parts = fiveParts();
    auto fresh = make();
    fresh->startLearn();
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("detail a1 0 false"));

    done({"a1", "a2", "a3", "a4", "b1"});
    watchLists = 2;
    // A new notifier is needed to load the records just added. All of the first part and b1 are
    // done, so the first chapter left is b2.
    auto going = make();
    going->startLearn();
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("detail b2 0 true"));
}

TEST_F(EducationCourse, LabelsAndTheGreetingName)
{
    store.parts = fiveParts();
    user->fullName = QStringLiteral("Nguyễn Văn Demo");
    auto course = make();
    // Both numbers count from 1: b2 is in the part at index 1 and is second there. The part's own
    // title plays no role.
    EXPECT_EQ(course->chapterLabels().value(QStringLiteral("b2")),
              QStringLiteral("Phần 2 - Chương 2"));
    // The greeting takes the last word of the full name.
    EXPECT_EQ(course->name(), QStringLiteral("Demo"));
}

} // namespace
} // namespace tovra::test
