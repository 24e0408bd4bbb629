#include "widgets/controls/shadow_default_card.h"

#include "widgets/controls/control_style.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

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

QString shadowKey(const QRectF &local, QSize pixels, double radius, const QList<BoxShadow> &shadows,
                  qreal ratio, bool antialiased)
{
    QString key = QStringLiteral("shadow:%1,%2,%3,%4:%5x%6:%7:%8:%9")
                      .arg(local.x())
                      .arg(local.y())
                      .arg(local.width())
                      .arg(local.height())
                      .arg(pixels.width())
                      .arg(pixels.height())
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

/// One axis of the shadows' bounds cut in three: the `head` and `tail` pixels hold the corners,
/// and between them every line is the same, so the picture keeps one and stretches it.
struct ShadowAxis
{
    int full = 0;
    int head = 0;
    int tail = 0;

    [[nodiscard]] bool cut() const { return head + 1 + tail < full; }
    [[nodiscard]] int kept() const { return cut() ? head + 1 + tail : full; }
};

/// `start` and `end` are the box's edges on this axis, within bounds `full` long; `least` and
/// `most` the shadows' smallest and largest offsets along it.
ShadowAxis shadowAxis(int full, double start, double end, double least, double most, double radius)
{
    ShadowAxis axis{full};
    // A pixel more on each side for the edges' antialiasing.
    axis.head = int(std::ceil(start + most + radius)) + 1;
    axis.tail = int(std::ceil(full - (end + least - radius))) + 1;
    return axis;
}

/// The pieces of one axis: from the kept picture (`from`, `length`) to the bounds (`to`, `span`).
struct ShadowPiece
{
    int from;
    int length;
    int to;
    int span;
};

QList<ShadowPiece> shadowPieces(const ShadowAxis &axis)
{
    if (!axis.cut())
        return {{0, axis.full, 0, axis.full}};
    return {{0, axis.head, 0, axis.head},
            {axis.head, 1, axis.head, axis.full - axis.head - axis.tail},
            {axis.head + 1, axis.tail, axis.full - axis.tail, axis.tail}};
}

/// Where the shadows of `box` fall and how each axis is cut.
struct ShadowCut
{
    QRect bounds;
    QRectF local;
    ShadowAxis across;
    ShadowAxis down;
};

ShadowCut shadowCut(const QRectF &box, double radius, const QList<BoxShadow> &shadows, qreal ratio)
{
    ShadowCut cut;
    cut.bounds = shadowBounds(box, shadows);
    cut.local = box.translated(-cut.bounds.topLeft());
    cut.across.full = cut.bounds.width();
    cut.down.full = cut.bounds.height();
    // Cut on whole device pixels only, so each kept line lands where it was drawn.
    if (ratio != std::floor(ratio) || shadows.isEmpty())
        return cut;
    double left = shadows.first().offset.x(), right = left;
    double top = shadows.first().offset.y(), bottom = top;
    for (const auto &shadow : shadows) {
        left = std::min(left, shadow.offset.x());
        right = std::max(right, shadow.offset.x());
        top = std::min(top, shadow.offset.y());
        bottom = std::max(bottom, shadow.offset.y());
    }
    cut.across =
        shadowAxis(cut.bounds.width(), cut.local.left(), cut.local.right(), left, right, radius);
    cut.down =
        shadowAxis(cut.bounds.height(), cut.local.top(), cut.local.bottom(), top, bottom, radius);
    return cut;
}

QPixmap cachedShadowLayers(const ShadowCut &cut, double radius, const QList<BoxShadow> &shadows,
                           qreal ratio, bool antialiased)
{
    const QSize kept(cut.across.kept(), cut.down.kept());
    const QRectF keptBox(cut.local.topLeft(),
                         cut.local.size() - QSizeF(cut.bounds.width() - kept.width(),
                                                   cut.bounds.height() - kept.height()));
    const QString key = shadowKey(keptBox, kept, radius, shadows, ratio, antialiased);
    QPixmap layers;
    if (!QPixmapCache::find(key, &layers)) {
        layers = QPixmap((QSizeF(kept) * ratio).toSize());
        layers.setDevicePixelRatio(ratio);
        layers.fill(Qt::transparent);
        QPainter cache(&layers);
        cache.setRenderHint(QPainter::Antialiasing, antialiased);
        drawShadowLayers(cache, keptBox, radius, shadows);
        cache.end();
        QPixmapCache::insert(key, layers);
    }
    return layers;
}

} // namespace

QPixmap boxShadowPicture(const QRectF &box, double radius, const QList<BoxShadow> &shadows,
                         qreal ratio, bool antialiased)
{
    return cachedShadowLayers(shadowCut(box, radius, shadows, ratio), radius, shadows, ratio,
                              antialiased);
}

void paintBoxShadows(QPainter &painter, const QRectF &box, double radius,
                     const QList<BoxShadow> &shadows)
{
    // Cards repaint on every price change: the layers are drawn once per look and copied after.
    if (painter.worldTransform().type() > QTransform::TxTranslate ||
        QThread::currentThread() != QCoreApplication::instance()->thread()) {
        drawShadowLayers(painter, box, radius, shadows);
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatioF();
    const ShadowCut cut = shadowCut(box, radius, shadows, ratio);
    const QPixmap layers = cachedShadowLayers(cut, radius, shadows, ratio,
                                              painter.testRenderHint(QPainter::Antialiasing));
    if (!cut.across.cut() && !cut.down.cut()) {
        painter.drawPixmap(cut.bounds.topLeft(), layers);
        return;
    }
    // The kept lines are stretched as they are: smoothing would blend in their neighbours.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const ShadowPiece &row : shadowPieces(cut.down)) {
        for (const ShadowPiece &column : shadowPieces(cut.across)) {
            const QRectF to(cut.bounds.x() + column.to, cut.bounds.y() + row.to, column.span,
                            row.span);
            const QRectF from(column.from * ratio, row.from * ratio, column.length * ratio,
                              row.length * ratio);
            painter.drawPixmap(to, layers, from);
        }
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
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

void ShadowDefaultCard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRectF box = QRectF(rect().marginsRemoved(m_margin)).adjusted(0.5, 0.5, -0.5, -0.5);
    // A figure inside the card repainting: there the card is its plain fill, with no shadow,
    // corner or border showing.
    const QRectF dirty = event->rect();
    const QColor fill = ctl::scaffoldBackgroundColor();
    if (fill.alpha() == 255 && (box.adjusted(m_radius, 1, -m_radius, -1).contains(dirty) ||
                                box.adjusted(1, m_radius, -1, -m_radius).contains(dirty))) {
        painter.fillRect(dirty, fill);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    paintBoxShadows(painter, box, m_radius, m_shadows);
    QPainterPath path;
    path.addRoundedRect(box, m_radius, m_radius);
    painter.fillPath(path, fill);
    if (m_border) {
        painter.setPen(QPen(*m_border, 1));
        painter.drawPath(path);
    }
}

} // namespace tovra
