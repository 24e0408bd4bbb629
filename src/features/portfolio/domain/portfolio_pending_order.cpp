/*
 * Turns a pending order into what its card shows and picks the investing page that lists it.
 */
#include "features/portfolio/domain/portfolio_pending_order.h"

#include "core/i18n.h"
#include "shared/datetime/datetime_helper.h"

namespace tovra::portfolio {

QString pendingOrderSubtitle(const PortfolioPendingOrder &order)
{
    return order.createdAt.toTimeZone(datetime_helper::locationVN())
               .toString(QStringLiteral("dd/MM/yyyy")) +
           i18n(QStringLiteral("portfolio_limit_order")) + order.statusText;
}

QString pendingOrderQuantityText(double quantity)
{
    // 15 significant digits drop trailing zeros: 100 gives "100" and then "100.0", while 0.5 stays
    // as it is. Text in exponent form gets no suffix.
    QString text = QString::number(quantity, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

AssetsType pendingOrderPage(const PortfolioPendingOrder &order)
{
    // Tested before the symbol length, so a warrant with a long symbol is not taken for a fund.
    if (order.coveredWarrant)
        return AssetsType::cw;
    return order.stockSymbol.size() > 5 ? AssetsType::etf : AssetsType::stock;
}

} // namespace tovra::portfolio
