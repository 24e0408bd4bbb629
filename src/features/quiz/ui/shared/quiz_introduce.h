#pragma once

#include <QWidget>

#include <functional>

namespace tovra::quiz {

/// The invitation to the risk quiz, shown by the watch lists while the user has none.
class QuizIntroduce final : public QWidget
{
    Q_OBJECT

public:
    /// `openQuiz` pushes "/quiz".
    explicit QuizIntroduce(std::function<void()> openQuiz, QWidget *parent = nullptr);
};

} // namespace tovra::quiz
