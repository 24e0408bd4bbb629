/*
 * Maps one corporate action to the lines of the common history card. Whether it is a cash dividend
 * decides both the label and the figure of the last line, so the two must be switched together.
 */
#include "features/deposit_withdraw/kit/dividend_simple_card.h"

#include "core/i18n.h"
#include "features/deposit_withdraw/kit/dw_history_card_body.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/text_helper.h"

namespace tovra::deposit_withdraw {

DividendSimpleCard::DividendSimpleCard(const Dividend &data, std::function<void()> onTap,
                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DividendSimpleCard"));
    // Read once, so that the status text and its colour are judged at the same moment.
    const QDateTime vnNow = datetime_helper::getVNTimeNow();
    const bool cash = data.dividendType == DividendType::CashDividend;
    const bool dated = data.updatedAt && data.exDividendDate;
    // The date can differ from the UTC one: 18:00 UTC on 4 March is already 5 March in Vietnam.
    // Without cash the figure is finalShares, or sharesHeld while finalShares is absent.
    dwFillHistoryCard(
        *this,
        {.title = data.stockSymbol,
         // The ex-dividend day is a market day in Vietnam, wherever the computer is.
         .time = dated ? data.exDividendDate->toTimeZone(datetime_helper::locationVN())
                             .toString(QStringLiteral("dd-MM-yyyy"))
                       : QString(),
         .kind = dividendTypeName(data.dividendType),
         .status = i18n(data.statusValue(vnNow)),
         .statusColor = dwDividendColor(data, vnNow),
         .label = cash ? i18n(QStringLiteral("dw_amount_received"))
                       : i18n(QStringLiteral("dw_share_count")),
         .value =
             cash ? QString::number(data.netValue)
                  : text_helper::formatDoubleDividend(data.finalShares.value_or(data.sharesHeld))},
        std::move(onTap));
}

} // namespace tovra::deposit_withdraw
