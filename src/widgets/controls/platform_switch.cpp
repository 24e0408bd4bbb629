/*
 * Draws an on/off switch from an animated position between 0 (off) and 1 (on), not from the
 * checked state directly. A change of that state starts the slide, and each animation step stores
 * the position and repaints. The callback hangs on clicked, so setValue moves the thumb without
 * calling it.
 */
#include "widgets/controls/platform_switch.h"

#include "widgets/controls/control_style.h"
#include "widgets/theme/palette.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tovra {

namespace {
const QColor kSwitchActive(0x2F, 0x8B, 0xCB);
} // namespace

PlatformSwitch::PlatformSwitch(bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : QAbstractButton(parent)
    , m_onChanged(std::move(onChanged))
    , m_slide(new QVariantAnimation(this))
    , m_position(value ? 1 : 0)
{
    setCheckable(true);
    setChecked(value);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    m_slide->setDuration(150);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_position = v.toDouble();
        update();
    });
    // Connected after the initial setChecked, so a switch created on begins at 1 without sliding.
    // Starting from m_position lets a toggle in mid-slide turn back from where the thumb is.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        m_slide->stop();
        m_slide->setStartValue(m_position);
        m_slide->setEndValue(checked ? 1.0 : 0.0);
        m_slide->start();
    });
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        if (m_onChanged)
            m_onChanged(checked);
    });
}

void PlatformSwitch::setValue(bool value)
{
    setChecked(value);
}

QSize PlatformSwitch::sizeHint() const
{
    return {44, 24};
}

void PlatformSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor track = kSwitchActive;
    track.setAlphaF(0.5F);
    const QColor off = ctl::disabledColor();
    const QColor trackColor = m_position > 0.5 ? track : off;
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(QRectF(4, 5, width() - 8, height() - 10), 7, 7);
    // At 44 by 24 the thumb is 20 wide and travels 44 - 24 = 20, from x = 2 to x = 22, leaving 2
    // pixels at either end.
    const double x = 2 + m_position * (width() - height());
    painter.setBrush(m_position > 0.5 ? kSwitchActive : ctl::scaffoldBackgroundColor());
    painter.setPen(QPen(QColor::fromRgba(palette::kShadowSoft), 1));
    painter.drawEllipse(QRectF(x, 2, height() - 4, height() - 4));
}

} // namespace tovra
