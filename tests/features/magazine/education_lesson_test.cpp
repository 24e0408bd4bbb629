// The lesson: narration times, storage pictures, the progress written when it closes, and the
// quiz's answers.
#include "core/i18n.h"
#include "features/magazine/domain/quiz_question.h"
#include "features/magazine/ui/education_detail/education_article_change_notifier.h"
#include "features/magazine/ui/education_detail/education_article_view.h"
#include "features/magazine/ui/education_detail/education_quiz_change_notifier.h"
#include "magazine_test_fakes.h"
#include "platform/audio/audio_player.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/tap_area.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tovra::test {
namespace {

using magazine::EducationArticleChangeNotifier;
using magazine::EducationChapter;
using magazine::EducationQuizChangeNotifier;
using magazine::UserEducationChapter;

QCoro::Task<QString> storageAddress(QString path)
{
    co_return QStringLiteral("http://storage/") + path;
}

TEST(EducationLesson, DurationsReadAsMinutesAndSeconds)
{
    // Milliseconds are cut off, not rounded: 65'999 is still 65 whole seconds, "01:05". Minutes do
    // not carry into hours: 7'530'000 ms is 7530 s, or 125 * 60 + 30, so "125:30". A missing
    // duration reads like zero.
    const std::pair<std::optional<qint64>, const char *> cases[] = {
        {std::nullopt, "00:00"}, {59'000, "00:59"},     {65'000, "01:05"},
        {600'000, "10:00"},      {7'530'000, "125:30"}, {65'999, "01:05"}};
    for (const auto &[duration, text] : cases)
        EXPECT_EQ(magazine::getDurationFormat(duration), QLatin1String(text));
}

TEST(EducationLesson, PicturesComeFromTheEducationImagesOfTheStorage)
{
    using magazine::articleImagePath;
    // The path is percent-encoded inside the address, so "%2F" has to become "/" and the
    // "?alt=media" behind the file name has to go.
    EXPECT_EQ(articleImagePath(
                  QStringLiteral("https://h/v0/b/x/o/education%2Fimages%2Fchart_1.png?alt=media")),
              QStringLiteral("education/images/chart_1.png"));
    // Both copies of "?alt=media" are removed, but what follows them is kept, so "&t=1" ends up
    // right behind "a.png".
    EXPECT_EQ(articleImagePath(
                  QStringLiteral("https://h/o/education%2Fimages%2Fa.png?alt=media?alt=media&t=1")),
              QStringLiteral("education/images/a.png&t=1"));
    // When two picture paths run together in one address, the result is the first one and the rest
    // is dropped.
    EXPECT_EQ(articleImagePath(QStringLiteral("https://h/o/education%2Fimages%2Fa.png?alt=media"
                                              "education%2Fimages%2Fb.png")),
              QStringLiteral("education/images/a.png"));
    // An address without an education image path gives no value, which a caller can tell apart
    // from a path.
    EXPECT_FALSE(articleImagePath(QStringLiteral("https://elsewhere/picture.png")));
}

TEST(EducationLesson, QuizOptionsAreTheListItemsAndTheMarkedOneIsCorrect)
{
    // The items mix plain, bold and italic text, and one has spaces around it. Only bold marks the
    // correct answer: the italic "Thuế" becomes an ordinary option. Spaces are trimmed and tags
    // removed before the texts are compared.
    const auto question = magazine::parseQuizQuestion(QStringLiteral(
        "<p>Lãi suất kép là gì?</p><ul><li> Lãi trên gốc </li><li><b>Lãi trên gốc và lãi</b></li>"
        "<li>Phí</li><li><i>Thuế</i></li></ul>"));
    EXPECT_EQ(question.options,
              QStringList({"Lãi trên gốc", "Lãi trên gốc và lãi", "Phí", "Thuế"}));
    EXPECT_EQ(question.correct, QStringLiteral("Lãi trên gốc và lãi"));
    EXPECT_TRUE(question.questionHtml.contains(QStringLiteral("Lãi suất kép là gì?")));
    // The list items are taken out of the question's html, since they are already returned as
    // options.
    EXPECT_FALSE(question.questionHtml.contains(QStringLiteral("<li")));

    // Without a bold item the options are still read, but there is no correct answer to compare
    // with.
    const auto unmarked =
        magazine::parseQuizQuestion(QStringLiteral("<ul><li>A</li><li>B</li></ul>"));
    EXPECT_EQ(unmarked.options.size(), 2);
    EXPECT_FALSE(unmarked.correct);
    EXPECT_TRUE(magazine::parseQuizQuestion(QString()).options.isEmpty());
}

TEST(EducationLesson, AfterAnAnswerTheCorrectOptionShowsAndAWrongChoiceBesideIt)
{
    using magazine::AnswerType;
    const std::optional<QString> correct = QStringLiteral("B");
    // The arguments are the option, the user's choice and the correct text. An empty choice means
    // no answer yet, so the option keeps its plain look.
    EXPECT_EQ(magazine::answerTypeOf("A", "", correct), AnswerType::normarl);
    // The choice was "A", yet "B" is marked because it equals the correct text.
    EXPECT_EQ(magazine::answerTypeOf("B", "A", correct), AnswerType::isCorrect);
    EXPECT_EQ(magazine::answerTypeOf("A", "A", correct), AnswerType::isSelected);
    EXPECT_EQ(magazine::answerTypeOf("C", "A", correct), AnswerType::normarl);
    // Correctness is decided before selection: "B" is both chosen and correct and shows as
    // correct, so isSelected is left for a wrong choice.
    EXPECT_EQ(magazine::answerTypeOf("B", "B", correct), AnswerType::isCorrect);
}

// The store, the navigator and the player's state belong to the fixture, not to the notifier, so a
// test can destroy the notifier and then read what it wrote on closing.
class EducationArticle : public ::testing::Test
{
protected:
    EducationArticle()
    {
        chapter.id = QStringLiteral("c1");
        chapter.title = QStringLiteral("Lãi suất kép");
        // The id alone is not enough for the next chapter: c2 is also put in the store below, so
        // that it can be loaded and its title can shape the done button.
        chapter.nextSectionId = QStringLiteral("c2");
        EducationChapter next;
        next.id = QStringLiteral("c2");
        next.title = QStringLiteral("Quiz");
        store.chapters.insert(next.id, next);
    }
    // Each call makes a new notifier over the same store, navigator and player state, so what
    // several lessons record adds up. The index 1 is this chapter's place; the next chapter is
    // started with 2.
    std::unique_ptr<EducationArticleChangeNotifier> open()
    {
        return std::make_unique<EducationArticleChangeNotifier>(
            EducationArticleChangeNotifier::Deps{
                chapter,
                1,
                true,
                {{QStringLiteral("c1"), QStringLiteral("Phần 1 - Chương 2")}},
                std::make_unique<FakeEducationRepository>(store),
                navigator,
                &storageAddress,
                std::make_unique<FakeAudioPlayer>(player)});
    }

    EducationChapter chapter;
    EducationStore store;
    RecordingEducationNavigator navigator;
    // The state is shared because the player itself is moved into the notifier. Through this
    // pointer the test still sees the calls and can reach the listener.
    std::shared_ptr<FakeAudioPlayer::Shared> player = std::make_shared<FakeAudioPlayer::Shared>();
};

TEST_F(EducationArticle, ClosedBeforeItsProgressArrivedItLeavesAStoredDoneRecordAlone)
{
    // The gate holds back the progress load, so the notifier can be closed while its record is
    // still on the way.
    Gate gate;
    store.progressGate = &gate;
    store.progress.insert(QStringLiteral("c1"), UserEducationChapter{"c1", 3, true});
    {
        // The inner scope destroys the notifier with its load pending. The events are processed
        // first so that the load has started and is waiting at the gate.
        auto article = open();
        QCoreApplication::processEvents();
        EXPECT_FALSE(article->hasRecord());
    }
    // The load now finishes after its notifier is gone, and this late result must not cause a
    // write either.
    gate.open();
    QCoreApplication::processEvents();
    // A write here would have replaced the stored page 3 and done mark with values that were never
    // loaded.
    EXPECT_TRUE(store.writes.isEmpty());
    EXPECT_EQ(store.progress.value("c1"), (UserEducationChapter{"c1", 3, true}));

    // A failed load writes nothing either.
    store.progressGate = nullptr;
    store.failProgress = true;
    open().reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(store.writes.isEmpty());
}

TEST_F(EducationArticle, ALoadedRecordIsWrittenBackAndStaysDone)
{
    store.progress.insert(QStringLiteral("c1"), UserEducationChapter{"c1", 2, true});
    auto article = open();
    // Closing before the record arrives writes nothing, so the wait is needed for there to be a
    // write to check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return article->hasRecord(); }));
    article.reset();
    ASSERT_EQ(store.writes.size(), 1);
    // Nobody pressed the done button: the true comes from the loaded record, and closing must not
    // turn it back to false.
    EXPECT_EQ(store.writes.front(), (UserEducationChapter{"c1", 2, true}));
}

TEST_F(EducationArticle, TheDoneButtonWritesDoneAndOpensTheNextChapter)
{
    auto article = open();
    // The next chapter is loaded after the notifier is made, and both the button's title and the
    // chapter it opens depend on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return article->nextChapter().has_value(); }));
    EXPECT_EQ(article->titleDoneButton(), QStringLiteral("Câu hỏi tổng kết"));
    article->onDoneButton();
    // The lesson is closed before the next one starts, so the chapters do not pile up. The 2 is
    // this lesson's index 1 plus one.
    EXPECT_EQ(navigator.calls, QStringList({"pop", "start c2 2"}));
    EXPECT_TRUE(navigator.started->hasWatchList);
    article.reset();
    // The button and the closing together leave one write, not two. With no stored record the
    // position is 0, and the done mark comes from the button.
    ASSERT_EQ(store.writes.size(), 1);
    EXPECT_EQ(store.writes.front(), (UserEducationChapter{"c1", 0, true}));
}

TEST_F(EducationArticle, TheExitControlOpensTheSurveyOnlyWithoutAStoredReason)
{
    auto first = open();
    QCoreApplication::processEvents();
    first->onCancel();
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("survey"));
    store.cancelReason = QStringLiteral("Nội dung khó hiểu");
    // The reason is stored before this second notifier is made, so that its own load finds it. The
    // first one is still alive and both share the navigator, which is why only the last call is
    // compared.
    auto again = open();
    QCoreApplication::processEvents();
    again->onCancel();
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("pop"));
}

TEST_F(EducationArticle, NarrationPlaysFromWhereItStoodAndReturnsToTheStartAtItsEnd)
{
    auto article = open();
    // The notifier sets the listener once it has prepared the player. From then on the test calls
    // it directly to play the part of the player reporting its position.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(player->listener); }));
    EXPECT_EQ(article->duration(), 65'000);
    EXPECT_TRUE(
        player->calls.contains(QStringLiteral("url http://storage/education/audios/c1.mp3")));

    // The value is in seconds and is cut to whole ones: 12.7 becomes 12, kept as 12'000 ms.
    article->seed(12.7);
    EXPECT_EQ(article->position(), 12'000);
    EXPECT_FALSE(article->isPlaying());
    EXPECT_FALSE(player->calls.contains(QStringLiteral("play"))); // moving while paused
    article->playAudio();
    EXPECT_TRUE(article->isPlaying());
    // The seek has to come before the play, or the narration would start from the player's old
    // place. Only the last two calls are compared, because preparing the player recorded others.
    EXPECT_EQ(player->calls.mid(player->calls.size() - 2), QStringList({"seek 12000", "play"}));

    player->listener(70'000); // beyond the length: ignored
    EXPECT_EQ(article->position(), 12'000);
    // Whole seconds decide here: 65'400 and the length 65'000 both give 65, so this report counts
    // as the end, although it is larger than the length.
    player->listener(65'400); // the last whole second: the end
    EXPECT_EQ(article->position(), 65'400);
    // The return to the start comes later through the event loop, so the reported position can be
    // read first and the reset has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !article->isPlaying(); }));
    EXPECT_EQ(article->position(), 0);
}

TEST_F(EducationArticle, ANarrationThatCannotPlaySaysSoAndTheLessonStaysUsable)
{
    // The note is compared with its Vietnamese text, so the translations must be loaded before the
    // view is built.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    // The system's player: here without an audio device (or a back end, or the address), so
    // it cannot play.
    magazine::EducationArticleView view(
        std::make_unique<EducationArticleChangeNotifier>(EducationArticleChangeNotifier::Deps{
            chapter,
            1,
            true,
            {{QStringLiteral("c1"), QStringLiteral("Phần 1 - Chương 2")}},
            std::make_unique<FakeEducationRepository>(store),
            navigator,
            &storageAddress,
            createSystemAudioPlayer()}));
    view.resize(390, 844);
    // isVisible() is true only for a widget whose window is shown, so the check of the note
    // depends on this call.
    view.show();
    // A real player reports its failure in its own time, so the limit is 15 seconds instead of the
    // default.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.notifier().narrationFailed(); }, 15000));
    const auto *note = view.findChild<QLabel *>(QStringLiteral("narrationUnplayable"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Không phát được bài nghe."));
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("narrationDuration"))->text(),
              QStringLiteral("00:00"));
    QTest::mouseClick(view.playButton(), Qt::LeftButton);
    // Nothing can play: the control stays on "play" instead of showing a pause for nothing.
    EXPECT_FALSE(view.notifier().isPlaying());
    view.grab().save(screenshotFolder() + QStringLiteral("/lesson_without_audio.png"));
}

TEST(EducationQuiz, AnswersCountOncePerPageAndMakeTheQuizDone)
{
    EducationStore store;
    RecordingEducationNavigator navigator;
    EducationChapter quiz;
    quiz.id = QStringLiteral("q");
    quiz.title = QStringLiteral("Quiz");
    quiz.pages = {{QStringLiteral("p1"), {}, QStringLiteral("<ul><li><b>A</b></li></ul>")},
                  {QStringLiteral("p2"), {}, QStringLiteral("<ul><li><b>B</b></li></ul>")}};
    {
        EducationQuizChangeNotifier notifier(
            {quiz, 4, false, {}, std::make_unique<FakeEducationRepository>(store), navigator});
        QCoreApplication::processEvents();
        notifier.answer(QStringLiteral("A"), QStringLiteral("p1"));
        // The first answer to a page stays: "X" comes second and answerOf() still gives "A".
        notifier.answer(QStringLiteral("X"), QStringLiteral("p1"));
        EXPECT_EQ(notifier.answerOf(QStringLiteral("p1")), QStringLiteral("A"));
        // One of the two pages is answered, which is not enough. The quiz is done only after p2
        // has its answer too.
        EXPECT_FALSE(notifier.isDone());
        notifier.nextQuestion();
        notifier.answer(QStringLiteral("B"), QStringLiteral("p2"));
        EXPECT_TRUE(notifier.isDone());
        EXPECT_TRUE(notifier.isLastPage());
        notifier.onFinish();
        // Kept before the congratulation page and what it opens, which may fail.
        ASSERT_EQ(store.writes.size(), 1);
        ASSERT_TRUE(navigator.congrats);
        EXPECT_TRUE(navigator.congrats->isLast); // index 4
        navigator.congrats->onAction(magazine::CongratsActionType::next);
        EXPECT_EQ(navigator.calls.last(), QStringLiteral("pop")); // no next chapter: only closes
    }
    // Leaving the scope destroyed the notifier, and the count is still one: closing does not write
    // again what onFinish() already kept.
    ASSERT_EQ(store.writes.size(), 1);
    // The position is 1 because nextQuestion() moved once, from the first page to the second.
    EXPECT_EQ(store.writes.front(), (UserEducationChapter{"q", 1, true}));

    // Closed before its record arrived and unfinished: the stored "done" stays.
    Gate gate;
    // The write of the finished quiz is removed so that the empty list below speaks for the second
    // notifier alone.
    store.writes.clear();
    store.progressGate = &gate;
    store.progress.insert(QStringLiteral("q"), UserEducationChapter{"q", 0, true});
    {
        EducationQuizChangeNotifier early(
            {quiz, 1, false, {}, std::make_unique<FakeEducationRepository>(store), navigator});
        QCoreApplication::processEvents();
    }
    gate.open();
    QCoreApplication::processEvents();
    EXPECT_TRUE(store.writes.isEmpty());
    EXPECT_TRUE(store.progress.value("q").isDone);
}

} // namespace
} // namespace tovra::test
