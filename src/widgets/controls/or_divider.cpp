/*
 * Paints a translated word in the middle with a thin horizontal line on each side, measuring the
 * text at every paint so the lines take whatever width is left.
 */
#include "widgets/controls/or_divider.h"

#include "core/i18n.h"
#include "widgets/controls/control_style.h"

#include <QPainter>

namespace tovra {

namespace {
constexpr int kOrSpace = 10;
const QColor kOrGrey(0x9E, 0x9E, 0x9E);
} // namespace

OrDivider::OrDivider(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize OrDivider::sizeHint() const
{
    return {200, QFontMetrics(ctl::font(13, 400)).height()};
}

void OrDivider::buildDivider(QPainter &painter, const QRectF &box) const
{
    painter.setPen(QPen(ctl::dividerColor(), 1));
    const double y = box.center().y();
    painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
}

void OrDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont font = ctl::font(13, 400);
    const QString text = i18n(QStringLiteral("or"));
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    // Each line gets half of what the word and its two 10-pixel gaps leave: at width 200 with a
    // 20-pixel word, (200 - 20 - 20) / 2 = 80, so the word starts at 90.
    const double side = (width() - textWidth - 2 * kOrSpace) / 2.0;
    buildDivider(painter, QRectF(0, 0, side, height()));
    buildDivider(painter, QRectF(width() - side, 0, side, height()));
    painter.setFont(font);
    painter.setPen(kOrGrey);
    painter.drawText(QRectF(side + kOrSpace, 0, textWidth, height()), Qt::AlignCenter, text);
}

} // namespace tovra
