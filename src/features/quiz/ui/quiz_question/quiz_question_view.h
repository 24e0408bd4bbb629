#pragma once

#include "features/quiz/domain/model/quiz_question.h"

#include <QWidget>

#include <functional>

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::quiz {

class ChooseButton;

/// One risk or strategy question: its answers, of which one can be chosen (and changed, never
/// removed), and the back and next (or result) buttons; next waits for a choice.
class QuizQuestionView final : public QWidget
{
    Q_OBJECT

public:
    QuizQuestionView(QuizQuestion &question, bool isLast, std::function<void()> onNext,
                     std::function<void()> onBack, QWidget *parent = nullptr);

    void tapAnswer(int index);
    [[nodiscard]] QList<ChooseButton *> answerButtons() const { return m_answers; }
    [[nodiscard]] RoundedTovraButton *nextButton() const { return m_next; }
    [[nodiscard]] RoundedTovraButton *backButton() const { return m_back; }
    /// Shows the question's choice again (after another tab changed nothing here).
    void render();

private:
    QuizQuestion &m_question;
    bool m_isLast;
    std::function<void()> m_onNext;
    QList<ChooseButton *> m_answers;
    RoundedTovraButton *m_next = nullptr;
    RoundedTovraButton *m_back = nullptr;
};

} // namespace tovra::quiz
