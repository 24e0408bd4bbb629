#include "features/deposit_withdraw/kit/withdraw_simple_card.h"

#include "features/deposit_withdraw/kit/dw_history_card_body.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"

namespace tovra::deposit_withdraw {

WithdrawSimpleCard::WithdrawSimpleCard(const WithdrawDetail &data, std::function<void()> onTap,
                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WithdrawSimpleCard"));
    dwFillHistoryCard(*this,
                      {.title = data.bankName,
                       .time = dwCardTime(data.createdAt),
                       .kind = QStringLiteral("Rút tiền"),
                       .status = withdrawStatusText(data.status),
                       .statusColor = withdrawStatusColor(data.status),
                       .label = QStringLiteral("Số tiền"),
                       .value = dwAmount(data.amount)},
                      std::move(onTap));
}

} // namespace tovra::deposit_withdraw
