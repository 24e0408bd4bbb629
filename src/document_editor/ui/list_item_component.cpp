/*
 * Lays out a list row: a marker column on the left and the item's text filling the rest. The
 * marker is painted by a replaceable function, and two default painters, for a dot and a numeral,
 * are defined here. The width from the indent calculator is used for measuring, painting and
 * placing the text, so these three must agree.
 */
#include "document_editor/ui/list_item_component.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>

namespace tovra::document_editor {

namespace {

constexpr double kMarkerColumnWidth = 28.0;
constexpr double kDotSize = 4.0;
constexpr double kDotMarginTop = 2.0;
constexpr double kDotMarginRight = 10.0;
constexpr double kNumeralPaddingRight = 5.0;

} // namespace

double defaultIndentCalculator(const TextStyle &, int)
{
    return kMarkerColumnWidth;
}

void defaultDotPainter(QPainter &painter, const QRectF &markerBox, const TextStyle &baseStyle, int)
{
    // Without a colour in the style no dot is drawn, whereas the numeral painter falls back to
    // black.
    if (!baseStyle.color)
        return;
    const QRectF area = markerBox.adjusted(0.0, kDotMarginTop, -kDotMarginRight, 0.0);
    // In a marker box 28 wide and 20 high the dot spans x 14 to 18 and y 9 to 13.
    const QRectF dot(area.right() - kDotSize, area.center().y() - kDotSize / 2.0, kDotSize,
                     kDotSize);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(*baseStyle.color);
    painter.drawEllipse(dot);
    painter.restore();
}

void defaultNumeralPainter(QPainter &painter, const QRectF &markerBox, const TextStyle &baseStyle,
                           int listIndex)
{
    const QString numeral = QString::number(listIndex) + QLatin1Char('.');
    const QFont font = baseStyle.font();
    const QFontMetricsF metrics(font);
    // The padding is part of the measured width, so a numeral that fits ends 5 pixels before the
    // right edge of the box.
    const QSizeF size(metrics.horizontalAdvance(numeral) + kNumeralPaddingRight, metrics.height());
    // A numeral wider or taller than the box overflows it equally on both sides.
    const double x = size.width() > markerBox.width() ? markerBox.center().x() - size.width() / 2.0
                                                      : markerBox.right() - size.width();
    const QRectF area(x, markerBox.center().y() - size.height() / 2.0, size.width(), size.height());
    painter.save();
    painter.setFont(font);
    painter.setPen(baseStyle.color.value_or(QColor(Qt::black)));
    painter.drawText(area.adjusted(0.0, 0.0, -kNumeralPaddingRight, 0.0),
                     Qt::AlignRight | Qt::AlignVCenter, numeral);
    painter.restore();
}

ListItemComponent::ListItemComponent(Args args, double defaultLineHeight, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_defaultLineHeight(defaultLineHeight)
    , m_text(new TextComponent(m_args.text, this))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ListItemComponent::setArgs(Args args)
{
    m_args = std::move(args);
    m_text->setArgs(m_args.text);
    updateGeometry();
    update();
}

double ListItemComponent::markerColumnWidth() const
{
    // The calculator is called without a check, so it must not be an empty function.
    return m_args.indentCalculator(baseStyle(), m_args.indent);
}

double ListItemComponent::markerRowHeight() const
{
    const TextStyle style = baseStyle();
    // With neither value in the style, a default line height of 1.25 gives a row of 16 × 1.25 =
    // 20.
    return style.fontSize.value_or(16.0) * style.lineHeight.value_or(m_defaultLineHeight);
}

int ListItemComponent::heightForWidth(int width) const
{
    // At width 200 and a marker of 28 the text gets 172. The lower bound of 1 covers rows narrower
    // than their marker. resizeEvent uses the same sum, so the measured and the placed text wrap
    // alike.
    const int textWidth = std::max(1, width - int(markerColumnWidth()));
    return std::max(m_text->heightForWidth(textWidth), int(std::ceil(markerRowHeight())));
}

QSize ListItemComponent::sizeHint() const
{
    const int w = width() > 0 ? width() : 200;
    return QSize(w, heightForWidth(w));
}

void ListItemComponent::paintEvent(QPaintEvent *)
{
    // Without a painter the marker column stays blank but still takes its width.
    if (!m_args.markerPainter)
        return;
    QPainter painter(this);
    // The box is one row high, so the marker stands beside the first line however many lines the
    // text wraps to.
    m_args.markerPainter(painter, QRectF(0.0, 0.0, markerColumnWidth(), markerRowHeight()),
                         baseStyle(), m_args.listIndex);
}

void ListItemComponent::resizeEvent(QResizeEvent *event)
{
    const int marker = int(markerColumnWidth());
    const int textWidth = std::max(1, event->size().width() - marker);
    m_text->setGeometry(marker, 0, textWidth, m_text->heightForWidth(textWidth));
}

} // namespace tovra::document_editor
