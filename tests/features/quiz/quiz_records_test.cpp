// The quiz's records in their wire and stored forms, and its two requests against the sandbox.
#include "core/json/json_reader.h"
#include "features/quiz/data/source/quiz_api_service.h"
#include "features/quiz/domain/model/quiz_question.h"
#include "features/quiz/ui/result/risk_gauge.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <gtest/gtest.h>

#include <numbers>

namespace tovra::quiz {
namespace {

using Json = nlohmann::ordered_json;
using tovra::test::runTask;

TEST(QuizQuestion, ReadsKindsAnswersAndWritesEntries)
{
    const auto read = [](const char *text) { return QuizQuestion::fromJson(Json::parse(text)); };
    // The kind is matched by its exact lower-case text. Another spelling or an unknown kind falls
    // back to risk, while a missing kind is a format error.
    EXPECT_EQ(read(R"({"question_type": "strategy"})").questionType, QuizQuestionType::strategy);
    EXPECT_EQ(read(R"({"question_type": "Strategy"})").questionType, QuizQuestionType::risk);
    EXPECT_EQ(read(R"({"question_type": "other"})").questionType, QuizQuestionType::risk);
    EXPECT_THROW((void)read(R"({"question": "Q"})"), json::JsonFormatError);
    const QuizQuestion bare = read(R"({"question_type": "info"})");
    EXPECT_TRUE(bare.answers.isEmpty());
    EXPECT_TRUE(bare.question.isEmpty());
    const QuizQuestion answers = read(
        R"({"question": "Q", "question_type": "risk", "answers": [{"text": "A"}, {"score": 2}]})");
    // A missing score reads as 0 and a missing text as empty, so neither drops the answer from the
    // list.
    EXPECT_EQ(answers.answers[0], (QuizAnswer{0, "A"}));
    EXPECT_EQ(answers.answers[1], (QuizAnswer{2, ""}));
    // A fractional score is refused instead of being cut down to 1.
    EXPECT_THROW((void)read(R"({"question_type": "risk", "answers": [{"score": 1.5}]})"),
                 json::JsonFormatError);

    QuizQuestion entry = answers;
    // The texts are compared whole, so the order of the keys counts as well. An entry without a
    // chosen answer writes an empty string, and a chosen answer turns the same key into an object.
    // The list of possible answers is left out.
    EXPECT_EQ(entry.toJson().dump(), R"({"question":"Q","answer":"","question_type":"risk"})");
    entry.answer = entry.answers[1];
    EXPECT_EQ(entry.toJson().dump(),
              R"({"question":"Q","answer":{"score":2,"text":""},"question_type":"risk"})");
    // Entries made this way carry the kind info and put it before the answer, unlike toJson(),
    // which writes it last.
    EXPECT_EQ(QuizQuestion::createMap(Json{{"text", "Nam"}}, QStringLiteral("Giới tính")).dump(),
              R"({"question":"Giới tính","question_type":"info","answer":{"text":"Nam"}})");
}

TEST(QuizQuestion, SortingKeepsTheOrderWithinAKind)
{
    QList<QuizQuestion> questions;
    for (const auto &[text, kind] :
         QList<QPair<QString, QuizQuestionType>>{{"s", QuizQuestionType::strategy},
                                                 {"r1", QuizQuestionType::risk},
                                                 {"i", QuizQuestionType::info},
                                                 {"r2", QuizQuestionType::risk}})
        questions.append(QuizQuestion{.question = text, .questionType = kind});
    // The order of kinds is info, risk, strategy. The sort must be stable: r1 was given before r2
    // and has to stay there.
    sortQuizQuestions(questions);
    QStringList order;
    for (const QuizQuestion &question : questions)
        order << question.question;
    EXPECT_EQ(order, (QStringList{"i", "r1", "r2", "s"}));
}

TEST(QuizResult, StoredFormRoundTripsAndDerivedLists)
{
    const QuizResult result = QuizResult::fromMap(Json::parse(
        R"({"risk_appetite": "aggressive", "stock_recommendations": [
            {"industry": "Ngân hàng", "stock_symbols": ["X", "Y"]}, {"stock_symbols": ["Y"]}]})"));
    EXPECT_EQ(result.appetiteIndex(), 4);
    // Both lists keep their gaps and repeats: the recommendation without an industry adds an empty
    // name, and Y, suggested twice, is listed twice.
    EXPECT_EQ(result.industries(), (QStringList{"Ngân hàng", ""}));
    EXPECT_EQ(result.stockSymbols(), (QStringList{"X", "Y", "Y"}));
    EXPECT_EQ(QuizResult::fromMap(result.toMap()), result);
    EXPECT_EQ(QuizResult::fromMap(Json::object()).toMap().dump(),
              R"({"risk_appetite":"moderate","stock_recommendations":[]})");
    // A wrongly cased or null appetite falls back to moderate, index 2, just as an absent one
    // does. The text "none" is a value of its own with index 5.
    for (const char *text : {R"({"risk_appetite": "Aggressive"})", R"({"risk_appetite": null})"})
        EXPECT_EQ(QuizResult::fromMap(Json::parse(text)).appetiteIndex(), 2) << text;
    EXPECT_EQ(QuizResult::fromMap(Json::parse(R"({"risk_appetite": "none"})")).appetiteIndex(), 5);
}

TEST(RiskGauge, TheNeedleEndsAtAQuarterTurnPerStep)
{
    // The angle grows by 45 degrees for each index, from -90: index 4 gives -90 + 4 x 45 = 90, and
    // index 5 goes on to 135. endAngle() works in radians, hence the conversion before comparing.
    const QList<double> degrees{-90, -45, 0, 45, 90, 135};
    for (int index = 0; index < degrees.size(); ++index)
        EXPECT_NEAR(RiskGauge::endAngle(index) * 180 / std::numbers::pi, degrees[index], 1e-9);
    EXPECT_DOUBLE_EQ(RiskGauge::endAngle(0), RiskGauge::kStartAngle);
}

TEST(QuizSandbox, QuestionsAndScoredAnswers)
{
    tovra::test::SandboxSession session;
    session.signIn(QStringLiteral("demo@tovra.vn"));
    QuizApiServiceImpl api(ApiManagerV2::shared(), Config::baseUrl());
    QList<QuizQuestion> questions = runTask(api.getQuizQuestion());
    ASSERT_GE(questions.size(), 4);
    // The two personal entries are built by hand because they are not among the questions fetched;
    // the answered questions are appended after them.
    QuizEntries entries{
        QuizQuestion::createMap(Json{{"text", "Nữ"}}, QStringLiteral("Giới tính")),
        QuizQuestion::createMap(Json{{"text", "1990"}}, QStringLiteral("Năm sinh"))};
    for (QuizQuestion &question : questions) {
        // last() needs a non-empty list, so this relies on the sandbox giving answers for every
        // question.
        question.answer = question.answers.last(); // the boldest choice everywhere
        entries.append(question.toJson());
    }
    const QuizResult bold = runTask(api.postQuizAnswer(entries));
    EXPECT_EQ(bold.riskAppetite, "aggressive");
    EXPECT_FALSE(bold.stockSymbols().isEmpty());
    // A request without entries has to fail with an exception that reaches the caller, not return
    // a default result.
    EXPECT_THROW(runTask(api.postQuizAnswer({})), std::exception);
}

} // namespace
} // namespace tovra::quiz
