/*
 * Draws a filled, optionally bordered button whose settings arrive as one Args value and can be
 * replaced through setArgs. The effective getters resolve those settings against theme defaults,
 * and painting reads them directly except for the fill, which fades through m_shownFill. Presses,
 * releases and later setArgs calls start a fade, while a click runs either the guarded action or
 * the plain callback.
 */
#include "widgets/controls/rounded_tovra_button.h"

#include "widgets/controls/control_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tovra {

namespace {
constexpr int kButtonMinWidth = 88;
constexpr int kButtonMinHeight = 36;
constexpr int kButtonAnimationMs = 200;
} // namespace

RoundedTovraButton::RoundedTovraButton(Args args, QWidget *parent)
    : QAbstractButton(parent), m_fade(new QVariantAnimation(this))
{
    m_fade->setDuration(kButtonAnimationMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shownFill = value.value<QColor>();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_args.disabled)
            return;
        // The action wins when both callbacks are set; updateEnabled is handed along so the
        // enabled state can be worked out again around the run.
        if (m_args.action)
            runGuardedClick(*this, m_args.action, [this] { updateEnabled(); });
        else if (m_args.onPressed)
            m_args.onPressed();
    });
    connect(this, &QAbstractButton::pressed, this,
            [this] { animateTo(effectiveHighlightColor()); });
    connect(this, &QAbstractButton::released, this, [this] { animateTo(effectiveFillColor()); });
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setArgs(std::move(args));
}

void RoundedTovraButton::setArgs(Args args)
{
    m_args = std::move(args);
    setText(m_args.title);
    updateEnabled();
    // An invalid colour means nothing has been shown yet, so the first call takes the fill at once
    // and later calls fade to it.
    if (m_shownFill.isValid())
        animateTo(effectiveFillColor());
    else
        m_shownFill = effectiveFillColor();
    // The size hint depends on the title, padding and font, so layouts must ask for it again.
    updateGeometry();
    update();
}

void RoundedTovraButton::updateEnabled()
{
    // A disabled button has no action attached at all; a running action keeps it disabled.
    setEnabled(!m_args.disabled && (m_args.onPressed || m_args.action) && !isRunningClick(*this));
}

QColor RoundedTovraButton::effectiveFillColor() const
{
    if (m_args.disabled)
        return ctl::disabledColor();
    return m_args.fillColor.value_or(ctl::primaryColor());
}

QColor RoundedTovraButton::effectiveHighlightColor() const
{
    if (m_args.highlightColor)
        return *m_args.highlightColor;
    return ctl::lighten(m_args.fillColor.value_or(ctl::primaryColor()), 0.15);
}

QColor RoundedTovraButton::effectiveBorderColor() const
{
    // Transparent stands for no border: paintEvent skips the outline when alpha is 0.
    if (!m_args.bordered || m_args.disabled)
        return Qt::transparent;
    return m_args.borderColor.value_or(ctl::primaryColor());
}

QColor RoundedTovraButton::effectiveTextColor() const
{
    if (m_args.disabled)
        return ctl::scaffoldBackgroundColor();
    return m_args.textColor.value_or(ctl::labelLargeColor());
}

QFont RoundedTovraButton::effectiveFont() const
{
    if (m_args.disabled || !m_args.textStyle)
        return ctl::labelLarge();
    return *m_args.textStyle;
}

QSize RoundedTovraButton::sizeHint() const
{
    const QMargins pad = m_args.padding.value_or(QMargins(0, 12, 0, 12));
    const QFontMetrics metrics(effectiveFont());
    // The title sits above a spacer 1.7 high.
    const int height = pad.top() + metrics.height() + 2 + pad.bottom();
    // A 100-pixel title with the default padding gives 0 + 100 + 32 + 0 = 132; a 40-pixel one
    // gives 72, which is raised to the minimum of 88.
    const int width = pad.left() + metrics.horizontalAdvance(m_args.title) + 32 + pad.right();
    return {std::max(kButtonMinWidth, width), std::max(kButtonMinHeight, height)};
}

QSize RoundedTovraButton::minimumSizeHint() const
{
    return {kButtonMinWidth, kButtonMinHeight};
}

void RoundedTovraButton::animateTo(const QColor &color)
{
    m_fade->stop();
    // Starting from the colour on screen lets a quick press and release turn back in mid-fade
    // without a jump.
    m_fade->setStartValue(m_shownFill);
    m_fade->setEndValue(color);
    m_fade->start();
}

void RoundedTovraButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The QWidget default would pass the event to mousePressEvent and press the button again.
    event->accept();
}

void RoundedTovraButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, m_args.cornerRadius, m_args.cornerRadius);
    // The disabled colour bypasses m_shownFill, so it shows at once even while a fade is running.
    painter.fillPath(path, m_args.disabled ? ctl::disabledColor() : m_shownFill);
    const QColor border = effectiveBorderColor();
    if (border.alpha() > 0) {
        painter.setPen(QPen(border, 1));
        painter.drawPath(path);
    }
    painter.setFont(effectiveFont());
    painter.setPen(effectiveTextColor());
    QRect textBox = rect();
    // Taking 2 pixels off the bottom lifts the centred title by about one, matching the 2 that
    // sizeHint adds below it.
    textBox.setBottom(textBox.bottom() - 2);
    painter.drawText(textBox, Qt::AlignCenter, m_args.title);
}

} // namespace tovra
