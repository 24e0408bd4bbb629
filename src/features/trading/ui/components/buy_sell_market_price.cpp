/*
 * Fills the market price dialog through buildOrderInfoSheet, with translated texts, a centred body
 * and the caller's close callback on its single button.
 */
#include "features/trading/ui/components/buy_sell_market_price.h"

#include "core/i18n.h"
#include "features/trading/ui/components/order_info_sheet_parts.h"

namespace tovra::trading {

BuySellMarketPrice::BuySellMarketPrice(std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    buildOrderInfoSheet(*this, i18n(QStringLiteral("Market Price")),
                        i18n(QStringLiteral("Market price information")), true,
                        i18n(QStringLiteral("Yes")), std::move(onClose));
}

} // namespace tovra::trading
