/*
 * Draws a button of a plus and a title in one of two styles: a dashed outline with the content at
 * its left, or a filled box with the content centred. inset() and titleFont() serve both
 * sizeHint() and paintEvent(), so the room asked for and the room painted rest on the same margins
 * and font. The height is fixed at kHeight, and a click runs the onPressed of the arguments.
 */
#include "widgets/controls/create_list_button.h"

#include "widgets/controls/control_style.h"

#include <QPainter>

namespace tovra {

namespace {

constexpr int kPlusGap = 4;
constexpr int kDashedPadding = 4;
constexpr double kCornerRadius = 8;

/// A plus of two round-capped strokes inside a `size` square, as the icons of the lists draw it.
void paintPlus(QPainter &painter, const QRectF &box, const QColor &color)
{
    const double size = box.width();
    // A sixth is left free at each end: a size of 12 gives strokes 8 long, before the round caps.
    const double margin = size / 6;
    painter.setPen(QPen(color, size <= 12 ? 1.6 : 1.8, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre = box.center();
    painter.drawLine(QPointF(centre.x(), box.top() + margin),
                     QPointF(centre.x(), box.bottom() - margin));
    painter.drawLine(QPointF(box.left() + margin, centre.y()),
                     QPointF(box.right() - margin, centre.y()));
}

} // namespace

CreateListButton::CreateListButton(Args args, QWidget *parent)
    : QAbstractButton(parent), m_args(std::move(args))
{
    setText(m_args.title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A copy, so that the function outlives its own call even if it deletes this button.
        const std::function<void()> onPressed = m_args.onPressed;
        if (onPressed)
            onPressed();
    });
}

QMargins CreateListButton::inset() const
{
    // Only the dashed look keeps a margin inside the widget, so its outline is smaller than the
    // clickable area.
    return m_args.look == Look::dashed ? QMargins(16, 8, 16, 8) : QMargins();
}

QFont CreateListButton::titleFont() const
{
    return m_args.font.value_or(font());
}

QSize CreateListButton::sizeHint() const
{
    const QMargins margins = inset();
    const int content =
        m_args.plusSize + kPlusGap + QFontMetrics(titleFont()).horizontalAdvance(text()) + 2 * 12;
    return {content + margins.left() + margins.right(), kHeight};
}

QSize CreateListButton::minimumSizeHint() const
{
    return sizeHint();
}

void CreateListButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = ctl::primaryColor();
    const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(inset()));
    if (m_args.look == Look::dashed) {
        painter.setPen(QPen(primary, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel in, so that the one-pixel line lies inside the box.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? m_args.fill.darker(106) : m_args.fill);
        painter.drawRoundedRect(box, kCornerRadius, kCornerRadius);
    }

    const QFont font = titleFont();
    const int textWidth = QFontMetrics(font).horizontalAdvance(text());
    const double contentWidth = m_args.plusSize + kPlusGap + textWidth;
    // Centred by the width of plus, gap and title: 12 + 4 + 100 = 116 in a box 200 wide starts 42
    // from its left.
    const double left = m_args.look == Look::dashed ? box.left() + kDashedPadding
                                                    : box.center().x() - contentWidth / 2;
    paintPlus(
        painter,
        QRectF(left, box.center().y() - m_args.plusSize / 2.0, m_args.plusSize, m_args.plusSize),
        primary);
    painter.setFont(font);
    painter.setPen(primary);
    painter.drawText(
        QRectF(left + m_args.plusSize + kPlusGap, box.top(), textWidth + 1, box.height()),
        Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace tovra
