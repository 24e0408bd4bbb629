#pragma once

#include <QPointer>
#include <QWidget>

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::daily_challenge {

class ChallengeQuestionCubit;
class DailyChallengeAnswer;
class QuestionLinearProcess;

/// Today's question against its timer. It borrows the challenge screen's holder; leaving it
/// before an answer sends the empty answer.
class DailyChallengeQuestionScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit DailyChallengeQuestionScreen(ChallengeQuestionCubit &question,
                                          QWidget *parent = nullptr);
    ~DailyChallengeQuestionScreen() override;

    /// Pushes the page as "/daily_challenge/question".
    static void push(NavigationServiceType &navigation, ChallengeQuestionCubit &question);

    [[nodiscard]] QuestionLinearProcess *process() const { return m_process; }
    [[nodiscard]] DailyChallengeAnswer *answers() const { return m_answers; }
    [[nodiscard]] RoundedTovraButton *chooseButton() const { return m_choose; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void renderChoose();
    void placeChoose();

    QPointer<ChallengeQuestionCubit> m_question;
    QuestionLinearProcess *m_process = nullptr;
    DailyChallengeAnswer *m_answers = nullptr;
    RoundedTovraButton *m_choose = nullptr;
};

} // namespace tovra::daily_challenge
