/*
 * Builds a still layout of placeholder boxes once, in the constructor; there is nothing to update
 * or feed with data later.
 */
#include "features/quiz/ui/shared/quiz_skeleton.h"

#include "widgets/states/box_skeleton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovra::quiz {

QuizSkeleton::QuizSkeleton(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QuizSkeleton"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *steps = new QHBoxLayout;
    // The radius of 14 is half the side of 28, which turns each square box into a circle.
    for (int i = 0; i < 6; ++i)
        steps->addWidget(new BoxSkeleton({.width = 28, .height = 28, .cornerRadius = 14}, this));
    column->addLayout(steps);
    for (int i = 0; i < 2; ++i) {
        column->addWidget(new BoxSkeleton({.width = 140, .height = 16, .cornerRadius = 4}, this));
        column->addWidget(new BoxSkeleton({.height = 44, .cornerRadius = 8}, this));
    }
    // The stretch takes the spare height and so holds the last box at the bottom edge.
    column->addStretch(1);
    column->addWidget(new BoxSkeleton({.height = 48, .cornerRadius = 8}, this));
}

} // namespace tovra::quiz
