#include "features/trading/ui/components/escrow_information.h"

#include "core/i18n.h"
#include "features/trading/ui/components/order_info_sheet_parts.h"

namespace tovra::trading {

EscrowInformation::EscrowInformation(std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    // Shown in Vietnamese whatever the locale.
    buildOrderInfoSheet(*this, {}, i18n(QStringLiteral("trading_escrow_information")), false,
                        i18n(QStringLiteral("ok")), std::move(onClose));
}

} // namespace tovra::trading
