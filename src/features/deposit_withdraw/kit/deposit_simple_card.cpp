/*
 * Turns one deposit record into the texts and colour of the common history card and lets
 * dwFillHistoryCard build the widgets. The values are read once, in the constructor, so a changed
 * record needs a new card.
 */
#include "features/deposit_withdraw/kit/deposit_simple_card.h"

#include "core/i18n.h"
#include "features/deposit_withdraw/kit/dw_history_card_body.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"

namespace tovra::deposit_withdraw {

DepositSimpleCard::DepositSimpleCard(const DepositDetail &data, std::function<void()> onTap,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DepositSimpleCard"));
    // An empty bank name becomes "-" to keep the title line from looking blank.
    dwFillHistoryCard(*this,
                      {.title = data.bankName.isEmpty() ? QStringLiteral("-") : data.bankName,
                       .time = dwCardTime(data.createdAt),
                       .kind = i18n(QStringLiteral("deposit_func")),
                       .status = depositStatusText(data.status),
                       .statusColor = depositStatusColor(data.status),
                       .label = i18n(QStringLiteral("dw_amount")),
                       .value = dwAmount(data.amount)},
                      std::move(onTap));
}

} // namespace tovra::deposit_withdraw
