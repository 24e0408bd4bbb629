/*
 * Paints rows of placeholder shapes with a moving shimmer. An endless animation supplies a
 * position from 0 to 1 and requests a repaint on each change, and painting stacks the rows into
 * one path and hands it over with that position.
 */
#include "widgets/states/skeleton_loader.h"

#include "widgets/controls/control_style.h"
#include "widgets/states/box_skeleton.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tovra {

SkeletonLoader::SkeletonLoader(QList<Row> rows, QWidget *parent)
    : QWidget(parent), m_rows(std::move(rows)), m_sweep(new QVariantAnimation(this))
{
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(1.0);
    m_sweep->setDuration(2000);
    // A loop count of -1 repeats the sweep without end.
    m_sweep->setLoopCount(-1);
    connect(m_sweep, &QVariantAnimation::valueChanged, this, [this] { update(); });
    m_sweep->start();
}

// The shapes are fixed for the given width and don't follow a later resize. For a width of 400 the
// text lines are 180 and 120 wide, and the right block starts at 320, leaving 16 at the edge.
QList<SkeletonLoader::Row> SkeletonLoader::listRows(int count, int width)
{
    QList<Row> rows;
    for (int i = 0; i < count; ++i) {
        Row row;
        row.height = 72;
        row.shapes = {QRectF(16, 16, 40, 40), QRectF(68, 20, width * 0.45, 12),
                      QRectF(68, 42, width * 0.3, 10), QRectF(width - 16 - 64, 26, 64, 14)};
        row.radius = 6;
        rows.append(row);
    }
    return rows;
}

void SkeletonLoader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One path for all rows lets a single sweep cross the whole widget.
    QPainterPath shapes;
    double y = 0;
    for (const Row &row : std::as_const(m_rows)) {
        for (const QRectF &shape : row.shapes)
            shapes.addRoundedRect(shape.translated(0, y), row.radius, row.radius);
        y += row.height;
        // Rows past the bottom edge are skipped: at height 300 with rows of 72, five are added
        // before y reaches 360.
        if (y > height())
            break;
    }
    BoxSkeleton::paintShimmer(painter, rect(), shapes, m_sweep->currentValue().toDouble(),
                              ctl::dividerColor(), ctl::lighten(ctl::primaryColor(), 0.3), false);
}

} // namespace tovra
