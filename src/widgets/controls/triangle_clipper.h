#pragma once

#include "widgets/controls/decoration_math.h"

#include <QWidget>

namespace tovra {

/// Clips its child to a triangle pointing down or up; recomputed on every resize.
class TriangleClipper final : public QWidget
{
    Q_OBJECT

public:
    TriangleClipper(TriangleClipperType type, QWidget *child, QWidget *parent = nullptr);

    [[nodiscard]] TriangleClipperType type() const { return m_type; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TriangleClipperType m_type;
    QWidget *m_child;
};

} // namespace tovra
