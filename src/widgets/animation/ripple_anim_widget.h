#pragma once

#include <QColor>
#include <QWidget>

class QPainter;
class QVariantAnimation;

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

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_child;
    CirclePainter m_painter;
    QVariantAnimation *m_controller = nullptr;
    double m_value = 0;
};

} // namespace tovra
