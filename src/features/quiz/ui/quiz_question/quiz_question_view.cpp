/*
 * Shows one question with a button for each answer, and back and next buttons below. The choice
 * lives in m_question.answer, not in the widgets: tapAnswer changes it, and render() derives the
 * selected button and the state of the next button from it. The constructor ends with render(), so
 * an answer already held by the question is shown at once.
 */
#include "features/quiz/ui/quiz_question/quiz_question_view.h"

#include "core/i18n.h"
#include "features/quiz/ui/quiz_info/widgets/choose_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::quiz {

QuizQuestionView::QuizQuestionView(QuizQuestion &question, bool isLast,
                                   std::function<void()> onNext, std::function<void()> onBack,
                                   QWidget *parent)
    : QWidget(parent), m_question(question), m_isLast(isLast), m_onNext(std::move(onNext))
{
    setObjectName(QStringLiteral("QuizQuestionView"));
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *scroll = new ScrollPage({.margins = QMargins(0, 0, 0, 0), .spacing = 12}, this);
    column->addWidget(scroll, 1);
    auto *text = new QLabel(m_question.question, scroll->content());
    text->setObjectName(QStringLiteral("quizQuestionText"));
    text->setWordWrap(true);
    text->setFont(theme.titleMedium.withWeight(700).font());
    scroll->column()->addWidget(text);
    // Buttons are added in answer order, so the same index serves m_answers and the question's
    // answers. That list must not shrink or be reordered while the view exists.
    for (int i = 0; i < m_question.answers.size(); ++i) {
        auto *button = new ChooseButton(
            {.text = m_question.answers[i].text, .onTap = [this, i] { tapAnswer(i); }},
            scroll->content());
        button->setObjectName(QStringLiteral("quizAnswer"));
        m_answers.append(button);
        scroll->column()->addWidget(button);
    }
    scroll->column()->addStretch(1);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // Going back needs no answer, so its action is passed on directly without a check.
    m_back = new RoundedTovraButton({.title = i18n(QStringLiteral("go_back")),
                                     .onPressed = std::move(onBack),
                                     .fillColor = QColor(palette::kWhite),
                                     .borderColor = theme.primaryColor,
                                     .textColor = theme.primaryColor,
                                     .bordered = true},
                                    this);
    m_back->setObjectName(QStringLiteral("quizGoBack"));
    m_next = new RoundedTovraButton(
        {.title = i18n(m_isLast ? QStringLiteral("result") : QStringLiteral("next")),
         .onPressed =
             [this] {
                 // Checks for an answer itself, so moving on does not depend on the button's
                 // disabled state alone.
                 if (m_question.answer && m_onNext)
                     m_onNext();
             }},
        this);
    m_next->setObjectName(QStringLiteral("quizNext"));
    row->addWidget(m_back, 1);
    row->addWidget(m_next, 1);
    column->addLayout(row);
    render();
}

// An index outside the list is ignored, and so is the answer already chosen: a second tap neither
// clears it nor redraws.
void QuizQuestionView::tapAnswer(int index)
{
    if (index < 0 || index >= m_question.answers.size())
        return;
    if (m_question.answer == m_question.answers[index])
        return;
    m_question.answer = m_question.answers[index];
    render();
}

void QuizQuestionView::render()
{
    for (int i = 0; i < m_answers.size(); ++i) {
        // Starts from the button's current arguments, so its text and tap action survive when
        // setArgs replaces everything.
        ChooseButton::Args args = m_answers[i]->args();
        // Answers are compared by value, not index. While none is chosen the optional is empty and
        // equals no answer, so no button is selected.
        args.selected = m_question.answer == m_question.answers[i];
        args.textColor =
            args.selected ? ThemeModel::current().primaryColor : QColor(palette::kTextInk);
        m_answers[i]->setArgs(std::move(args));
    }
    RoundedTovraButton::Args next = m_next->args();
    // The next button becomes usable with the first choice; nothing in this view clears an answer
    // again.
    next.disabled = !m_question.answer.has_value();
    m_next->setArgs(std::move(next));
}

} // namespace tovra::quiz
