/*
 * Shows one order as a scrolling page and rebuilds that page whenever its notifier reports a
 * change. The constructor draws the waiting state, then launches the load; the notifier's changed
 * signal leads back to render, which builds a fresh content widget and hands it to the frame. Taps
 * go the other way: the cancel button and the fill cards call the notifier, and a successful
 * cancel comes back through the same signal. The screen owns the notifier and disposes it before
 * its own members go.
 */
#include "features/buysell/ui/order_history/order_detail_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/domain/order_labels.h"
#include "features/buysell/ui/order_history/order_detail_change_notifier.h"
#include "features/buysell/ui/order_history/order_detail_page_frame.h"
#include "features/buysell/ui/order_history/order_info_box.h"
#include "features/buysell/ui/order_history/order_status_banner.h"
#include "features/buysell/ui/widgets/order_card_parts.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/contact_customer_support_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::buysell {

namespace {

// The order's unit as the backend writes it for an order entered in money.
const QString kOrderDetailMoneyUnit = QStringLiteral("Dollars");

QString orderDetailQuantity(double value)
{
    return text_helper::shortestDoubleText(value);
}

QString orderDetailProvisional(const QString &key, bool provisional)
{
    const QString label = i18n(key);
    return provisional ? label + QLatin1Char(' ') + i18n(QStringLiteral("provisional")) : label;
}

// Lays out one fill as rows in reading order. For a limit order the quantity and total quantity
// are joined by a slash, such as 30/100, while other orders show the fill's quantity alone.
QList<OrderInfoBox::Row> orderDetailFillRows(const Order &order, const Transaction &fill)
{
    const bool hasTax = fill.taxFee > 0;
    const QString quantity = order.orderType == OrderType::LO
                                 ? orderDetailQuantity(fill.quantity) + QLatin1Char('/') +
                                       orderDetailQuantity(fill.totalQuantity)
                                 : orderDetailQuantity(fill.quantity);
    // The dashed line stands right above the total, which OrderInfoBox closes without a separator.
    // Without tax the fee row carries the dash; with a tax of 5 the fee row gets a plain divider
    // and the tax row added below carries the dash.
    QList<OrderInfoBox::Row> rows{
        {i18n(QStringLiteral("buysell_date")), orderCardTime(fill.createdAt),
         QStringLiteral("fillCardTime")},
        {i18n(QStringLiteral("buysell_price")), orderMoney(fill.executionPrice),
         QStringLiteral("fillCardPrice")},
        {i18n(QStringLiteral("Quantity")), quantity, QStringLiteral("fillCardQuantity")},
        {i18n(QStringLiteral("Status")), SupportOrderStatus::text(fill.status),
         QStringLiteral("fillCardStatus")},
        {i18n(QStringLiteral("Transaction fee")), orderMoney(fill.transactionFee),
         QStringLiteral("fillCardFee"), std::nullopt, 400,
         hasTax ? OrderInfoBox::Separator::divider : OrderInfoBox::Separator::dash},
    };
    if (hasTax)
        rows.append({i18n(QStringLiteral("Transaction tax")), orderMoney(fill.taxFee),
                     QStringLiteral("fillCardTax"), std::nullopt, 400,
                     OrderInfoBox::Separator::dash});
    rows.append({i18n(QStringLiteral("Total amount")), orderMoney(fill.totalValue),
                 QStringLiteral("fillCardTotal")});
    return rows;
}

} // namespace

OrderDetailScreen::OrderDetailScreen(std::unique_ptr<OrderDetailChangeNotifier> notifier,
                                     std::function<void()> onClose,
                                     std::function<void()> contactSupport, QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier)), m_contactSupport(std::move(contactSupport))
{
    setObjectName(QStringLiteral("OrderDetailScreen"));
    m_frame =
        new OrderDetailPageFrame(i18n(QStringLiteral("order_details")), std::move(onClose), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // Connected before the load starts, so a result that arrives at once still triggers a render.
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, &OrderDetailScreen::render);
    render();
    launch(this, m_notifier->getDetail());
}

OrderDetailScreen::~OrderDetailScreen()
{
    // The signal is cut first, so that nothing emitted while disposing can call render on a half
    // destroyed screen. The notifier itself is freed after this body, when the members are
    // destroyed.
    disconnect(m_notifier.get(), nullptr, this, nullptr);
    m_notifier->dispose();
}

void OrderDetailScreen::render()
{
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(m_frame->column()->contentsMargins());
    column->setSpacing(12);
    // The old button belongs to the content about to be replaced, so the pointer stays null unless
    // renderOrder makes a new one.
    m_cancel = nullptr;
    if (const auto &order = m_notifier->order())
        renderOrder(*order, content, column);
    else
        column->addWidget(new PlatformLoadingIndicator(32, std::nullopt, content), 1,
                          Qt::AlignCenter);
    m_frame->scroll()->setContent(content);
}

// Fills the column from top to bottom. The order is a reference into the notifier, which
// overwrites it on a load or cancel, so callbacks made here must not capture that reference.
void OrderDetailScreen::renderOrder(const Order &order, QWidget *content, QVBoxLayout *column)
{
    const ThemeData &theme = ThemeModel::current();
    column->addWidget(orderDetailSymbol(order.stockSymbol, content));
    column->addWidget(new OrderStatusBanner(order.status, content));
    const bool shareable = order.orderType == OrderType::MO &&
                           order.stockType == StockOrderType::StockNormal &&
                           order.status == OrderStatus::Filled;
    // The share hook is optional and may also return null; in both cases no empty row is added.
    if (const auto &share = buySellAppHooks().shareOrderButton; share && shareable) {
        if (QWidget *button = share(order, content)) {
            auto *row = new QHBoxLayout();
            const int inset = window()->width() / 4;
            row->setContentsMargins(inset, 0, inset, 0);
            row->addWidget(button);
            column->addLayout(row);
        }
    }

    const bool isLimit = order.orderType == OrderType::LO;
    // For an order entered in money the quantity is the estimate; for other units the total is. So
    // inMoney marks the quantity as provisional, and its negation marks the total. A limit order
    // shows filled against ordered quantity, such as 30/100, and its quantity label carries no
    // mark.
    const bool inMoney = order.orderUnit == kOrderDetailMoneyUnit;
    const QString quantityLabel = isLimit
                                      ? i18n(QStringLiteral("Filled quantity"))
                                      : orderDetailProvisional(QStringLiteral("Quantity"), inMoney);
    const QString quantity = isLimit ? orderDetailQuantity(order.filledQuantity) +
                                           QLatin1Char('/') + orderDetailQuantity(order.quantity)
                                     : orderDetailQuantity(order.quantity);
    const QString kind =
        order.orderEventType == OrderEventType::MX ? order.moxKindString() : order.kindString();
    // The total has the advanced fee taken off: a value of 1000 with a fee of 2 shows 998. The
    // rows name no separator, so they get the default divider.
    column->addWidget(new OrderInfoBox(
        {.title = i18n(QStringLiteral("Order information")),
         .rows =
             {
                 {i18n(QStringLiteral("Order code")), order.id, QStringLiteral("orderDetailId")},
                 {i18n(QStringLiteral("Kind")), kind, QStringLiteral("orderDetailKind"),
                  SupportOrderBuySell::textColor(order.orderBuySell), 500},
                 {i18n(QStringLiteral("Creation time")), orderDetailTime(order.createdAt),
                  QStringLiteral("orderDetailCreated")},
                 {quantityLabel, quantity, QStringLiteral("orderDetailQuantity")},
                 {i18n(QStringLiteral("quoted_price")), orderMoney(order.quotedPrice),
                  QStringLiteral("orderDetailPrice")},
                 {orderDetailProvisional(QStringLiteral("Total amount"), !inMoney),
                  orderMoney(order.totalValue - order.advancedFee()),
                  QStringLiteral("orderDetailTotal")},
             }},
        content));

    renderFills(order, content, column);
    if (m_contactSupport)
        column->addWidget(new ContactCustomerSupportButton({}, m_contactSupport, content), 0,
                          Qt::AlignHCenter);

    // Checked on each render, so after a cancel the button is left out once the order no longer
    // allows it.
    if (order.isEnableCancel()) {
        m_cancel =
            new RoundedTovraButton({.title = i18n(QStringLiteral("cancel_transaction")),
                                    .onPressed = [this] { launch(this, m_notifier->onCancel()); },
                                    .fillColor = theme.scaffoldBackgroundColor,
                                    .borderColor = theme.primaryColor,
                                    .textColor = theme.primaryColor,
                                    .bordered = true},
                                   content);
        m_cancel->setObjectName(QStringLiteral("orderDetailCancel"));
        auto *row = new QHBoxLayout();
        row->setContentsMargins(16, 0, 16, 0);
        row->addWidget(m_cancel);
        column->addLayout(row);
    }
    // Takes the height left over, so a short page stays at the top instead of spreading its rows.
    column->addStretch(1);
}

void OrderDetailScreen::renderFills(const Order &order, QWidget *content, QVBoxLayout *column)
{
    // An order without fills gets neither the heading nor the fee note.
    if (order.transactions.isEmpty())
        return;
    const ThemeData &theme = ThemeModel::current();
    auto *heading =
        orderCardText(i18n(QStringLiteral("buysell_match_details")), theme.titleMedium, content);
    heading->setObjectName(QStringLiteral("orderDetailFillsHeading"));
    column->addWidget(heading);
    for (const Transaction &fill : order.transactions) {
        // The callback keeps its own copy of the fill, because the list it comes from is replaced
        // when the notifier stores a new order.
        auto *card = new OrderInfoBox({.rows = orderDetailFillRows(order, fill),
                                       .onTap = [this, fill] { m_notifier->toTransaction(fill); }},
                                      content);
        card->setObjectName(QStringLiteral("orderDetailFillCard"));
        column->addWidget(card);
    }
    if (order.isAdvanced) {
        auto *note = orderCardText(i18n(QStringLiteral("buysell_advance_fee_note")),
                                   theme.bodySmall.withColor(theme.primaryColor), content);
        note->setObjectName(QStringLiteral("orderDetailAdvancedNote"));
        note->setAlignment(Qt::AlignRight);
        note->setWordWrap(true);
        column->addWidget(note);
    }
}

} // namespace tovra::buysell
