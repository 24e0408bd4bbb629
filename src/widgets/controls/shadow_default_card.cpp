#include "widgets/controls/shadow_default_card.h"

#include "widgets/controls/control_style.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QThread>
#include <QVBoxLayout>

namespace tovra {

namespace {

void drawShadowLayers(QPainter &painter, const QRectF &box, double radius,
                      const QList<BoxShadow> &shadows)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const auto &shadow : shadows) {
        const int layers = std::max(1, static_cast<int>(shadow.blurRadius));
        QColor color = shadow.color;
        const double alpha = shadow.color.alphaF() / layers;
        for (int i = layers; i >= 1; --i) {
            color.setAlphaF(static_cast<float>(alpha * 1.6 * (layers - i + 1) / layers));
            const double grow = shadow.spreadRadius + i * 0.5;
            QPainterPath path;
            path.addRoundedRect(box.translated(shadow.offset).adjusted(-grow, -grow, grow, grow),
                                radius + grow, radius + grow);
            painter.fillPath(path, color);
        }
    }
    painter.restore();
}

/// What the shadows cover around `box`, whole pixels.
QRect shadowBounds(const QRectF &box, const QList<BoxShadow> &shadows)
{
    QRectF bounds = box;
    for (const auto &shadow : shadows) {
        const double grow =
            shadow.spreadRadius + std::max(1, static_cast<int>(shadow.blurRadius)) * 0.5 + 1;
        bounds |= box.translated(shadow.offset).adjusted(-grow, -grow, grow, grow);
    }
    return bounds.toAlignedRect();
}

QString shadowKey(const QRectF &local, double radius, const QList<BoxShadow> &shadows, qreal ratio,
                  bool antialiased)
{
    QString key = QStringLiteral("shadow:%1,%2,%3,%4:%5:%6:%7")
                      .arg(local.x())
                      .arg(local.y())
                      .arg(local.width())
                      .arg(local.height())
                      .arg(radius)
                      .arg(ratio)
                      .arg(antialiased);
    for (const auto &shadow : shadows)
        key += QStringLiteral(":%1,%2,%3,%4,%5")
                   .arg(shadow.color.rgba())
                   .arg(shadow.offset.x())
                   .arg(shadow.offset.y())
                   .arg(shadow.blurRadius)
                   .arg(shadow.spreadRadius);
    return key;
}

} // namespace

void paintBoxShadows(QPainter &painter, const QRectF &box, double radius,
                     const QList<BoxShadow> &shadows)
{
    // Cards repaint on every price change: the layers are drawn once per size and copied after.
    if (painter.worldTransform().type() > QTransform::TxTranslate ||
        QThread::currentThread() != QCoreApplication::instance()->thread()) {
        drawShadowLayers(painter, box, radius, shadows);
        return;
    }
    const QRect bounds = shadowBounds(box, shadows);
    const QRectF local = box.translated(-bounds.topLeft());
    const qreal ratio = painter.device()->devicePixelRatioF();
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    const QString key = shadowKey(local, radius, shadows, ratio, antialiased);
    QPixmap layers;
    if (!QPixmapCache::find(key, &layers)) {
        layers = QPixmap((QSizeF(bounds.size()) * ratio).toSize());
        layers.setDevicePixelRatio(ratio);
        layers.fill(Qt::transparent);
        QPainter cache(&layers);
        cache.setRenderHint(QPainter::Antialiasing, antialiased);
        drawShadowLayers(cache, local, radius, shadows);
        cache.end();
        QPixmapCache::insert(key, layers);
    }
    painter.drawPixmap(bounds.topLeft(), layers);
}

ShadowDefaultCard::ShadowDefaultCard(Args args, QWidget *parent)
    : QWidget(parent)
    , m_child(args.child)
    , m_onTap(std::move(args.onTap))
    , m_padding(args.padding.value_or(QMargins(16, 16, 16, 16)))
    , m_margin(args.margin)
    , m_radius(args.cornerRadius.value_or(8))
    , m_border(args.borderColor)
    , m_shadows(args.shadows.value_or(decoration_default::boxShadowDefault()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(m_margin + m_padding);
    if (m_child)
        layout->addWidget(m_child);
    if (args.width)
        setFixedWidth(*args.width);
    if (args.height)
        setFixedHeight(*args.height);
}

void ShadowDefaultCard::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(m_onTap != nullptr);
}

// Taps count only where the child itself is hit; a child that takes taps handles them itself.
void ShadowDefaultCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_onTap && m_child && event->button() == Qt::LeftButton &&
        m_child->geometry().contains(event->position().toPoint()))
        m_onTap();
}

void ShadowDefaultCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect().marginsRemoved(m_margin)).adjusted(0.5, 0.5, -0.5, -0.5);
    paintBoxShadows(painter, box, m_radius, m_shadows);
    QPainterPath path;
    path.addRoundedRect(box, m_radius, m_radius);
    painter.fillPath(path, ctl::scaffoldBackgroundColor());
    if (m_border) {
        painter.setPen(QPen(*m_border, 1));
        painter.drawPath(path);
    }
}

} // namespace tovra
