/*
 * Draws a round button with two faces on top of each other: the close face stays fixed below while
 * the open face moves away above it. One number, the openness from 0 to 1, decides how far the
 * open face has gone. setOpen changes it at once or through the animation, and either way a
 * repaint follows. A click does not change it here, so the owner has to call setOpen.
 */
#include "screens/main_tab_bar/floating_menu_toggle.h"

#include "core/i18n.h"
#include "screens/main_tab_bar/floating_menu.h"

#include <QEasingCurve>
#include <QIcon>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace tovra::screens {

namespace {

// The part of the run from `begin` to `end`, as 0..1 through `curve`.
double interval(double t, double begin, double end, QEasingCurve::Type curve)
{
    // `end` must be greater than `begin`, as their difference is the divisor; the clamp holds the
    // result outside the window. For 0 to 0.5, t = 0.25 is halfway, which OutCubic turns into
    // 0.875.
    return QEasingCurve(curve).valueForProgress(std::clamp((t - begin) / (end - begin), 0.0, 1.0));
}

void drawFace(QPainter &painter, const QRectF &circle, const QColor &fill, const QPixmap &icon)
{
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    const QSizeF size = icon.deviceIndependentSize();
    painter.drawPixmap(circle.center() - QPointF(size.width() / 2, size.height() / 2), icon);
}

} // namespace

FloatingMenuToggle::FloatingMenuToggle(Face open, Face close, QWidget *parent)
    : QAbstractButton(parent)
    , m_openIcon(QIcon(assetsDir() + QLatin1Char('/') + open.icon).pixmap(kIcon, kIcon))
    , m_openFill(open.fill)
    , m_closeIcon(QIcon(assetsDir() + QLatin1Char('/') + close.icon).pixmap(kIcon, kIcon))
    , m_closeFill(close.fill)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("FloatingMenuClose"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSize, kSize);
    m_animation->setDuration(FloatingMenu::kDurationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_openness = value.toDouble();
        update();
    });
}

void FloatingMenuToggle::setOpen(bool open, bool animated)
{
    const double target = open ? 1 : 0;
    m_animation->stop();
    if (!animated) {
        m_openness = target;
        update();
        return;
    }
    // Starts from the current openness, so a reversal at 0.6 runs on from 0.6 without a jump.
    m_animation->setStartValue(m_openness);
    m_animation->setEndValue(target);
    m_animation->start();
}

void FloatingMenuToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    const QRectF circle = QRectF(rect()).adjusted(2, 2, -2, -2);
    drawFace(painter, circle, m_closeFill, m_closeIcon);

    // Shrinks and turns over the first half, fades over the last three quarters.
    const double turn = interval(m_openness, 0, 0.5, QEasingCurve::OutCubic);
    const double fade = interval(m_openness, 0.25, 1, QEasingCurve::InOutCubic);
    if (fade >= 1)
        return;
    painter.setOpacity(1 - fade);
    // Moving the origin to the centre and back makes the face turn and shrink about its own
    // middle. From openness 0.5 on it stays at half a turn and 0.7 of its size.
    painter.translate(circle.center());
    painter.rotate(-180 * turn);
    const double scale = 1 - 0.3 * turn;
    painter.scale(scale, scale);
    painter.translate(-circle.center());
    drawFace(painter, circle, m_openFill, m_openIcon);
}

} // namespace tovra::screens
