/*
 * Paints the market tab's search field as a button: a rounded box, a magnifier and the hint, which
 * is kept as the button's text. The skeleton builder at the end shares the height and side
 * padding, so the field takes the placeholder's place without a jump.
 */
#include "features/market/ui/market_place/market_search_field.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace tovra::market {

namespace {

constexpr int kHeight = 40;
const QColor kFill = QColor(0xFFF0F5F9);
const QColor kHint = QColor(0xFF96A0B5);

} // namespace

MarketSearchField::MarketSearchField(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("marketSearchField"));
    setText(i18n("market_search_hint"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize MarketSearchField::sizeHint() const
{
    // Asks for the full screen width because the side padding is painted inside the widget, not
    // left to the layout around it.
    return QSize(int(SizeConfig::screenWidth()), kHeight);
}

void MarketSearchField::paintEvent(QPaintEvent *)
{
    const int side = int(SizeConfig::horizontalPadding());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(side, 0, -side, 0);
    QPainterPath shape;
    shape.addRoundedRect(box, kHeight / 2.0, kHeight / 2.0);
    painter.fillPath(shape, kFill);

    // A magnifier drawn as a ring and a handle.
    painter.setPen(QPen(kHint, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Moved up by 1 to balance the handle, which reaches further down than the ring does.
    const QPointF centre(box.left() + 22, box.center().y() - 1);
    painter.drawEllipse(centre, 6, 6);
    // The handle starts about 6.4 from the centre, on the stroke of the ring of radius 6, so the
    // two join. It ends 30.5 from the box's left edge, clear of the text that starts at 40.
    painter.drawLine(centre + QPointF(4.5, 4.5), centre + QPointF(8.5, 8.5));

    QFont font = ThemeModel::current().bodyMedium.font();
    painter.setFont(font);
    painter.setPen(kHint);
    painter.drawText(box.adjusted(40, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

QWidget *makeMarketSearchFieldSkeleton(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(box);
    const int side = int(SizeConfig::horizontalPadding());
    row->setContentsMargins(side, 0, side, 0);
    row->addWidget(new BoxSkeleton({.height = kHeight, .cornerRadius = kHeight / 2.0}, box));
    return box;
}

} // namespace tovra::market
