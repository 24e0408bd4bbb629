#pragma once

#include <QStringList>
#include <QWidget>

namespace tovra::daily_challenge {

class ChallengeQuestionCubit;

/// The question's options; one at most is highlighted, the last one tapped.
class DailyChallengeAnswer final : public QWidget
{
    Q_OBJECT

public:
    explicit DailyChallengeAnswer(ChallengeQuestionCubit &question, QWidget *parent = nullptr);

    /// The list's own selection: at most one option.
    [[nodiscard]] const QStringList &selection() const { return m_selection; }
    [[nodiscard]] bool isActive(const QString &option) const
    {
        return m_selection.contains(option);
    }
    void tapOption(const QString &option);

private:
    void renderSelection();

    ChallengeQuestionCubit &m_question;
    QStringList m_selection;
};

} // namespace tovra::daily_challenge
