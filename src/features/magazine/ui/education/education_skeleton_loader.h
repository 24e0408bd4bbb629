#pragma once

#include <QWidget>

namespace tovra::magazine {

/// The course while it loads: bars and rows of a circle beside two rounded bars, shimmering.
class EducationSkeletonLoader final : public QWidget
{
    Q_OBJECT

public:
    explicit EducationSkeletonLoader(QWidget *parent = nullptr);
};

/// One placeholder row: a circle beside two rounded bars.
class EducationSkeletonItem final : public QWidget
{
    Q_OBJECT

public:
    explicit EducationSkeletonItem(QWidget *parent = nullptr);
};

} // namespace tovra::magazine
