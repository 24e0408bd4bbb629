/*
 * Both widgets build fixed placeholder geometry in their constructors and hold no state;
 * BoxSkeleton does the drawing.
 */
#include "features/magazine/ui/education/education_skeleton_loader.h"

#include "widgets/states/box_skeleton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovra::magazine {

EducationSkeletonItem::EducationSkeletonItem(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    // The radius is half the 44 px side, which turns the square box into a circle.
    row->addWidget(new BoxSkeleton({.width = 44, .height = 44, .cornerRadius = 22}, this));
    auto *bars = new QVBoxLayout;
    bars->setSpacing(8);
    bars->addWidget(new BoxSkeleton({.height = 12, .cornerRadius = 6}, this));
    auto *shortBar = new BoxSkeleton({.width = 140, .height = 12, .cornerRadius = 6}, this);
    bars->addWidget(shortBar);
    row->addLayout(bars, 1);
}

EducationSkeletonLoader::EducationSkeletonLoader(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addWidget(new BoxSkeleton({.height = 120, .cornerRadius = 16}, this));
    for (int i = 0; i < 6; ++i)
        column->addWidget(new EducationSkeletonItem(this));
    // The stretch takes the spare height, so the card and the six rows stay packed at the top of a
    // tall page.
    column->addStretch(1);
}

} // namespace tovra::magazine
