// The course search: titles with or without accents, and its own lock rule over the whole course.
#include "features/magazine/ui/education_search/education_search_notifier.h"
#include "magazine_test_fakes.h"
#include "support/recording_navigation.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tovra::test {
namespace {

using magazine::educationTitleMatches;

TEST(EducationSearch, TitlesMatchWithOrWithoutAccents)
{
    struct Case
    {
        const char *title;
        const char *query;
        bool found;
    };
    // An unaccented query is compared with the unaccented title, so "dau tu" finds "Đầu tư". An
    // accented query must match the accents: "dầu" fails because "d" is not "đ", although both
    // lose their accents to "dau". Case and outer spaces do not count, and a blank query matches.
    const Case cases[] = {
        {"Đầu tư", "dau tu", true},
        {"Đầu tư", "ĐẦU", true},
        {"Đầu tư", "đầu", true},
        {"Đầu tư", "dầu", false},
        {"Đầu tư", "   ", true},
        {"Đầu tư", "", true},
        {"Quiz", "quiz", true},
        {"Lãi suất kép", " KÉP ", true},
        {"Lãi suất kép", "lai suat", true},
        {"Cổ phiếu", "trái", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(educationTitleMatches(QString::fromUtf8(c.title), QString::fromUtf8(c.query)),
                  c.found)
            << c.title << " / '" << c.query << "'";
}

TEST(EducationSearch, AChapterOpensWhenTheOneBeforeItInTheWholeCourseIsDone)
{
    EducationStore store;
    magazine::EducationSection first;
    first.sections = {{QStringLiteral("a1"), QStringLiteral("Đầu tư là gì"), {}, 1, 0},
                      {QStringLiteral("a2"), QStringLiteral("Quiz"), {}, 3, 0}};
    magazine::EducationSection second;
    second.chapterIndex = 1;
    second.sections = {{QStringLiteral("b1"), QStringLiteral("Cổ phiếu"), {}, 1, 0}};
    store.parts = {first, second};
    // Only a1 is done, so a2 is open and b1, which follows a2 across the border of the parts, is
    // not.
    store.progress.insert(QStringLiteral("a1"), {QStringLiteral("a1"), 0, true});
    RecordingEducationNavigator navigator;
    RecordingNavigation navigation;
    magazine::EducationSearchNotifier search(
        {std::make_unique<FakeEducationRepository>(store), navigator, navigation, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return search.allChapters().size() == 3; }));
    EXPECT_EQ(navigation.openLoadings(), 0);
    // The first chapter has none before it and is open from the start.
    EXPECT_TRUE(search.isUserDonePreviousChapter(QStringLiteral("a1")));
    EXPECT_TRUE(search.isUserDonePreviousChapter(QStringLiteral("a2")));
    // The quiz ending the first part is not done: the second part's first chapter waits.
    EXPECT_FALSE(search.isUserDonePreviousChapter(QStringLiteral("b1")));
    // An id that is not in the course counts as locked.
    EXPECT_FALSE(search.isUserDonePreviousChapter(QStringLiteral("zz")));

    search.search(QStringLiteral("co phieu"));
    ASSERT_EQ(search.results().size(), 1);
    // The 0 is a place in the results, where b1 stands alone, but the chapter before it is looked
    // up in the whole course. That gives a2, which the query did not find.
    search.openPreviousOf(0);
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("detail a2 -1 false"));
    search.search(QStringLiteral("quiz"));
    ASSERT_EQ(search.results().size(), 1);
    // Labels cover the whole course, not the results: b1 has one while the query is "quiz". Both
    // numbers count from one, so chapterIndex 1 reads as part 2.
    EXPECT_EQ(search.chapterLabels().value(QStringLiteral("b1")),
              QStringLiteral("Phần 2 - Chương 1"));
}

} // namespace
} // namespace tovra::test
