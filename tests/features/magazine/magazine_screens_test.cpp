// What the user sees: the course's welcome card and a locked part, a quiz of one question, the
// magazine's two tabs.
#include "core/debug_log.h"
#include "core/i18n.h"
#include "features/magazine/ui/congrats/congrats_change_notifier.h"
#include "features/magazine/ui/congrats/congrats_screen.h"
#include "features/magazine/ui/congrats/edu_completion_animation.h"
#include "features/magazine/ui/education/edu_section.h"
#include "features/magazine/ui/education/education_change_notifier.h"
#include "features/magazine/ui/education/education_screen.h"
#include "features/magazine/ui/education_detail/education_quiz_change_notifier.h"
#include "features/magazine/ui/education_detail/education_quiz_view.h"
#include "features/magazine/ui/education_detail/quiz_question_page.h"
#include "features/magazine/ui/magazine_tab_bar/magazine_tab_bar.h"
#include "magazine_test_fakes.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/screenshot_folder.h"
#include "widgets/animation/paced_animation.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/page_view.h"

#include <QLabel>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace tovra::test {
namespace {

/// The analytics events sent while it lives.
class SentEvents
{
public:
    SentEvents()
    {
        // The sink is shared by the whole program, so the one before it is kept for the
        // destructor. The lambda holds this object's address, so the object must stay where it is
        // until then. While it lives, lines are not passed on to the earlier sink.
        m_previous = setLogSink([this](const QString &line) {
            static const QString prefix = QStringLiteral("ANALYTICS_FIREBASE_EVENT: ");
            if (line.startsWith(prefix))
                events << line.mid(prefix.size()).section(QLatin1Char(' '), 0, 0);
        });
    }
    // Without this the program would go on calling a lambda that points at a destroyed object.
    // Nested instances have to end in reverse order, as scopes do, for the right sink to return.
    ~SentEvents() { setLogSink(m_previous); }
    QStringList events;

private:
    LogSink m_previous;
};

magazine::AnswerType answerLookOf(const magazine::EducationQuizView &view, int page, int option)
{
    // The option keeps its look as a plain value, which is turned back into the enum for
    // comparing. The indices are not checked here, so the caller must name an existing page and
    // option.
    return magazine::AnswerType(view.page(page)->options()[option]->look());
}

QCoro::Task<int> noLists()
{
    co_return 0;
}

TEST(MagazineScreens, TheCourseGreetsAndShowsWhatAPartWaitsFor)
{
    EducationStore store;
    magazine::EducationSection first;
    first.sections = {{QStringLiteral("a1"), QStringLiteral("Đầu tư là gì?"), {}, 2, 0}};
    magazine::EducationSection second;
    second.chapterIndex = 1;
    second.sections = {{QStringLiteral("b1"), QStringLiteral("Cổ phiếu"), {}, 2, 0}};
    // No progress is stored, so a1 is not done and the second part has to wait for it.
    store.parts = {first, second};
    RecordingEducationNavigator navigator;
    RecordingNavigation navigation;
    account::UserInfoV2 user;
    user.fullName = QStringLiteral("Trần Thị Lan");
    auto notifier =
        std::make_unique<magazine::EducationChangeNotifier>(magazine::EducationChangeNotifier::Deps{
            std::make_unique<FakeEducationRepository>(store), navigator, navigation,
            [user] { return std::optional(user); }, &noLists, [] { return 390.0; }});
    magazine::EducationScreen screen(std::move(notifier), navigator, navigation);
    screen.resize(390, 844);
    screen.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.sections().size() == 2; }));
    // Only the given name is looked for, so the rest of the greeting may change without failing
    // this test.
    EXPECT_TRUE(screen.findChild<QLabel *>(QStringLiteral("greeting"))->text().contains("Lan"));
    const auto *button = screen.findChild<RoundedTovraButton *>(QStringLiteral("welcomeButton"));
    EXPECT_EQ(button->args().title, QStringLiteral("Bắt đầu học"));
    // The second part is locked for two reasons at once, the unfinished lesson and the unverified
    // account, and its text has to name both.
    const auto *lock = screen.sections()[1]->findChild<QLabel *>(QStringLiteral("lockText"));
    // The search by name gives null when the label is missing, so the test must stop here before
    // the pointer is used.
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->text(), QStringLiteral("Bạn cần hoàn thành bài học trước và <b>Xác thực tài "
                                           "khoản</b> để xem nội dung bài này."));
    const auto *unlock =
        screen.sections()[1]->findChild<RoundedTovraButton *>(QStringLiteral("unlockButton"));
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->args().title, QStringLiteral("Xác thực tài khoản"));
}

TEST(MagazineScreens, AQuizOfOneQuestion)
{
    EducationStore store;
    RecordingEducationNavigator navigator;
    magazine::EducationChapter quiz;
    quiz.id = QStringLiteral("q");
    quiz.title = QStringLiteral("Quiz");
    // The third option repeats the correct text without being bold. This shows that options are
    // judged by their text, not by their place or their markup.
    quiz.pages = {
        {QStringLiteral("p1"),
         {},
         QStringLiteral("<p>Chọn một</p><ul><li>A</li><li><b>B</b></li><li>B</li></ul>")}};
    magazine::EducationQuizView view(std::make_unique<magazine::EducationQuizChangeNotifier>(
        magazine::EducationQuizChangeNotifier::Deps{
            quiz, 0, false, {}, std::make_unique<FakeEducationRepository>(store), navigator}));
    view.resize(390, 844);
    view.show();
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("quizCounter"))->text(),
              i18n(QStringLiteral("question")) + QStringLiteral(" 1/1"));
    // The only question is both the first and the last: there is nothing to go back to, and the
    // next button already offers to finish.
    EXPECT_FALSE(view.backButton()->isVisible());
    EXPECT_EQ(view.nextButton()->args().title, i18n(QStringLiteral("finish question")));

    const auto options = view.page(0)->options();
    ASSERT_EQ(options.size(), 3);
    options[0]->tap();
    options[1]->tap(); // a second answer changes nothing
    using magazine::AnswerType;
    // The tapped "A" is wrong and stays marked as the choice. Had the second tap counted, the
    // choice would be "B" and this option would look plain.
    EXPECT_EQ(AnswerType(options[0]->look()), AnswerType::isSelected);
    // Both options with the correct text show as correct.
    EXPECT_EQ(AnswerType(options[1]->look()), AnswerType::isCorrect);
    EXPECT_EQ(AnswerType(options[2]->look()), AnswerType::isCorrect);
}

TEST(MagazineScreens, TheNextQuestionSlidesInOverThreeHundredLinearMilliseconds)
{
    EducationStore store;
    RecordingEducationNavigator navigator;
    magazine::EducationChapter quiz;
    quiz.id = QStringLiteral("q");
    quiz.title = QStringLiteral("Quiz");
    const QString content = QStringLiteral("<p>Cổ phiếu là gì?</p><ul><li>Một khoản vay</li>"
                                           "<li><b>Phần sở hữu một công ty</b></li></ul>");
    quiz.pages = {{QStringLiteral("p1"), {}, content}, {QStringLiteral("p2"), {}, content}};
    magazine::EducationQuizView view(std::make_unique<magazine::EducationQuizChangeNotifier>(
        magazine::EducationQuizChangeNotifier::Deps{
            quiz, 0, false, {}, std::make_unique<FakeEducationRepository>(store), navigator}));
    view.resize(540, 1080);
    view.show();
    // The mouse events and the slide below need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    PageView &pages = *view.pageView();

    // A swipe does not move the questions: only the buttons do.
    const QPoint middle = pages.rect().center();
    QTest::mousePress(&pages, Qt::LeftButton, {}, middle);
    QTest::mouseMove(&pages, middle - QPoint(300, 0));
    QTest::mouseRelease(&pages, Qt::LeftButton, {}, middle - QPoint(300, 0));
    EXPECT_EQ(pages.position(), 0);

    // The first option is a wrong answer, chosen on purpose: its isSelected look is checked again
    // after going forward and back.
    view.page(0)->options()[0]->tap();
    QTest::mouseClick(view.nextButton(), Qt::LeftButton);
    // The counter changes with the click, while the slide is still running.
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("quizCounter"))->text(),
              i18n(QStringLiteral("question")) + QStringLiteral(" 2/2"));
    PacedAnimation &move = *pages.animation();
    ASSERT_TRUE(move.isRunning());
    EXPECT_EQ(move.duration(), magazine::EducationQuizChangeNotifier::kQuestionMoveMs);
    // The constant is compared above and the number here, so changing the constant alone does not
    // go unnoticed.
    EXPECT_EQ(move.duration(), 300);
    EXPECT_EQ(pages.animationCurve().type(), QEasingCurve::Linear);
    // The position runs from 0 to 1 between the two pages. At a linear 300 ms the accepted range
    // lasts from about 30 to 270 ms, wide enough for the repeated check to land in it. Both pages
    // are visible only while the slide is under way, so the checks and the picture must follow at
    // once.
    QTRY_VERIFY(pages.position() > 0.1 && pages.position() < 0.9);
    EXPECT_TRUE(view.page(0)->isVisible() && view.page(1)->isVisible()) << "both slide";
    view.grab().save(screenshotFolder() + QStringLiteral("/quiz_question_slide.png"));
    QTRY_VERIFY(!move.isRunning());
    // The slide has to end exactly on the page, not merely near it.
    EXPECT_DOUBLE_EQ(pages.position(), 1);
    EXPECT_EQ(view.notifier().currentPage(), 1);

    QTest::mouseClick(view.backButton(), Qt::LeftButton);
    // Going back is animated as well, so the position is read only after the animation has
    // stopped.
    QTRY_VERIFY(!move.isRunning());
    EXPECT_DOUBLE_EQ(pages.position(), 0);
    EXPECT_EQ(view.notifier().currentPage(), 0);
    EXPECT_EQ(answerLookOf(view, 0, 0), magazine::AnswerType::isSelected) << "answers stay";
}

TEST(MagazineScreens, BothCongratulationsPlayTheirAnimationOnceToItsEnd)
{
    SizeConfig::init(QSizeF(540, 1080));
    RecordingNavigation navigation;
    const struct
    {
        bool last;
        int durationMs;
        int confetti;
        const char *picture;
    } cases[] = {
        {false, 1500, 4, "/congrats_lesson.png"},
        {true, 2000, 6, "/congrats_all_lessons.png"},
    };
    for (const auto &c : cases) {
        const int index = c.last ? 4 : 0;
        magazine::CongratsScreen screen(magazine::CongratsParams{index, true, c.last, {}},
                                        std::make_unique<magazine::CongratsChangeNotifier>(
                                            index, true, c.last, [] { return std::nullopt; }),
                                        navigation);
        screen.resize(540, 1080);
        // The animation belongs to the screen, which is made anew in each turn of the loop, so
        // this reference is valid only within the turn.
        magazine::EduCompletionAnimation &animation = *screen.animation();
        EXPECT_EQ(animation.animation()->state(), QAbstractAnimation::Stopped)
            << "waits to be seen";
        screen.show();
        QVariantAnimation &run = *animation.animation();
        ASSERT_EQ(run.state(), QAbstractAnimation::Running);
        EXPECT_EQ(run.duration(), c.durationMs);
        EXPECT_EQ(run.loopCount(), 1) << "finite";
        EXPECT_EQ(animation.confettiCount(), c.confetti);
        // The time is set by hand instead of waited for: 750 of 1500 ms, or 1000 of 2000 ms. Only
        // a value strictly between the ends is required, so the easing is left open.
        run.setCurrentTime(c.durationMs / 2);
        EXPECT_GT(animation.progress(), 0);
        EXPECT_LT(animation.progress(), 1);
        // Reaching the full duration of the single loop also stops the animation, which the state
        // check relies on.
        run.setCurrentTime(c.durationMs);
        EXPECT_EQ(animation.progress(), 1);
        EXPECT_EQ(run.state(), QAbstractAnimation::Stopped);
        // Showing the screen is what starts the animation, so hiding and showing it again tests
        // that a finished one does not start a second time.
        screen.hide();
        screen.show();
        EXPECT_EQ(run.state(), QAbstractAnimation::Stopped) << "played once";
        screen.grab().save(screenshotFolder() + QString::fromLatin1(c.picture));
    }
}

TEST(MagazineScreens, TheEducationTabSendsItsEventAndTheBlogIsMadeAnew)
{
    // Created before the view, so that an event sent while the view is being built would be
    // recorded too.
    SentEvents sent;
    int blogsMade = 0;
    magazine::MagazineTabBarView view(
        magazine::MagazineTabBarType::edu, [] { return new QWidget; },
        [&blogsMade] {
            // Counts how often the view asks for the blog page, which tells a newly made page from
            // a kept one.
            ++blogsMade;
            return new QWidget;
        });
    EXPECT_EQ(view.currentPage(), 0);
    EXPECT_EQ(view.bottomBar()->selectedIndex(), 0);
    view.bottomBar()->tapItem(1);
    EXPECT_EQ(view.currentPage(), 1);
    // Neither opening the view on the education tab nor switching to the blog sends an event.
    EXPECT_TRUE(sent.events.isEmpty());
    view.bottomBar()->tapItem(0);
    // The education tab is already open at this second tap, yet the event is sent again: the tap
    // counts, not the change of page. That is why two events are expected.
    view.bottomBar()->tapItem(0);
    EXPECT_EQ(view.currentPage(), 0);
    EXPECT_EQ(sent.events, QStringList({"open_blog_page", "open_blog_page"}));
    view.bottomBar()->tapItem(1);
    // The blog was opened twice, with the education tab in between, and was built each time
    // instead of being kept.
    EXPECT_EQ(blogsMade, 2);
}

} // namespace
} // namespace tovra::test
