/*
 * Shows an order status as an icon and a text side by side, both in the colour chosen for that
 * status. The icon is an SVG file whose colour is filled in as text before it is rendered to a
 * pixmap. The status is fixed at construction, so a page that gets a new one builds a new banner.
 */
#include "features/buysell/ui/order_history/order_status_banner.h"

#include "core/i18n.h"
#include "features/buysell/domain/order_labels.h"
#include "widgets/theme/theme_model.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tovra::buysell {

namespace {

constexpr int kOrderStatusIconSize = 24;

QString orderStatusIconFile(OrderStatusIcon icon)
{
    switch (icon) {
    case OrderStatusIcon::clock:
        return QStringLiteral("order_status_clock.svg");
    case OrderStatusIcon::error:
        return QStringLiteral("order_status_error.svg");
    case OrderStatusIcon::checkCircle:
        return QStringLiteral("order_status_check.svg");
    case OrderStatusIcon::none:
        break;
    }
    // An empty name means no icon; orderStatusPixmap then returns a null pixmap and the banner
    // shows the text alone.
    return {};
}

// The icons draw in "currentColor", so one file serves every status colour.
QPixmap orderStatusPixmap(OrderStatusIcon icon, const QColor &color, qreal ratio)
{
    const QString file = orderStatusIconFile(icon);
    if (file.isEmpty())
        return {};
    QFile source(assetsDir() + QStringLiteral("/icons/buysell/") + file);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = source.readAll();
    // The default name() gives the #rrggbb form without alpha, so pure red is written as #ff0000
    // wherever the file says currentColor.
    svg.replace("currentColor", color.name().toLatin1());
    QSvgRenderer renderer(svg);
    // The pixmap is sized in device pixels while the painter works in logical ones: at a ratio of
    // 2 it is 48 pixels wide and the 24 unit rectangle below still fills it. The ratio must be set
    // before the painter opens.
    QPixmap pixmap(QSize(kOrderStatusIconSize, kOrderStatusIconSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, kOrderStatusIconSize, kOrderStatusIconSize));
    return pixmap;
}

} // namespace

OrderStatusBanner::OrderStatusBanner(OrderStatus status, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OrderStatusBanner"));
    const ThemeData &theme = ThemeModel::current();
    const QColor color = SupportOrderStatus::textColor(status, theme.unselectedWidgetColor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Equal stretches here and at the end of the row keep icon and text in the middle.
    row->addStretch(1);
    auto *icon = new QLabel(this);
    icon->setPixmap(
        orderStatusPixmap(SupportOrderStatus::iconDecoration(status), color, devicePixelRatioF()));
    row->addWidget(icon);
    m_text = new QLabel(SupportOrderStatus::text(status), this);
    m_text->setObjectName(QStringLiteral("orderStatusText"));
    m_text->setStyleSheet(theme.titleMedium.withColor(color).styleSheet());
    row->addWidget(m_text);
    row->addStretch(1);
}

QString OrderStatusBanner::text() const
{
    return m_text->text();
}

} // namespace tovra::buysell
