#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

class QVariantAnimation;

namespace tovra {

/// A shimmer over a whole skeleton list: the given rows of placeholder shapes painted through
/// the divider-to-primary gradient, swept left to right every 2 s.
class SkeletonLoader final : public QWidget
{
    Q_OBJECT

public:
    /// One skeleton row: its height and the rounded shapes in it (x, y relative to the row).
    struct Row
    {
        int height = 0;
        QList<QRectF> shapes;
        double radius = 4;
    };

    explicit SkeletonLoader(QList<Row> rows, QWidget *parent = nullptr);

    /// A list row of an avatar and two text lines, repeated.
    [[nodiscard]] static QList<Row> listRows(int count, int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Row> m_rows;
    QVariantAnimation *m_sweep = nullptr;
};

} // namespace tovra
