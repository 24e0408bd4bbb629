/*
 * Paints one market index as a clickable card in two layers. face() keeps a pixmap of the parts
 * that seldom change, and paintEvent() copies it and draws the value and the change on top. Both
 * layers take their vertical position from cardBox() and contentHeight(), so a change to the line
 * layout has to be made in both or the lines drift apart. setIndex() only schedules a repaint;
 * face() decides then whether its pixmap still fits.
 */
#include "features/market/ui/market_index/live_market_index_card.h"

#include "features/market/ui/market_index/market_index_display.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QPainterPath>

namespace tovra::market {

namespace {

constexpr double kCardRadius = 8;
constexpr int kDot = 6;
constexpr int kLineGap = 2;

QFont boldFont()
{
    QFont bold = ThemeModel::current().bodyMedium.font();
    bold.setBold(true);
    return bold;
}

QFont smallFont()
{
    QFont small = ThemeModel::current().bodySmall.font();
    small.setPixelSize(12);
    return small;
}

QRectF cardBox(const QRect &area)
{
    // The margin leaves room for the shadow one pixel lower and for the smoothed edge: a card 60
    // wide gets a box from 1 to 58.
    return QRectF(area).adjusted(1, 1, -2, -2);
}

/// Draws `text` centred across `box` on the line `lineHeight` high that starts at `top`.
void drawCentred(QPainter &painter, const QFontMetricsF &metrics, int lineHeight,
                 const QString &text, const QRectF &box, int top)
{
    const int left = int(box.left());
    const int width = int(box.width());
    // Text wider than the box gets an x left of it, so callers shorten long text first.
    const qreal x = left + (width - metrics.horizontalAdvance(text)) / 2;
    const qreal baseline =
        top + (lineHeight - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    painter.drawText(QPointF(x, baseline), text);
}

} // namespace

LiveMarketIndexCard::LiveMarketIndexCard(const MarketIndex &index, QWidget *parent)
    : QAbstractButton(parent)
    , m_index(index)
    , m_bold(boldFont())
    , m_small(smallFont())
    , m_boldMetrics(m_bold)
    , m_smallMetrics(m_small)
{
    setCursor(Qt::PointingHandCursor);
    // The size is fixed once from the app width at construction.
    setFixedSize(sizeHint());
    setAccessibleName(index.index);
}

void LiveMarketIndexCard::setIndex(const MarketIndex &index)
{
    // These three fields decide everything drawn, so an equal update costs no repaint and leaves
    // the stored index as it was.
    if (index.index == m_index.index && index.value == m_index.value &&
        index.startValue == m_index.startValue)
        return;
    m_index = index;
    update();
}

QStringList LiveMarketIndexCard::shownTexts() const
{
    const PriceChangePercent display(m_index);
    return {m_index.index, display.valueString(), display.textValueChange(),
            display.textValueChangePercent() + QStringLiteral("%")};
}

QSize LiveMarketIndexCard::sizeHint() const
{
    const double width = SizeConfig::appWidth() / 6;
    // An app width of 600 gives a card of 100 by 90.
    return QSize(int(width), int(width * 0.9));
}

const QPixmap &LiveMarketIndexCard::face()
{
    const PriceChangePercent display(m_index);
    const QColor tint = display.colorChange();
    const qreal ratio = devicePixelRatioF();
    // The tint stands for the background too, since both follow the sign of the same change. The
    // size test repeats the expression that made the pixmap, so rounding at a fractional ratio
    // such as 1.25 cannot make it fail each time.
    if (!m_face.isNull() && m_face.size() == size() * ratio && m_faceTint == tint.rgba() &&
        m_faceCode == m_index.index)
        return m_face;
    m_face = QPixmap(size() * ratio);
    m_face.setDevicePixelRatio(ratio);
    m_face.fill(Qt::transparent);
    m_faceTint = tint.rgba();
    m_faceCode = m_index.index;

    QPainter painter(&m_face);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = cardBox(rect());
    QPainterPath shape;
    shape.addRoundedRect(box, kCardRadius, kCardRadius);
    painter.fillPath(shape.translated(0, 1),
                     QColor::fromRgba(palette::kShadowFaint)); // a faint shadow
    painter.fillPath(shape, display.bgColorChange());

    // The dot and the code, centred together on the first line.
    const QFontMetrics boldMetrics(m_bold);
    // paintEvent() starts from this same y and skips one line, which is the one drawn here.
    const int y = int(box.center().y()) - contentHeight() / 2;
    const int codeWidth = boldMetrics.horizontalAdvance(m_index.index);
    // With a code 40 wide, dot, gap and code take 6 + 4 + 40 = 50, so the group starts 25 left of
    // the centre.
    const int x = int(box.center().x()) - (kDot + 4 + codeWidth) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(x, y + (boldMetrics.height() - kDot) / 2.0, kDot, kDot));
    painter.setFont(m_bold);
    painter.setPen(ThemeModel::current().bodyMedium.color);
    painter.drawText(QPoint(x + kDot + 4, y + boldMetrics.ascent()), m_index.index);
    return m_face;
}

int LiveMarketIndexCard::contentHeight() const
{
    return 2 * QFontMetrics(m_bold).height() + QFontMetrics(m_small).height() + 2 * kLineGap;
}

void LiveMarketIndexCard::paintEvent(QPaintEvent *)
{
    const PriceChangePercent display(m_index);
    QPainter painter(this);
    painter.drawPixmap(0, 0, face());
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF box = cardBox(rect());
    const int boldHeight = QFontMetrics(m_bold).height();
    // With line heights of 16, 16 and 14 the content is 50 high; around a centre of 45 it starts
    // at 20, and the value line at 20 + 16 + 2 = 38.
    int y = int(box.center().y()) - contentHeight() / 2 + boldHeight + kLineGap;
    painter.setFont(m_bold);
    painter.setPen(ThemeModel::current().bodyMedium.color);
    drawCentred(painter, m_boldMetrics, boldHeight, display.valueString(), box, y);
    y += boldHeight + kLineGap;

    painter.setFont(m_small);
    painter.setPen(display.colorChange());
    QString change = display.textValueChange() + QStringLiteral("  ") +
                     display.textValueChangePercent() + QStringLiteral("%");
    const int room = int(box.width()) - 4;
    // Most of the cost of eliding is avoided for text that fits; longer text ends in an ellipsis.
    if (m_smallMetrics.horizontalAdvance(change) > room)
        change = QFontMetrics(m_small).elidedText(change, Qt::ElideRight, room);
    drawCentred(painter, m_smallMetrics, QFontMetrics(m_small).height(), change, box, y);
}

} // namespace tovra::market
