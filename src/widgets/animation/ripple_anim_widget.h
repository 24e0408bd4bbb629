#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QWidget>

class QPainter;
class QTimeLine;

namespace tovra {

/// Paints the pulsing rings of `RippleAnimWidget` for one animation value.
class CirclePainter
{
public:
    static constexpr double kBaseRadius = 20;
    static constexpr int kRingCount = 7;

    explicit CirclePainter(QColor color);

    void paint(QPainter &painter, const QRectF &area, double value) const;
    void circle(QPainter &painter, const QRectF &rect, int index, double value, int count) const;

private:
    QColor m_color;
};

/// Pulsing rings that grow from the centre behind a child, repeating over the period.
class RippleAnimWidget final : public QWidget
{
    Q_OBJECT

public:
    RippleAnimWidget(QWidget *child, QColor color, int periodMs, QWidget *parent = nullptr);

    [[nodiscard]] double value() const { return m_value; }
    /// The controller's tick, 10 a second: the rings that can be seen grow about 2 points a
    /// tick (only the fading ones more), which still reads as smooth, and every tick repaints
    /// what lies under the rings.
    static constexpr int kTickMs = 100;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    [[nodiscard]] const QPixmap &frameAt(double value);

    QWidget *m_child;
    CirclePainter m_painter;
    QTimeLine *m_controller = nullptr;
    double m_value = 0;
    /// One picture per tick of the period, drawn on first use; the rings repeat every period.
    QList<QPixmap> m_frames;
};

} // namespace tovra
