/*
 * Paints a round or square box with wrapped text beside it. textRect() is the one measure behind
 * the size hint, the height for a width and the painting, so the reserved space and the drawn text
 * agree. A click doesn't change the selection here; the owner reacts to it and calls
 * setSelected().
 */
#include "features/ekyc/document_capture/ui/widgets/ekyc_check_box_title.h"

#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tovra::ekyc {

namespace {

constexpr int kEkycBox = 18;
constexpr int kEkycBoxGap = 8;

} // namespace

EkycCheckBoxTitle::EkycCheckBoxTitle(QString text, Shape shape, QWidget *parent)
    : QAbstractButton(parent), m_shape(shape)
{
    setText(std::move(text));
    setCursor(Qt::PointingHandCursor);
    setFont(ThemeModel::current().bodyMedium.font());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void EkycCheckBoxTitle::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

// At width 126 the text starts at 26 and wraps within 100; at width 50 the remaining 24 is raised
// to 40. The height is at least that of the box, even for empty text.
QRect EkycCheckBoxTitle::textRect(int width) const
{
    const int left = kEkycBox + kEkycBoxGap;
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, std::max(40, width - left), 2000),
                                                    Qt::TextWordWrap, text());
    return {left, 0, bounds.width(), std::max(kEkycBox, bounds.height())};
}

QSize EkycCheckBoxTitle::sizeHint() const
{
    const QRect textBox = textRect(320);
    // QRect::right() is left + width - 1, so the 1 restores the full width: 26 + 100 gives right()
    // 125 and a hint of 126.
    return {textBox.right() + 1, textBox.height()};
}

int EkycCheckBoxTitle::heightForWidth(int width) const
{
    return textRect(width).height();
}

void EkycCheckBoxTitle::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeModel::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 16 pixel side leaves a 1 pixel margin for the pen. A row 18 high puts the box at y 1;
    // one of 20 or more puts it at y 2, beside the first text line.
    const QRectF box(1, (std::min(height(), kEkycBox + 2) - kEkycBox) / 2.0 + 1, kEkycBox - 2,
                     kEkycBox - 2);
    QPainterPath shape;
    if (m_shape == Shape::circle)
        shape.addEllipse(box);
    else
        shape.addRoundedRect(box, 3, 3);
    if (m_selected) {
        painter.fillPath(shape, theme.primaryColor);
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c = box.center();
        painter.drawPolyline(QPolygonF{c + QPointF(-4, 0), c + QPointF(-1, 3), c + QPointF(4, -3)});
    } else {
        painter.setPen(QPen(Qt::gray, 2));
        painter.drawPath(shape);
    }
    painter.setPen(Qt::black);
    painter.setFont(font());
    painter.drawText(textRect(width()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());
}

} // namespace tovra::ekyc
