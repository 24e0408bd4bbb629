/*
 * Answers the questionnaire page with mouse and keyboard for the end-to-end walks. Option boxes
 * are grouped by question, one box per group is clicked, and the input fields of the last
 * question's choice are filled in. Its assertions end only this function, so callers check
 * HasFatalFailure() afterwards.
 */
#pragma once

#include "features/ekyc/question/ui/answer_option_box.h"
#include "features/ekyc/question/ui/answer_question_screen.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <map>
#include <vector>

namespace tovra::test {

/// Answers every question of the loaded questionnaire; the last one with the option that asks
/// for inputs, typing `company` into its company field. `inputQuestion` gets that question's id.
inline void ekycWalkAnswerQuestionnaire(ekyc::AnswerQuestionScreen *questionnaire,
                                        const QString &company, QString *inputQuestion)
{
    ASSERT_NE(questionnaire, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !questionnaire->optionBoxes().isEmpty(); }, 10000))
        << "the questions never loaded";
    // The map sorts by id; this list keeps the page order, which decides the last question.
    std::vector<QString> questionOrder;
    std::map<QString, std::vector<ekyc::AnswerOptionBox *>> boxesByQuestion;
    for (ekyc::AnswerOptionBox *box : questionnaire->optionBoxes()) {
        const QString questionId = box->property("questionId").toString();
        // Tested before operator[] below, which would insert the id.
        if (!boxesByQuestion.count(questionId))
            questionOrder.push_back(questionId);
        boxesByQuestion[questionId].push_back(box);
    }
    ASSERT_EQ(questionOrder.size(), 3U);
    *inputQuestion = questionOrder.back();
    for (const QString &questionId : questionOrder) {
        const bool withInputs = questionId == *inputQuestion;
        ekyc::AnswerOptionBox *chosen = nullptr;
        // The last matching box wins: of two plain boxes and one with fields, the second plain one
        // is taken, or the one with fields for the last question.
        for (ekyc::AnswerOptionBox *box : boxesByQuestion[questionId]) {
            const bool asksInputs = !box->findChildren<QLineEdit *>().isEmpty();
            if (asksInputs == withInputs)
                chosen = box;
        }
        ASSERT_NE(chosen, nullptr) << questionId.toStdString();
        // Clicks near the corner, as the centre could fall on an input field.
        QTest::mouseClick(chosen, Qt::LeftButton, Qt::NoModifier, QPoint(24, 24));
        ASSERT_TRUE(QTest::qWaitFor([&] { return chosen->isSelected(); }, 10000))
            << questionId.toStdString();
        if (!withInputs)
            continue;
        // The fields exist before the choice but show only after it.
        for (QLineEdit *field : chosen->findChildren<QLineEdit *>()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return field->isVisible(); }, 10000))
                << "the option's fields did not open";
            QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
            QTest::keyClicks(field, field->objectName() == QLatin1String("input_company")
                                        ? company
                                        : QStringLiteral("Truong phong"));
        }
    }
}

} // namespace tovra::test
