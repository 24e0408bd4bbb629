/*
 * Declares the questionnaire page, which owns its notifier as a child object and redraws from it.
 * The accessors expose the live widgets, and some of them exist only in certain load states.
 */
#pragma once

#include "features/ekyc/question/ui/answer_question_notifier.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::ekyc {

class AnswerOptionBox;

/// The questionnaire step of identity verification.
class AnswerQuestionScreen final : public QWidget
{
    Q_OBJECT

public:
    /// `onBack` is the app bar's back arrow.
    AnswerQuestionScreen(AnswerQuestionNotifier::Deps deps, std::function<void()> onBack,
                         QWidget *parent = nullptr);
    ~AnswerQuestionScreen() override;

    [[nodiscard]] AnswerQuestionNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] RoundedTovraButton *continueButton() const { return m_continue; }
    [[nodiscard]] QLabel *warning() const { return m_warning; }
    // Null unless the load has failed; the view is replaced after a retry, so do not keep the
    // pointer.
    [[nodiscard]] QWidget *errorView() const { return m_error; }
    [[nodiscard]] const QList<AnswerOptionBox *> &optionBoxes() const { return m_boxes; }

private:
    void refresh();
    void buildQuestions();

    AnswerQuestionNotifier *m_notifier = nullptr;
    // Borrowed from the caller and may be null; it must outlive the screen.
    AnswerQuestionNavigator *m_navigator = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_questions = nullptr;
    QVBoxLayout *m_stateLayout = nullptr;
    QLabel *m_warning = nullptr;
    RoundedTovraButton *m_continue = nullptr;
    // Empty until the questions are built; the boxes belong to `m_questions`.
    QList<AnswerOptionBox *> m_boxes;
};

} // namespace tovra::ekyc
