/*
 * Builds the covered-warrant note through buildOrderInfoSheet, choosing the text by the side of
 * the order.
 */
#include "features/trading/ui/components/cw_warning_matched_price.h"

#include "core/i18n.h"
#include "features/trading/ui/components/order_info_sheet_parts.h"

namespace tovra::trading {

CWWarningMatchedPrice::CWWarningMatchedPrice(bool isSell, std::function<void()> onClose,
                                             QWidget *parent)
    : QWidget(parent)
{
    // The sale text values the order at the session's floor price, the purchase text at its
    // ceiling. By these texts, 100 warrants with a floor of 1,000 and a ceiling of 1,200 count as
    // 100,000 when sold and hold back 120,000 when bought.
    buildOrderInfoSheet(
        *this, i18n(QStringLiteral("warning")),
        // Shown in Vietnamese whatever the locale.
        isSell ? QStringLiteral(
                     "Giá trị tạm tính tại thời điểm bạn đặt lệnh bán Chứng quyền sẽ tính bằng Số "
                     "lượng chứng quyền đặt lệnh x Mức giá sàn của Chứng quyền trong phiên giao "
                     "dịch đó. Nếu mức giá của Chứng quyền tại thời điểm khớp lệnh tốt hơn mức giá "
                     "sàn thì Tovra sẽ hoàn lại phần tiền chênh lệch vào tài khoản Tovra cho bạn.")
               : QStringLiteral(
                     "Số tiền tạm giữ để thực hiện giao dịch sẽ tính bằng Số lượng chứng quyền đặt "
                     "lệnh x Mức giá trần của Chứng quyền trong phiên giao dịch đó. Nếu mức giá "
                     "của Chứng quyền tại thời điểm khớp lệnh tốt hơn mức giá trần thì Tovra sẽ "
                     "hoàn lại phần tiền chênh lệch vào tài khoản Tovra cho bạn."),
        false, i18n(QStringLiteral("ok")), std::move(onClose));
}

} // namespace tovra::trading
