/*
 * Builds the escrow note through buildOrderInfoSheet. The empty title means no heading is made,
 * the line break in the text puts the sentence on fees on its own line, and the button runs
 * onClose.
 */
#include "features/trading/ui/components/escrow_information.h"

#include "core/i18n.h"
#include "features/trading/ui/components/order_info_sheet_parts.h"

namespace tovra::trading {

EscrowInformation::EscrowInformation(std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    // Shown in Vietnamese whatever the locale.
    buildOrderInfoSheet(
        *this, {},
        QStringLiteral("Tovra sẽ tạm giữ số tiền lớn nhất cần có để thực hiện giao dịch này. Trong "
                       "trường hợp số tiền thực trả nhỏ hơn ký quỹ bạn sẽ nhận lại tiền thừa khi "
                       "giao dịch hoàn tất.\nKỹ quỹ đã bao gồm phí giao dịch."),
        false, i18n(QStringLiteral("ok")), std::move(onClose));
}

} // namespace tovra::trading
