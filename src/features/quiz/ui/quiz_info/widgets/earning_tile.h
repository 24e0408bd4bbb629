#pragma once

#include "features/quiz/domain/model/quiz_question.h"

#include <QWidget>

#include <functional>

namespace tovra {
class PopupMenuBuilder;
}

namespace tovra::quiz {

class InfoInputTitle;

/// The average monthly income: a button that opens the income question's answers in a menu
/// under itself.
class EarningTile final : public QWidget
{
    Q_OBJECT

public:
    EarningTile(std::function<void(const QuizAnswer &)> onChange, QList<QuizAnswer> answers,
                QWidget *parent = nullptr);

    void setError(bool error);
    /// Chooses as a tap on the menu's entry would.
    void choose(const QuizAnswer &answer);
    void openMenu();
    [[nodiscard]] bool isChosen() const { return m_chosen; }
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] InfoInputTitle *title() const { return m_title; }

private:
    std::function<void(const QuizAnswer &)> m_onChange;
    QList<QuizAnswer> m_answers;
    bool m_chosen = false;
    InfoInputTitle *m_title = nullptr;
    PopupMenuBuilder *m_menu = nullptr;
};

} // namespace tovra::quiz
