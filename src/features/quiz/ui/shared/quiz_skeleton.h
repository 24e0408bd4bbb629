#pragma once

#include <QWidget>

namespace tovra::quiz {

/// The quiz page while its questions load: six round steps, two titled fields, a button.
class QuizSkeleton final : public QWidget
{
    Q_OBJECT

public:
    explicit QuizSkeleton(QWidget *parent = nullptr);
};

} // namespace tovra::quiz
