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

} // namespace

LiveMarketIndexCard::LiveMarketIndexCard(const MarketIndex &index, QWidget *parent)
    : QAbstractButton(parent), m_index(index)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    setAccessibleName(index.index);
}

void LiveMarketIndexCard::setIndex(const MarketIndex &index)
{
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
    return QSize(int(width), int(width * 0.9));
}

void LiveMarketIndexCard::paintEvent(QPaintEvent *)
{
    const PriceChangePercent display(m_index);
    const QStringList texts = shownTexts();
    const ThemeData &theme = ThemeModel::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF box = QRectF(rect()).adjusted(1, 1, -2, -2);
    QPainterPath shape;
    shape.addRoundedRect(box, kCardRadius, kCardRadius);
    painter.fillPath(shape.translated(0, 1),
                     QColor::fromRgba(palette::kShadowFaint)); // a faint shadow
    painter.fillPath(shape, display.bgColorChange());

    QFont bold = theme.bodyMedium.font();
    bold.setBold(true);
    QFont small = theme.bodySmall.font();
    small.setPixelSize(12);
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics smallMetrics(small);
    const int lineGap = 2;
    const int contentHeight = 2 * boldMetrics.height() + smallMetrics.height() + 2 * lineGap;
    int y = int(box.center().y()) - contentHeight / 2;

    // The dot and the code, centred together.
    const int codeWidth = boldMetrics.horizontalAdvance(texts[0]);
    int x = int(box.center().x()) - (kDot + 4 + codeWidth) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(display.colorChange());
    painter.drawEllipse(QRectF(x, y + (boldMetrics.height() - kDot) / 2.0, kDot, kDot));
    painter.setFont(bold);
    painter.setPen(theme.bodyMedium.color);
    painter.drawText(QPoint(x + kDot + 4, y + boldMetrics.ascent()), texts[0]);
    y += boldMetrics.height() + lineGap;

    painter.drawText(QRect(int(box.left()), y, int(box.width()), boldMetrics.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter, texts[1]);
    y += boldMetrics.height() + lineGap;

    painter.setFont(small);
    painter.setPen(display.colorChange());
    const QString change = texts[2] + QStringLiteral("  ") + texts[3];
    painter.drawText(QRect(int(box.left()), y, int(box.width()), smallMetrics.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter,
                     smallMetrics.elidedText(change, Qt::ElideRight, int(box.width()) - 4));
}

} // namespace tovra::market
