/*
 * Turns three levels of bids and offers into bar widths and paints them as rows mirrored around
 * the centre line. setLevels stores the levels together with their widths, and paintEvent reads
 * both by the same index, so the two must change together.
 */
#include "features/market/ui/stock_detail_v2/statistics/stock_order_book.h"

#include "features/market/ui/stock_detail_v2/stock_detail_palette.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"

#include <QPainter>

namespace tovra::market {

namespace {

constexpr double kMinBar = 3;

double barWidth(qint64 volume, qint64 total, double factor)
{
    // An empty side would divide by zero, so its bars all get the minimum width. With 500 out of
    // 2000, the share is 25 and the bar is 18.75 wide for a bid (factor 0.75) or 31.25 for an
    // offer (factor 1.25).
    const double width = total != 0 ? double(volume) / double(total) * 100 * factor : 0;
    return width < kMinBar ? kMinBar : width;
}

// Prices and volumes alike are shown in thousands.
QString orderBookNumber(qint64 value)
{
    return text_helper::compatDoubleText(double(value) / 1000, 2);
}

} // namespace

// Each side is measured against its own total, so bar lengths compare levels within one side, not
// bids with offers. They do not depend on the view's width: a level holding its whole side gets 75
// or 125 pixels.
OrderBookBarWidths orderBookBarWidths(const std::array<StockOrderBook, 3> &levels)
{
    qint64 totalBid = 0;
    qint64 totalOffer = 0;
    for (const auto &level : levels) {
        totalBid += level.bidVol;
        totalOffer += level.offerVol;
    }
    OrderBookBarWidths widths;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        widths.bid[i] = barWidth(levels[i].bidVol, totalBid, 0.75);
        widths.offer[i] = barWidth(levels[i].offerVol, totalOffer, 1.25);
    }
    return widths;
}

StockOrderBookView::StockOrderBookView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StockOrderBookView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StockOrderBookView::setLevels(const std::array<StockOrderBook, 3> &levels)
{
    if (levels == m_levels)
        return;
    m_levels = levels;
    m_widths = orderBookBarWidths(levels);
    update();
}

QSize StockOrderBookView::sizeHint() const
{
    return {300, kRowHeight * int(m_levels.size())};
}

void StockOrderBookView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(ctl::bodySmall());
    const double centre = width() / 2.0;
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        const auto &level = m_levels[i];
        // The bar is 4 pixels shorter than the row step, which leaves the gap between rows.
        const QRectF row(0, double(i) * kRowHeight, width(), kRowHeight - 4);
        const QRectF bidBar(centre - m_widths.bid[i], row.top(), m_widths.bid[i], row.height());
        const QRectF offerBar(centre, row.top(), m_widths.offer[i], row.height());
        painter.fillRect(bidBar, QColor(kStockBidBar));
        painter.fillRect(offerBar, QColor(kStockOfferBar));

        // Each half holds two texts in one rectangle, told apart by alignment: the volume at the
        // outer edge and the price next to the centre. In a 300 pixel wide view the halves run
        // from 4 to 146 and from 154 to 296.
        const QRectF leftHalf(row.left() + 4, row.top(), centre - 8, row.height());
        const QRectF rightHalf(centre + 4, row.top(), centre - 8, row.height());
        painter.setPen(ctl::textColor());
        painter.drawText(leftHalf, Qt::AlignLeft | Qt::AlignVCenter, orderBookNumber(level.bidVol));
        painter.drawText(rightHalf, Qt::AlignRight | Qt::AlignVCenter,
                         orderBookNumber(level.offerVol));
        painter.setPen(QColor(kStockBuyGreen));
        painter.drawText(leftHalf, Qt::AlignRight | Qt::AlignVCenter, orderBookNumber(level.bid));
        painter.setPen(QColor(kStockSellRed));
        painter.drawText(rightHalf, Qt::AlignLeft | Qt::AlignVCenter, orderBookNumber(level.offer));
    }
}

} // namespace tovra::market
