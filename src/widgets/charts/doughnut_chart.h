#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace tovra {

struct DoughnutChartSlice
{
    double value = 0;
    QColor color;
    /// Drawn outside the ring with a connector when the chart shows outside labels.
    QString outsideLabel;

    bool operator==(const DoughnutChartSlice &) const = default;
};

/// The ring's size within the widget, as fractions of the smaller side (the plot area's
/// measures of the platform's pie control): outer diameter `pieSize`, hole diameter `holeSize`.
/// With `outsideLabels` the ring leaves room around it for the labels instead.
struct DoughnutChartStyle
{
    double pieSize = 0.95;
    double holeSize = 0.6;
    bool outsideLabels = false;
    /// Outside labels written in their slice's colour rather than the text colour.
    bool labelsInSliceColor = false;
};

/// A painted doughnut: slices clockwise from 12 o'clock in proportion to their values; a
/// release on a slice emits `sliceClicked`.
class DoughnutChart final : public QWidget
{
    Q_OBJECT

public:
    explicit DoughnutChart(DoughnutChartStyle style, QWidget *parent = nullptr);

    void setSlices(QList<DoughnutChartSlice> slices);
    [[nodiscard]] const QList<DoughnutChartSlice> &slices() const { return m_slices; }
    /// The slice under `point`, -1 for none (the hole, outside, no slices).
    [[nodiscard]] int sliceAt(const QPoint &point) const;
    /// The outer radius the ring takes in the widget's current size.
    [[nodiscard]] double outerRadius() const;
    /// The radius of the hole, where a centre text has room.
    [[nodiscard]] double innerRadius() const;

    /// Where one slice's outside label is drawn, and where its connector starts and ends.
    struct OutsideLabel
    {
        int slice = 0;
        QRectF box;
        QPointF from;
        QPointF to;
    };
    /// The outside labels as the current size places them: clear of each other where the room
    /// allows, and always whole inside the widget.
    [[nodiscard]] QList<OutsideLabel> outsideLabels() const;

Q_SIGNALS:
    void sliceClicked(int index, const QPoint &globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] double total() const;

    DoughnutChartStyle m_style;
    QList<DoughnutChartSlice> m_slices;
};

} // namespace tovra
