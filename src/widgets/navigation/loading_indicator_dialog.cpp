/*
 * Draws a three-quarter arc that an endless one-second animation turns by storing its angle and
 * asking for a repaint.
 */
#include "widgets/navigation/loading_indicator_dialog.h"

#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tovra {

LoadingIndicatorDialog::LoadingIndicatorDialog(QWidget *parent) : QWidget(parent)
{
    setFixedSize(64, 64);
    m_spin = new QVariantAnimation(this);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toDouble();
        update();
    });
    m_spin->start();
}

void LoadingIndicatorDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeModel::current().primaryColor, 4.0, Qt::SolidLine, Qt::RoundCap));
    const QRectF ring = QRectF(rect()).adjusted(14, 14, -14, -14);
    // `drawArc` counts sixteenths of a degree, counter-clockwise when positive, so the minus turns
    // the ring clockwise: at 90 degrees the start is -1440, with the span fixed at 4320.
    painter.drawArc(ring, int(-m_angle * 16), 270 * 16);
}

} // namespace tovra
