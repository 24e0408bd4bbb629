/*
 * Builds a card for one order from the shared order-card parts. The constructor stacks a head with
 * symbol and time, a line with side and status, and three labelled rows for quantity, type and
 * price, then puts the column into a tappable shadow card. The class has no way to update its
 * content, so a changed order needs a new card.
 */
#include "features/buysell/kit/order_simple_card.h"

#include "core/i18n.h"
#include "features/buysell/domain/order_labels.h"
#include "features/buysell/ui/widgets/order_card_parts.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::buysell {

namespace {

// Gives the value its object name, by which findChild or a style sheet can reach it.
QLabel *orderSimpleCardValue(const QString &text, const QString &name, QWidget *parent)
{
    auto *value = orderCardText(text, ThemeModel::current().bodyMedium, parent);
    value->setObjectName(name);
    return value;
}

} // namespace

// The order is moved into m_order first, so the body must read m_order and not args.order; the
// other fields of args are still intact.
OrderSimpleCard::OrderSimpleCard(Args args, QWidget *parent)
    : QWidget(parent), m_order(std::move(args.order))
{
    setObjectName(QStringLiteral("OrderSimpleCard"));
    const ThemeData &theme = ThemeModel::current();
    // Starts without a parent and is handed to the shadow card at the end, once its rows are in
    // place.
    auto *body = new QWidget();
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);

    auto *symbol = orderCardText(m_order.stockSymbol, theme.titleMedium, body);
    symbol->setObjectName(QStringLiteral("orderCardSymbol"));
    auto *time = orderCardText(orderCardTime(m_order.createdAt),
                               theme.bodySmall.withColor(theme.unselectedWidgetColor), body);
    time->setObjectName(QStringLiteral("orderCardTime"));
    auto *head = orderCardRow(symbol, time);
    head->addWidget(orderCardArrow(body));
    column->addLayout(head);

    // isMox replaces only the title; the colour below still follows the buy or sell side.
    const QString sideText = args.isMox ? QStringLiteral("MOX/") + m_order.kindString()
                                        : SupportOrderBuySell::text(m_order.orderBuySell);
    auto *side = orderCardText(
        sideText, theme.titleLarge.withColor(SupportOrderBuySell::textColor(m_order.orderBuySell)),
        body);
    side->setObjectName(QStringLiteral("orderCardSide"));
    // Status colour is independent of the side colour: a filled sell order shows its side in
    // kSellColor and its status in kBuyColor. An order in error takes the theme's unselected
    // colour, the same as the time above.
    auto *status = orderCardText(SupportOrderStatus::text(m_order.status),
                                 theme.bodyMedium.withColor(SupportOrderStatus::textColor(
                                     m_order.status, theme.unselectedWidgetColor)),
                                 body);
    status->setObjectName(QStringLiteral("orderCardStatus"));
    column->addLayout(orderCardRow(side, status));

    column->addLayout(
        orderCardRow(orderCardLabel(i18n(QStringLiteral("buysell_quantity")), body),
                     orderSimpleCardValue(text_helper::shortestDoubleText(m_order.quantity),
                                          QStringLiteral("orderCardQuantity"), body)));
    column->addLayout(orderCardRow(orderCardLabel(i18n(QStringLiteral("buysell_type")), body),
                                   orderSimpleCardValue(SupportOrderType::text(m_order.orderType),
                                                        QStringLiteral("orderCardType"), body)));
    column->addLayout(
        orderCardRow(orderCardLabel(i18n(QStringLiteral("buysell_price")), body),
                     orderSimpleCardValue(text_helper::formatText(m_order.quotedPrice),
                                          QStringLiteral("orderCardPrice"), body)));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // onTap is moved out of args here, so nothing after this may use it.
    layout->addWidget(new ShadowDefaultCard(
        {.child = body, .onTap = std::move(args.onTap), .borderColor = args.borderColor}, this));
}

} // namespace tovra::buysell
