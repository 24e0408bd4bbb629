// The course, its dialogs and the lesson's end pages speak the chosen language: English shows no
// Vietnamese letter, and the default language keeps the Vietnamese texts.
#include "features/magazine/ui/congrats/congrats_change_notifier.h"
#include "features/magazine/ui/congrats/congrats_screen.h"
#include "features/magazine/ui/education/edu_first_time_dialog.h"
#include "features/magazine/ui/education/education_change_notifier.h"
#include "features/magazine/ui/education/education_screen.h"
#include "features/magazine/ui/education_search/education_search_notifier.h"
#include "features/magazine/ui/education_search/education_search_screen.h"
#include "magazine_test_fakes.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/shown_language.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tovra::test {
namespace {

// Gives the number of lists the pages ask for. It awaits nothing, and co_return is what makes it a
// coroutine of the expected type.
QCoro::Task<int> englishNoLists()
{
    co_return 0;
}

class MagazineEnglishTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The titles and the user's name are plain English letters. A Vietnamese letter found on
        // an English page can then only come from the page's own texts, not from the data.
        magazine::EducationSection first;
        first.title = QStringLiteral("Basics");
        first.sections = {{QStringLiteral("a1"), QStringLiteral("What is investing?"), {}, 2, 0}};
        magazine::EducationSection second;
        second.chapterIndex = 1;
        second.title = QStringLiteral("Shares");
        second.sections = {{QStringLiteral("b1"), QStringLiteral("Shares"), {}, 2, 0}};
        store.parts = {first, second};
        user.fullName = QStringLiteral("Lan Tran");
        // The size is static state outside the fixture, so it is set for each test before a page
        // is built.
        SizeConfig::init(QSizeF(375, 812));
    }

    std::unique_ptr<QWidget> course()
    {
        // The lambda below captures this copy by value, so the notifier's user does not depend on
        // the fixture's member.
        const account::UserInfoV2 shown = user;
        auto notifier = std::make_unique<magazine::EducationChangeNotifier>(
            magazine::EducationChangeNotifier::Deps{
                std::make_unique<FakeEducationRepository>(store), navigator, navigation,
                [shown] { return std::optional(shown); }, &englishNoLists, [] { return 390.0; }});
        auto screen =
            std::make_unique<magazine::EducationScreen>(std::move(notifier), navigator, navigation);
        screen->resize(390, 844);
        screen->show();
        // The parts arrive after the screen is shown, and without the wait their texts could be
        // missing from the check. EXPECT is used because ASSERT returns without a value and cannot
        // stand in a function that returns a widget.
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->sections().size() == 2; }));
        return screen;
    }
    std::unique_ptr<QWidget> search()
    {
        auto screen = std::make_unique<magazine::EducationSearchScreen>(
            std::make_unique<magazine::EducationSearchNotifier>(
                magazine::EducationSearchNotifier::Deps{
                    std::make_unique<FakeEducationRepository>(store), navigator, navigation,
                    &englishNoLists}),
            navigation);
        // Runs the event loop once, so that work queued while the page was built can go on before
        // it is handed over.
        QTest::qWait(0);
        return screen;
    }
    // The index and the last flag go both to the screen and to its notifier, which receive them
    // separately, so one pair of arguments keeps the two in agreement.
    std::unique_ptr<QWidget> congrats(int index, bool last)
    {
        const account::UserInfoV2 shown = user;
        return std::make_unique<magazine::CongratsScreen>(
            magazine::CongratsParams{.index = index, .isLast = last},
            std::make_unique<magazine::CongratsChangeNotifier>(
                index, false, last, [shown] { return std::optional(shown); }),
            navigation);
    }

    // The page makers below draw on these members, so every page that shows the course gets it
    // from the same store.
    EducationStore store;
    RecordingEducationNavigator navigator;
    RecordingNavigation navigation;
    account::UserInfoV2 user;
};

TEST_F(MagazineEnglishTexts, TheCourseAndTheLessonsEndSpeakTheChosenLanguage)
{
    // Each entry holds a function that builds a page rather than a finished widget, so a page can
    // be made after its language is chosen. The lambdas capture by reference, which is enough
    // because the fixture lives through the whole call. The name in front says which page an entry
    // stands for.
    expectBothLanguages({
        {"course", [&] { return course(); }},
        {"search", [&] { return search(); }},
        {"first visit", [] { return std::make_unique<magazine::EducationFirstTimeUser>([] {}); }},
        {"lesson done, next part locked", [&] { return congrats(1, false); }},
        {"every lesson done", [&] { return congrats(5, true); }},
        {"drop survey",
         [&] {
             return std::make_unique<magazine::EducationSurveyScreen>(
                 std::make_unique<magazine::EducationSurveyChangeNotifier>(
                     magazine::EducationSurveyChangeNotifier::Deps{
                         std::make_unique<FakeEducationRepository>(store), navigation}),
                 navigation);
         }},
    });
}

} // namespace
} // namespace tovra::test
