/*
 * Paints a turning ring picture around a still logo on a square widget of fixed side. The
 * constructor loads both pictures, tints the ring and starts a looping animation that holds the
 * angle. Each new angle asks for a repaint, and paintEvent reads the angle back from the
 * animation, so no separate angle is stored. Stopping the animation leaves the ring at its last
 * angle.
 */
#include "features/buysell/ui/buy_sell/order_waiting_indicator.h"

#include "core/i18n.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tovra::buysell {

namespace {

// The ring is drawn in the theme's primary colour whatever colour the picture has.
QPixmap tinted(const QPixmap &source, const QColor &color)
{
    if (source.isNull())
        return source;
    QPixmap result(source.size());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(0, 0, source);
    // SourceIn keeps the alpha already in the result and takes the colour from the fill, so a half
    // transparent edge pixel stays half transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    return result;
}

} // namespace

OrderWaitingIndicator::OrderWaitingIndicator(int side, QWidget *parent)
    : QWidget(parent)
    , m_side(side)
    , m_ring(tinted(QPixmap(assetsDir() + QStringLiteral("/images/buysell/ic_circle_progress.png")),
                    ThemeModel::current().primaryColor))
    , m_logo(assetsDir() + QStringLiteral("/images/tovra_logo/tovra_logo_3x.png"))
    , m_turn(new QVariantAnimation(this))
{
    setFixedSize(side, side);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(kPeriodMs);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
    setRunning(true);
}

void OrderWaitingIndicator::setRunning(bool running)
{
    if (running)
        m_turn->start();
    else
        m_turn->stop();
}

bool OrderWaitingIndicator::isRunning() const
{
    return m_turn->state() == QAbstractAnimation::Running;
}

void OrderWaitingIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, m_side, m_side);
    painter.save();
    // Rotation works around the origin, so the origin sits at the box centre while the ring turns;
    // otherwise it would swing around the top left corner.
    painter.translate(box.center());
    painter.rotate(m_turn->currentValue().toDouble());
    painter.translate(-box.center());
    painter.drawPixmap(box.toRect(), m_ring);
    painter.restore();
    // Two fifths of the side: 60 gives 24, whose centre in whole pixels is 11, so the logo moves
    // by 30 - 11 = 19 and covers pixels 19 to 42.
    const int logoSide = m_side * 2 / 5;
    const QRect logo(QPoint(), QSize(logoSide, logoSide));
    painter.drawPixmap(logo.translated(box.center().toPoint() - logo.center()),
                       m_logo.scaled(logo.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace tovra::buysell
