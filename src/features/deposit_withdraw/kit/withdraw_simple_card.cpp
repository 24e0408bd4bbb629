/*
 * Shows one withdrawal record as a common history card: the constructor maps the record to texts
 * and a colour, and dwFillHistoryCard builds the widgets from them.
 */
#include "features/deposit_withdraw/kit/withdraw_simple_card.h"

#include "core/i18n.h"
#include "features/deposit_withdraw/kit/dw_history_card_body.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"

namespace tovra::deposit_withdraw {

WithdrawSimpleCard::WithdrawSimpleCard(const WithdrawDetail &data, std::function<void()> onTap,
                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WithdrawSimpleCard"));
    // Text and colour are both derived from the same status, so a new status value has to be
    // handled in both helper functions.
    dwFillHistoryCard(*this,
                      {.title = data.bankName,
                       .time = dwCardTime(data.createdAt),
                       .kind = i18n(QStringLiteral("withdraw_func")),
                       .status = withdrawStatusText(data.status),
                       .statusColor = withdrawStatusColor(data.status),
                       .label = i18n(QStringLiteral("dw_amount")),
                       .value = dwAmount(data.amount)},
                      std::move(onTap));
}

} // namespace tovra::deposit_withdraw
