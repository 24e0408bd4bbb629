/*
 * Shows one stock of a watch list, either as a nested quote row that fills the card or as a logo
 * with a box, a selection mark and the symbol painted here. `setData` drives it all: it rebuilds
 * the children when the mode changes, hands them the data and places them. It must run before the
 * first resize or paint, which use the logo whenever there is no quote row. The card does not
 * change its own selection: a tap reports the wanted state through `onSelect`, and the mark
 * changes once new data brings other symbol lists.
 */
#include "features/market/stock_kit/market_stocks/watch_stock_card.h"

#include "core/i18n.h"
#include "shared/config/decoration_default.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace tovra::market {

namespace {

constexpr double kWatchBoxRadius = 12;

QString watchCardAsset(const QString &name)
{
    return assetsDir() + QStringLiteral("/icons/watch_list/") + name;
}

int watchSide()
{
    return int(SizeConfig::horizontalPadding());
}

int watchUpDown()
{
    return int(0.75 * SizeConfig::verticalPadding());
}

int watchLogoSize(WatchStockMode mode)
{
    return int(SizeConfig::calculateWidth(mode == WatchStockMode::adding ? 32 : 40));
}

int watchSelectSize()
{
    return int(SizeConfig::calculateWidth(20));
}

} // namespace

WatchStockCard::WatchStockCard(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &WatchStockCard::onClicked);
}

void WatchStockCard::setData(Data data)
{
    // Compared before the new data replaces the old mode. Having neither child marks the first
    // call, which must build them even if the mode equals the default.
    const bool modeChanged = (!m_live && !m_logo) || data.mode != m_data.mode;
    m_data = std::move(data);
    setObjectName(QStringLiteral("WatchStockCard_") + m_data.symbol);
    setAccessibleName(m_data.symbol);
    if (modeChanged) {
        delete m_live;
        delete m_logo;
        delete m_handle;
        // Placing and painting choose their branch by these pointers, so those that the new mode
        // does not fill have to be null.
        m_live = nullptr;
        m_logo = nullptr;
        m_handle = nullptr;
        if (m_data.mode == WatchStockMode::live_price) {
            m_live = new LiveStockCard(this);
            // The quote row covers the card and receives the clicks, so its taps are passed on
            // from here. The stock is read at the time of the tap, which keeps the connection
            // valid for later data.
            connect(m_live, &QAbstractButton::clicked, this, [this] {
                if (m_callbacks.onTap)
                    m_callbacks.onTap(m_data.stock);
            });
        } else {
            m_logo = new ImageCircleCompany(m_data.symbol, watchLogoSize(m_data.mode), this);
            // Clicks on the logo have to reach the card, whose own `clicked` does the selecting.
            m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
            if (m_data.mode == WatchStockMode::sorting) {
                m_handle = new QLabel(this);
                m_handle->setObjectName(QStringLiteral("watchListDragHandle"));
                m_handle->setCursor(Qt::SizeVerCursor);
                const int side = watchSelectSize();
                m_handle->setFixedSize(side, side);
                m_handle->setPixmap(QIcon(watchCardAsset(QStringLiteral("ic_sorting.svg")))
                                        .pixmap(QSize(side, side), devicePixelRatioF()));
            }
        }
        // Qt does not show a child added to a parent that is already visible, so a mode change on
        // screen needs this.
        for (QWidget *child : {static_cast<QWidget *>(m_live), static_cast<QWidget *>(m_logo),
                               static_cast<QWidget *>(m_handle)})
            if (child)
                child->show();
        setFixedHeight(sizeHint().height());
    }
    if (m_live) {
        // The status is left at its default of none, so the row gets no trailing control.
        m_live->setData({.stock = m_data.stock,
                         .symbol = m_data.symbol,
                         .cwDetail = m_data.cwDetail,
                         .name = m_data.name,
                         .previousValue = m_data.previousValue,
                         .watchRow = true});
    } else {
        m_logo->setSymbol(m_data.symbol);
    }
    // Needed even without a resize: new children have no geometry yet, and two modes may share one
    // height.
    place();
    update();
}

// Being checked wins over the mode, so a symbol already chosen shows the check while adding too.
// An empty result makes `paintEvent` draw the plain ring.
QString WatchStockCard::selectIcon() const
{
    if (showsChecked())
        return QStringLiteral("icons/watch_list/ic_checked.png");
    if (m_data.mode == WatchStockMode::adding)
        return QStringLiteral("icons/watch_list/ic_add.svg");
    return {};
}

bool WatchStockCard::showsChecked() const
{
    return m_data.lockedSymbols.contains(m_data.symbol) ||
           m_data.selectedSymbols.contains(m_data.symbol);
}

QSize WatchStockCard::sizeHint() const
{
    if (m_data.mode == WatchStockMode::live_price)
        return {200, LiveStockCard::kHeight};
    // The logo decides the height: one of 40 with 12 above and below gives 64.
    return {200, watchLogoSize(m_data.mode) + 2 * watchUpDown()};
}

void WatchStockCard::onClicked()
{
    if (m_data.mode == WatchStockMode::live_price)
        return; // the quote row answers its own taps
    // A locked symbol shows as checked but cannot be unchecked by a tap.
    if (m_data.lockedSymbols.contains(m_data.symbol))
        return;
    // Passes the state the tap asks for: false for a selected symbol, true for any other.
    if (m_callbacks.onSelect)
        m_callbacks.onSelect(!m_data.selectedSymbols.contains(m_data.symbol));
}

void WatchStockCard::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    place();
}

QRect WatchStockCard::selectRect() const
{
    const int side = watchSelectSize();
    // Sorting puts the mark on the left because the drag handle takes the right edge.
    const int x =
        m_data.mode == WatchStockMode::sorting ? watchSide() : width() - watchSide() - side;
    return {x, (height() - side) / 2, side, side};
}

void WatchStockCard::place()
{
    if (m_live) {
        m_live->setGeometry(rect());
        return;
    }
    const int logo = watchLogoSize(m_data.mode);
    // `QRect::right()` is the last pixel inside, hence the 1. With a side of 16 and a mark of 20
    // it is 35, so the logo starts at 35 + 1 + 12 = 48.
    const int logoLeft = m_data.mode == WatchStockMode::sorting
                             ? selectRect().right() + 1 + int(0.75 * watchSide())
                             : watchSide();
    m_logo->setGeometry(logoLeft, (height() - logo) / 2, logo, logo);
    if (m_handle)
        m_handle->move(width() - watchSide() - m_handle->width(),
                       (height() - m_handle->height()) / 2);
}

void WatchStockCard::paintEvent(QPaintEvent *)
{
    if (m_live)
        return;
    const ThemeData &theme = ThemeModel::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A widget cannot paint outside its own rectangle, so the inset leaves the shadow a strip,
    // wider at the bottom.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
    paintBoxShadows(painter, box, kWatchBoxRadius, decoration_default::boxShadowDefault());
    QPainterPath shape;
    shape.addRoundedRect(box, kWatchBoxRadius, kWatchBoxRadius);
    painter.fillPath(shape, isDown() ? theme.highlightColor : ctl::scaffoldBackgroundColor());

    const QRect select = selectRect();
    const QString icon = selectIcon();
    if (icon.isEmpty()) {
        painter.setPen(QPen(QColor(palette::kTextHint), 1.5));
        painter.setBrush(ctl::scaffoldBackgroundColor());
        // Inset by 1, and by half the ring so that the ring stays inside.
        painter.drawEllipse(QRectF(select).adjusted(1.75, 1.75, -1.75, -1.75));
    } else if (icon.endsWith(QLatin1String(".png"))) {
        QIcon(assetsDir() + QLatin1Char('/') + icon).paint(&painter, select);
    } else {
        QIcon(assetsDir() + QLatin1Char('/') + icon).paint(&painter, select.adjusted(1, 1, -1, -1));
    }

    const int left = m_logo->geometry().right() + 1 + 8;
    // The symbol ends before whatever stands on the right: the drag handle while sorting, the
    // selection mark otherwise.
    const int right =
        m_handle ? m_handle->x() - watchSide() : select.left() - int(0.75 * watchSide());
    painter.setFont(theme.titleSmall.withWeight(700).font());
    painter.setPen(theme.titleSmall.color);
    // A very narrow card could put the right limit before the left one; the width then stays 0
    // instead of going negative.
    painter.drawText(QRect(left, 0, std::max(0, right - left), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_data.symbol);
}

} // namespace tovra::market
