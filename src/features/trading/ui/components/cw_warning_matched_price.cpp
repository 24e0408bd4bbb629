#include "features/trading/ui/components/cw_warning_matched_price.h"

#include "core/i18n.h"
#include "features/trading/ui/components/order_info_sheet_parts.h"

namespace tovra::trading {

CWWarningMatchedPrice::CWWarningMatchedPrice(bool isSell, std::function<void()> onClose,
                                             QWidget *parent)
    : QWidget(parent)
{
    buildOrderInfoSheet(*this, i18n(QStringLiteral("warning")),
                        i18n(isSell ? QStringLiteral("trading_cw_sell_note")
                                    : QStringLiteral("trading_cw_buy_note")),
                        false, i18n(QStringLiteral("ok")), std::move(onClose));
}

} // namespace tovra::trading
