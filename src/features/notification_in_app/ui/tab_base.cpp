/*
 * Paints a tab chip whose look follows a single number, the selection, from 0 when idle to 1 when
 * selected. `setSelected` animates that number, each animation step asks for a repaint, and
 * `paintEvent` blends the fill and text colours from it. Size hint and painting measure the text
 * with the same font and paddings, so they must be changed together.
 */
#include "features/notification_in_app/ui/tab_base.h"

#include "features/notification_in_app/ui/notification_colors.h"
#include "widgets/controls/control_style.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tovra::notification_in_app {

namespace {

constexpr int kChipFadeMs = 300;
constexpr int kChipHeight = 32;
constexpr int kChipPadding = 14;
constexpr int kChipDot = 6;
constexpr int kChipDotGap = 4;

// Blends each channel in a straight line: red 0.2 to 0.8 at `t` 0.5 gives 0.5. Alpha is not
// carried over, so the result is opaque.
QColor chipBlend(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

QFont chipFont()
{
    return ctl::font(14, 500);
}

} // namespace

TabBase::TabBase(const QString &title, QWidget *parent) : QAbstractButton(parent)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    // Focus comes by keyboard only, so a click does not bring up the focus outline.
    setFocusPolicy(Qt::TabFocus);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kChipFadeMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(0.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void TabBase::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // Read before the end values change, so a reversed fade goes on from the colour on screen.
    // Deselecting 150 ms into a fade from 0 to 1 runs from 0.5 back to 0, again over 300 ms.
    const double from = selection();
    m_fade->stop();
    m_fade->setStartValue(from);
    m_fade->setEndValue(selected ? 1.0 : 0.0);
    m_fade->start();
}

void TabBase::setHasUnread(bool hasUnread)
{
    if (hasUnread == m_hasUnread)
        return;
    m_hasUnread = hasUnread;
    // The dot changes the size hint, so the layout has to ask for it again.
    updateGeometry();
    update();
}

double TabBase::selection() const
{
    return m_fade->currentValue().isValid() ? m_fade->currentValue().toDouble()
                                            : (m_selected ? 1.0 : 0.0);
}

QSize TabBase::sizeHint() const
{
    const int textWidth = QFontMetrics(chipFont()).horizontalAdvance(text());
    // A 50 px text gives 50 + 28 = 78 px, and 88 with the dot and its gap.
    const int dot = m_hasUnread ? kChipDotGap + kChipDot : 0;
    return {textWidth + dot + 2 * kChipPadding, kChipHeight};
}

void TabBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = selection();
    // Inset by half a pixel so that the 1 px focus outline stays inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(chipBlend(kNotificationChipIdle, ctl::primaryColor(), t));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(chipFont());
    painter.setPen(chipBlend(kNotificationChipIdleText, Qt::white, t));
    const int textWidth = QFontMetrics(chipFont()).horizontalAdvance(text());
    const QRect textRect(kChipPadding, 0, textWidth, height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
    if (m_hasUnread) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kNotificationUnreadDot);
        // `right()` is the last pixel inside the rectangle: for a 50 px text it is 63, which puts
        // the dot at 67.
        painter.drawEllipse(QRectF(textRect.right() + kChipDotGap, (height() - kChipDot) / 2.0,
                                   kChipDot, kChipDot));
    }
    if (hasFocus()) {
        painter.setPen(QPen(ctl::primaryColor(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
}

} // namespace tovra::notification_in_app
