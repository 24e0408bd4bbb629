// The magazine against the sandbox: the course opens with the user's progress, a lesson is read
// with its narration, a quiz is answered, the progress lands in the document database; then the
// blog home and a post.
#include "e2e_pages.h"
#include "features/magazine/blog_pages.h"
#include "features/magazine/magazine_hooks.h"
#include "features/magazine/ui/blogs/blog_widgets.h"
#include "features/magazine/ui/blogs/blogs_screen.h"
#include "features/magazine/ui/congrats/congrats_screen.h"
#include "features/magazine/ui/education/edu_section.h"
#include "features/magazine/ui/education/education_change_notifier.h"
#include "features/magazine/ui/education/education_chapter_row.h"
#include "features/magazine/ui/education/education_screen.h"
#include "features/magazine/ui/education_detail/education_article_change_notifier.h"
#include "features/magazine/ui/education_detail/education_article_view.h"
#include "features/magazine/ui/education_detail/education_detail_screen.h"
#include "features/magazine/ui/education_detail/education_quiz_change_notifier.h"
#include "features/magazine/ui/education_detail/education_quiz_view.h"
#include "features/magazine/ui/education_detail/quiz_question_page.h"
#include "features/magazine/ui/magazine_tab_bar/magazine_tab_bar.h"
#include "platform/audio/audio_player.h"
#include "platform/firestore/document_client.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/tap_area.h"
#include "widgets/navigation/route_names.h"

namespace tovra::test {
namespace {

const QString kDemoUid = QStringLiteral("demo0000000000000000000001");

/// Records what the lesson asks of its player; the test sends the position reports.
class ScriptedPlayer final : public AudioPlayer
{
public:
    // Shared between the player and the test: the lesson gets the player itself as a unique_ptr,
    // so the test can reach its calls and its listener only through this log.
    struct Log
    {
        QStringList calls;
        PositionListener listener;
    };
    explicit ScriptedPlayer(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    // Loads nothing and gives 14'000 for any address, so the 6'000 the test reports later lies
    // inside that range.
    QCoro::Task<qint64> setUrl(QString url) override
    {
        m_log->calls << QStringLiteral("url ") + url;
        co_return 14'000;
    }
    QCoro::Task<> setVolume(double) override { co_return; }
    QCoro::Task<> setSpeed(double) override { co_return; }
    QCoro::Task<> setLooping(bool) override { co_return; }
    QCoro::Task<> play() override
    {
        m_log->calls << QStringLiteral("play");
        co_return;
    }
    QCoro::Task<> pause() override
    {
        m_log->calls << QStringLiteral("pause");
        co_return;
    }
    QCoro::Task<> seek(qint64) override { co_return; }
    QCoro::Task<> stop() override { co_return; }
    // The test takes a filled listener as the sign that the lesson has connected its player, and
    // then calls it to play the part of a moving narration.
    void setPositionListener(PositionListener listener) override
    {
        m_log->listener = std::move(listener);
    }

private:
    std::shared_ptr<Log> m_log;
};

class MagazineE2E : public PagesE2E
{
protected:
    // The base set-up goes first because the blog address is read from its server, and both
    // variables are in place before a test launches the app.
    void SetUp() override
    {
        PagesE2E::SetUp();
        qputenv("TOVRA_BLOG_URL", m_server.baseUrl().toUtf8());
        qputenv("TOVRA_BLOG_API_KEY", "6a1d0c52-7b9e-4f3a-8c21-5e4b3d2a1f90");
    }
    // Environment variables outlive the fixture, so they are removed here to keep this server's
    // address from reaching later tests in the same process.
    void TearDown() override
    {
        PagesE2E::TearDown();
        qunsetenv("TOVRA_BLOG_URL");
        qunsetenv("TOVRA_BLOG_API_KEY");
    }

    /// Lessons narrate through the scripted player.
    void useScriptedPlayer()
    {
        // Starts from the hooks already installed and swaps the player factory alone, so the
        // others keep working. It has to run before a lesson asks for its player.
        magazine::MagazineHooks hooks = magazine::magazineHooks();
        std::shared_ptr<ScriptedPlayer::Log> log = m_player;
        // Captures its own shared_ptr and not the fixture, since the installed hook can outlive
        // the test that set it.
        hooks.createAudioPlayer = [log] { return std::make_unique<ScriptedPlayer>(log); };
        magazine::configureMagazine(std::move(hooks));
    }

    // Polls until the top page, or the first T found inside it, is visible. A timeout is recorded
    // with EXPECT, because ASSERT needs a function returning void; callers therefore check the
    // pointer themselves before using it.
    template<class T> T *shown() const
    {
        T *found = nullptr;
        EXPECT_TRUE(pagesWaitFor([&] {
            QWidget *page = topPage();
            // Looked up afresh on each poll, so a widget replaced between two polls is not used
            // through an old pointer.
            found =
                page ? (qobject_cast<T *>(page) ? qobject_cast<T *>(page) : page->findChild<T *>())
                     : nullptr;
            return found && found->isVisible();
        })) << "not shown: "
            << T::staticMetaObject.className();
        return found;
    }

    void picture(const char *name) const
    {
        settleForPicture(400);
        m_app->grab().save(screenshotFolder() + QLatin1Char('/') + QLatin1String(name) +
                           QStringLiteral(".png"));
    }

    // Gives a null JSON value when the document does not exist, so is_object() on the result tells
    // whether the progress was stored. For the quiz the path ends in
    // /user_education_sections/edu-s1-quiz.
    nlohmann::ordered_json progressOf(const QString &chapterId) const
    {
        const QString path = QStringLiteral("users/") + kDemoUid +
                             QStringLiteral("/user_education_sections/") + chapterId;
        const firestore::DocumentSnapshot document =
            runTask(platformClients().documents->get(path));
        return document.exists ? document.data : nlohmann::ordered_json();
    }

    std::shared_ptr<ScriptedPlayer::Log> m_player = std::make_shared<ScriptedPlayer::Log>();
};

TEST_F(MagazineE2E, ReadALessonAnswerItsQuizAndSeeTheProgressStored)
{
    launch(QStringLiteral("demo@tovra.vn"));
    useScriptedPlayer();
    open(QLatin1String(routes::kEducation));
    auto *course = shown<magazine::EducationScreen>();
    ASSERT_NE(course, nullptr);
    // The starting count matters for the end of the test: the chapter read next is already among
    // the 2 done, so only the quiz can raise the total to 3.
    ASSERT_TRUE(pagesWaitFor(
        [&] { return course->sections().size() == 5 && course->notifier().totalDone() == 2; }));
    picture("magazine_course");

    // The second chapter of the first part, done already, read again.
    auto *row = course->sections()[0]->findChild<magazine::EducationChapterRow *>(
        QStringLiteral("chapterRow1"));
    ASSERT_NE(row, nullptr);
    row->tap();
    auto *article = shown<magazine::EducationArticleView>();
    ASSERT_NE(article, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return bool(m_player->listener); }));
    // The narration's address comes from the storage.
    ASSERT_FALSE(m_player->calls.isEmpty());
    // Only the server at the start and the file name are checked, which leaves the path between
    // them free.
    EXPECT_TRUE(m_player->calls.first().startsWith(QStringLiteral("url ") + m_server.baseUrl()));
    EXPECT_TRUE(m_player->calls.first().contains(QStringLiteral("edu-s1-c2.mp3")))
        << m_player->calls.first().toStdString();
    article->playButton()->tap();
    EXPECT_TRUE(m_player->calls.contains(QStringLiteral("play")));
    // Calls the lesson's listener directly, and the next line reads the position without waiting,
    // so the notifier has to take the report at once.
    m_player->listener(6'000);
    EXPECT_EQ(article->notifier().position(), 6'000);
    ASSERT_TRUE(pagesWaitFor([&] { return article->notifier().nextChapter().has_value(); }));
    picture("magazine_lesson");

    // Its end block leads to the part's quiz.
    article->notifier().onDoneButton();
    auto *quiz = shown<magazine::EducationQuizView>();
    ASSERT_NE(quiz, nullptr);
    const int questions = quiz->notifier().pageCount();
    // Pinned to 3 because the stored progress checked below counts pages from zero: the last of
    // three questions is current_page 2.
    ASSERT_EQ(questions, 3);
    for (int i = 0; i < questions; ++i) {
        magazine::QuizQuestionPage *page = quiz->page(i);
        // The correct answer is optional and is dereferenced in the loop below, so a question
        // without one stops the test here.
        ASSERT_TRUE(page->question().correct);
        // The right option is found by its text, so the order in which the options are shown does
        // not matter.
        for (magazine::QuizOptionBox *option : page->options())
            if (option->text() == *page->question().correct)
                option->tap();
        if (i == 0)
            picture("magazine_quiz");
        pagesTap(quiz->nextButton());
    }
    auto *congrats = shown<magazine::CongratsScreen>();
    ASSERT_NE(congrats, nullptr);
    pagesTap(congrats->secondButton()); // back to the course
    ASSERT_TRUE(pagesWaitFor(
        [&] { return topPage() && topPage()->findChild<magazine::EducationScreen *>(); }));

    // Storing the progress may finish after the screens have moved on, so the document is polled
    // until it exists before its fields are compared.
    ASSERT_TRUE(
        pagesWaitFor([&] { return progressOf(QStringLiteral("edu-s1-quiz")).is_object(); }));
    EXPECT_EQ(progressOf(QStringLiteral("edu-s1-quiz")),
              (nlohmann::ordered_json{
                  {"id_section", "edu-s1-quiz"}, {"current_page", 2}, {"is_done", true}}));
    EXPECT_EQ(progressOf(QStringLiteral("edu-s1-c2")),
              (nlohmann::ordered_json{
                  {"id_section", "edu-s1-c2"}, {"current_page", 0}, {"is_done", true}}));
    // The course follows the stored progress by itself.
    ASSERT_TRUE(pagesWaitFor([&] { return course->notifier().totalDone() == 3; }));
}

TEST_F(MagazineE2E, TheBlogHomeAndAPost)
{
    launch(QStringLiteral("demo@tovra.vn"));
    open(QLatin1String(routes::kEducation));
    auto *tabs = shown<magazine::MagazineTabBarView>();
    ASSERT_NE(tabs, nullptr);
    tabs->bottomBar()->tapItem(1);
    // The blog page can still be null right after the tap, and waiting for three cards also makes
    // rows.front() below valid.
    ASSERT_TRUE(pagesWaitFor([&] {
        return tabs->blogPage() &&
               tabs->blogPage()->findChildren<magazine::ItemCardContent *>().size() >= 3;
    }));
    picture("magazine_blog_home");
    auto rows = tabs->blogPage()->findChildren<magazine::ItemCardContent *>();
    rows.front()->open();
    auto *post = shown<magazine::BlogDetailScreen>();
    ASSERT_NE(post, nullptr);
    picture("magazine_blog_post");
    pagesTap(post->saveIcon());
    // The saved state is waited for, since it need not show as soon as the icon is tapped.
    ASSERT_TRUE(pagesWaitFor([&] { return post->showsSaved(); }));
}

} // namespace
} // namespace tovra::test
