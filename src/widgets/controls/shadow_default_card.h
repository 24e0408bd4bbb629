#pragma once

#include "shared/config/decoration_default.h"

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovra {

/// The standard card: a rounded box in the scaffold colour with shadows around its child.
class ShadowDefaultCard final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QWidget *child = nullptr;
        std::function<void()> onTap;
        std::optional<QMargins> padding;
        QMargins margin;
        std::optional<int> width;
        std::optional<int> height;
        std::optional<double> cornerRadius;
        std::optional<QColor> borderColor;
        std::optional<QList<BoxShadow>> shadows;
    };

    explicit ShadowDefaultCard(Args args, QWidget *parent = nullptr);

    [[nodiscard]] QMargins padding() const { return m_padding; }
    [[nodiscard]] double cornerRadius() const { return m_radius; }
    [[nodiscard]] const QList<BoxShadow> &shadows() const { return m_shadows; }
    [[nodiscard]] QWidget *child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_child = nullptr;
    std::function<void()> m_onTap;
    QMargins m_padding;
    QMargins m_margin;
    double m_radius = 8;
    std::optional<QColor> m_border;
    QList<BoxShadow> m_shadows;
};

/// Paints rounded-box shadows as a few widening translucent layers.
void paintBoxShadows(QPainter &painter, const QRectF &box, double radius,
                     const QList<BoxShadow> &shadows);

/// The cached picture `paintBoxShadows` copies from: the corners and a single line of each edge,
/// stretched when painted, so a tall card costs no more than a small one.
[[nodiscard]] QPixmap boxShadowPicture(const QRectF &box, double radius,
                                       const QList<BoxShadow> &shadows, qreal ratio,
                                       bool antialiased);

} // namespace tovra
