// The quiz's pages with scripted questions: the information tab, the question tabs and the
// request they build, and the save of the suggested watch list.
#include "core/notification_center.h"
#include "features/quiz/domain/usecase/quiz_use_cases.h"
#include "features/quiz/navigation/quiz_navigator.h"
#include "features/quiz/ui/quiz_info/quiz_info_view.h"
#include "features/quiz/ui/quiz_info/widgets/dob_tile.h"
#include "features/quiz/ui/quiz_info/widgets/earning_tile.h"
#include "features/quiz/ui/quiz_info/widgets/gender_radio.h"
#include "features/quiz/ui/quiz_info/widgets/info_input_title.h"
#include "features/quiz/ui/quiz_question/quiz_question_view.h"
#include "features/quiz/ui/quiz_screen.h"
#include "features/quiz/ui/quiz_view_model.h"
#include "features/quiz/ui/result/quiz_result_screen.h"
#include "features/quiz/ui/result/quiz_watch_list_view_model.h"
#include "features/quiz/ui/shared/quiz_tab.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/shown_language.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::quiz {
namespace {

using Json = nlohmann::ordered_json;
using tovra::test::runTask;

// Stands in for the real navigator and notes the results it is asked to show. It holds the
// navigation by reference, so the fixture's object must outlive it.
class RecordingQuizNavigator final : public QuizNavigator
{
public:
    explicit RecordingQuizNavigator(tovra::test::RecordingNavigation &navigation)
        : m_navigation(navigation)
    {}
    NavigationServiceType &navigation() override { return m_navigation; }
    void start() override {}
    void toQuizResult(const QuizResult &result, bool) override { results.append(result); }
    void toQuizWatchList(const watch_list::WatchList &, bool) override {}

    // Static because the view model takes ownership of the navigator, which leaves the test
    // without a handle on it. All instances share the list, so SetUp() empties it.
    inline static QList<QuizResult> results;

private:
    tovra::test::RecordingNavigation &m_navigation;
};

// Answers with a fixed list in place of a request. The base gets a null service, which is harmless
// as long as call() stays overridden here.
class ScriptedQuestions final : public GetQuizQuestionUseCase
{
public:
    explicit ScriptedQuestions(QList<QuizQuestion> questions)
        : GetQuizQuestionUseCase(nullptr), m_questions(std::move(questions))
    {}
    QCoro::Task<QList<QuizQuestion>> call() override { co_return m_questions; }

private:
    QList<QuizQuestion> m_questions;
};

class RecordedAnswers final : public PostQuizAnswerUseCase
{
public:
    RecordedAnswers() : PostQuizAnswerUseCase(nullptr) {}
    QCoro::Task<QuizResult> call(std::optional<QuizEntries> answers) override
    {
        // The optional is read without a check, so the view model must pass entries. The list is
        // static for the same reason as the navigator's results: the model owns this object.
        sent.append(*answers);
        co_return QuizResult{.riskAppetite = QStringLiteral("moderate")};
    }
    inline static QList<QuizEntries> sent;
};

// Builds a question whose answers are scored from 1 and named after it: question("s", kind) offers
// s1 with score 1 and s2 with score 2. Tests can then tell from a sent entry which answer was
// tapped.
QuizQuestion question(const QString &text, QuizQuestionType kind, int answers = 2)
{
    QuizQuestion made{.question = text, .questionType = kind};
    for (int i = 1; i <= answers; ++i)
        made.answers.append(QuizAnswer{i, text + QString::number(i)});
    return made;
}

class QuizScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingQuizNavigator::results.clear();
        RecordedAnswers::sent.clear();
    }

    // Builds the screen over the scripted parts and drains the event loop, so that the questions
    // are loaded and the tabs exist when the test gets it. The screen refers to the fixture's
    // navigation and must be destroyed before it, which a local variable in the test body ensures.
    // Without a record, nothing is filled in beforehand.
    std::unique_ptr<QuizScreen> openQuiz(QList<QuizQuestion> questions,
                                         std::optional<account::UserBackend> record = {})
    {
        auto model = std::make_unique<QuizViewModel>(
            std::make_unique<RecordingQuizNavigator>(navigation),
            std::make_unique<ScriptedQuestions>(std::move(questions)),
            std::make_unique<RecordedAnswers>(), [record] { return record; });
        auto screen = std::make_unique<QuizScreen>(std::move(model), navigation);
        screen->resize(375, 812);
        tovra::test::drainEvents();
        return screen;
    }

    tovra::test::RecordingNavigation navigation;
};

TEST_F(QuizScreens, TheInformationTabThenOneTabPerQuestionBuildTheRequest)
{
    auto screen = openQuiz(
        {question("s", QuizQuestionType::strategy), question("r1", QuizQuestionType::risk),
         question("Thu nhập", QuizQuestionType::info, 3), question("r2", QuizQuestionType::risk)});
    // Four questions make three tabs, because the info question becomes the earning tile of the
    // information tab.
    EXPECT_EQ(screen->questionTabCount(), 3);
    EXPECT_EQ(screen->steps().size(), 3);
    QuizInfoView *info = screen->infoView();
    ASSERT_TRUE(info && info->earning());

    info->start(); // nothing given: three marks, no start
    EXPECT_TRUE(screen->isInfoTab());
    EXPECT_TRUE(info->gender()->title()->hasError());
    EXPECT_TRUE(info->dateOfBirth()->title()->hasError());
    EXPECT_TRUE(info->earning()->title()->hasError());
    // The order of these taps is the order in the request: the year, then the gender, then the
    // income. The later change to male replaces the value in second place instead of adding an
    // entry at the end.
    info->dateOfBirth()->selectDate(QDate(1995, 1, 1));
    info->gender()->tapOption(Gender::female);
    info->earning()->choose(QuizAnswer{2, "Thu nhập2"});
    info->gender()->tapOption(Gender::male); // again: the entry keeps its place
    EXPECT_FALSE(info->gender()->title()->hasError());
    info->start();
    ASSERT_FALSE(screen->isInfoTab());
    EXPECT_TRUE(screen->steps().first()->isActive());

    for (int tab = 0; tab < 3; ++tab) {
        QuizQuestionView *view = screen->questionView(tab);
        EXPECT_FALSE(view->nextButton()->isEnabled());
        view->tapAnswer(1);
        // A second tap on the chosen answer must not clear it; the next button has to stay
        // enabled.
        view->tapAnswer(1);
        EXPECT_TRUE(view->nextButton()->isEnabled());
        EXPECT_EQ(view->nextButton()->args().title, tab == 2 ? "Xem kết quả" : "Tiếp theo");
        QTest::mouseClick(view->nextButton(), Qt::LeftButton);
        // Lets the move to the next tab, and after the last tab the request and its result, finish
        // before the next check.
        tovra::test::drainEvents();
    }
    ASSERT_EQ(RecordedAnswers::sent.size(), 1);
    const QuizEntries &sent = RecordedAnswers::sent.first();
    // Three information entries come first, then three answers. The questions follow the sorted
    // order r1, r2, s, although s was scripted first.
    ASSERT_EQ(sent.size(), 6);
    EXPECT_EQ(sent[0]["question"], "Năm sinh");
    EXPECT_EQ(sent[0]["answer"]["text"], "1995");
    EXPECT_EQ(sent[1]["answer"]["text"], "Nam");
    EXPECT_EQ(sent[2]["question"], "Thu nhập");
    EXPECT_EQ(sent[2]["answer"]["score"], 2);
    EXPECT_EQ(sent[3]["question"], "r1");
    EXPECT_EQ(sent[4]["question"], "r2");
    EXPECT_EQ(sent[5]["question"], "s");
    EXPECT_EQ(sent[5]["answer"]["text"], "s2");
    EXPECT_EQ(RecordingQuizNavigator::results.size(), 1);
    // The one request shows the loading mark once and takes it away once; a mismatch would leave
    // it on the screen.
    EXPECT_EQ(navigation.loadingsShown, 1);
    EXPECT_EQ(navigation.loadingsHidden, 1);
}

TEST_F(QuizScreens, BackFromTheFirstQuestionStartsTheInformationAfresh)
{
    auto screen = openQuiz({question("r1", QuizQuestionType::risk)});
    // Without an info question there is no earning tile, and the missing income must not block the
    // start.
    EXPECT_FALSE(screen->infoView()->earning());
    EXPECT_TRUE(screen->infoView()->isEarningValid());
    screen->infoView()->gender()->tapOption(Gender::female);
    screen->infoView()->dateOfBirth()->selectDate(QDate(2000, 1, 1));
    screen->infoView()->start();
    EXPECT_EQ(screen->infoEntries().size(), 2);
    screen->questionView(0)->tapAnswer(0);
    // Going back from the first question drops the given information both in the screen and in the
    // view, so a new start cannot send old entries. The next back has no tab left to return to and
    // leaves the quiz.
    screen->back();
    EXPECT_TRUE(screen->isInfoTab());
    EXPECT_TRUE(screen->infoEntries().isEmpty());
    EXPECT_TRUE(screen->infoView()->entries().isEmpty());
    screen->back();
    EXPECT_EQ(navigation.calls.last(), "pop");
}

TEST_F(QuizScreens, AVerifiedRecordLocksGenderAndYear)
{
    account::UserBackend record;
    // This status, together with the gender and date below, is what fills in both tiles and locks
    // them.
    record.ekycStatus = account::EkycStatus::complete;
    record.gender = QStringLiteral("Nữ");
    record.dateOfBirth = QDate(1990, 5, 2);
    auto screen = openQuiz({question("r1", QuizQuestionType::risk)}, record);
    QuizInfoView *info = screen->infoView();
    tovra::test::drainEvents();
    ASSERT_EQ(info->entries().size(), 2);
    EXPECT_EQ(info->entries()[0].first, "sex_radio");
    EXPECT_EQ(info->entries()[0].second["answer"]["text"], "Nữ");
    EXPECT_EQ(info->entries()[1].second["answer"]["text"], "1990");
    EXPECT_FALSE(info->gender()->isEditable());
    // The tap on a locked tile is ignored: the selection keeps the value of the record.
    info->gender()->tapOption(Gender::male);
    EXPECT_EQ(info->gender()->selected(), Gender::female);
    EXPECT_FALSE(info->dateOfBirth()->isEditable());
    // The last year offered lies 14 years before the given one: 2026 - 14 = 2012.
    EXPECT_EQ(DateOfBirthTile::lastYearOffered(2026), 2012);
}

TEST_F(QuizScreens, EnglishShowsNoVietnameseAndTheDefaultKeepsIt)
{
    RecordingQuizNavigator navigator(navigation);
    const QuizResult result = QuizResult::fromMap(Json::parse(
        R"({"risk_appetite": "moderate", "stock_recommendations": [{"industry": "Tech", "stock_symbols": ["FPT"]}]})"));
    tovra::test::expectBothLanguages({
        {"information tab",
         [&] {
             // The scripted texts are English on purpose. Vietnamese found on the English screen
             // must then come from the page itself and not from its data.
             return openQuiz({question("Income", QuizQuestionType::info, 3),
                              question("Risk", QuizQuestionType::risk)});
         }},
        {"result", [&] { return std::make_unique<QuizResultScreen>(result, false, navigator); }},
    });
}

TEST_F(QuizScreens, TheSuggestedListIsSavedUnderItsFixedIdThenTheQuizCloses)
{
    QList<watch_list::WatchList> saved;
    QVariant posted;
    // Its address is the key of the subscription, and its value is not used. The handler writes to
    // a local variable, so it must be unsubscribed under the same address before the test ends.
    const int observer = 0;
    NotificationCenter::subscribe(QStringLiteral("didUpdateWatchList"), &observer,
                                  [&posted](const QVariant &options) { posted = options; });
    bool failing = false;
    // The flag is captured by reference and read at each save, so one model can go through a
    // failure and then a success. The captures live in the lambda object, not in the coroutine, so
    // that object must outlive a running save.
    QuizWatchListViewModel model(
        [&saved, &failing](watch_list::WatchList list) -> QCoro::Task<> {
            if (failing)
                throw std::runtime_error("store down");
            saved.append(list);
            co_return;
        },
        std::make_unique<RecordingQuizNavigator>(navigation));
    const QuizResult result = QuizResult::fromMap(Json::parse(
        R"({"risk_appetite": "moderate", "stock_recommendations": [{"industry": "Công nghệ", "stock_symbols": ["FPT", "FPT"]}]})"));
    failing = true;
    runTask(model.saveWatchList(watch_list::WatchList::fromQuizResult(result)));
    tovra::test::drainEvents();
    // A failed save shows one dialog and goes no further: the quiz stays open and no listener
    // hears of a new list.
    EXPECT_FALSE(navigation.calls.contains("popToRoot"));
    EXPECT_FALSE(posted.isValid());
    EXPECT_EQ(navigation.dialogs.size(), 1u);

    failing = false;
    runTask(model.saveWatchList(watch_list::WatchList::fromQuizResult(result)));
    tovra::test::drainEvents();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().id, "1-&-only-1-quiz-watch-list-id");
    EXPECT_EQ(saved.first().name, "Tovra gợi ý");
    // The symbol recommended twice is saved twice; the list does not remove repeats.
    EXPECT_EQ(saved.first().stocks, (QStringList{"FPT", "FPT"}));
    EXPECT_EQ(saved.first().quizResult, result);
    EXPECT_TRUE(navigation.calls.contains("popToRoot"));
    // Listeners learn from the posted map which list changed, so the id in it has to equal the
    // saved one.
    EXPECT_EQ(posted.toMap().value(QStringLiteral("target_id")).toString(),
              "1-&-only-1-quiz-watch-list-id");
    NotificationCenter::unsubscribe(QStringLiteral("didUpdateWatchList"), &observer);
}

TEST(InfoInputTitle, TheErrorMarkIsDrawnInTheErrorColourNotWrittenInAGlyphTheFontMayLack)
{
    InfoInputTitle title(QStringLiteral("Năm sinh"), true);
    title.resize(300, 24);
    title.show();
    ASSERT_TRUE(title.hasError());
    for (const QLabel *label : title.findChildren<QLabel *>()) {
        // Every character of every label must exist in the label's own font, otherwise it would be
        // drawn as a placeholder box or taken from another font.
        const QFontMetrics metrics(label->font());
        for (const QChar character : label->text())
            EXPECT_TRUE(metrics.inFont(character))
                << "U+" << QString::number(character.unicode(), 16).toStdString();
    }
    auto *mark = title.findChild<QWidget *>(QStringLiteral("quizFieldError"));
    ASSERT_NE(mark, nullptr);
    const QImage picture = mark->grab().toImage();
    const QColor error = ThemeModel::current().errorColor;
    bool inked = false;
    for (int y = 0; y < picture.height() && !inked; ++y)
        for (int x = 0; x < picture.width() && !inked; ++x)
            inked = picture.pixelColor(x, y).rgb() == error.rgb();
    EXPECT_TRUE(inked) << "the mark shows in the error colour";
}

} // namespace
} // namespace tovra::quiz
