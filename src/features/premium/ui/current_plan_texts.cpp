/*
 * Turns a plan's fixed price, fee ratio and free share count into the short strings shown on the
 * plan page, each built from a number and a literal or translated unit.
 */
#include "features/premium/ui/current_plan_texts.h"

#include "core/i18n.h"
#include "features/premium/data/plan.h"
#include "shared/text/text_helper.h"

namespace tovra::premium {

QString basicPriceText(const Plan &plan)
{
    return QString::number(plan.fixedPrice) + QStringLiteral("đ");
}

QString vipPriceText(const Plan &plan)
{
    return text_helper::formatDong(plan.fixedPrice);
}

QString perMonthText(const QString &price)
{
    // The closing bracket has to come from the translated tail.
    return QStringLiteral("(") + price + i18n(QStringLiteral("premium_per_month_tail"));
}

QString feePercentText(double ratio)
{
    return text_helper::shortestDoubleText(ratio * 100) + i18n(QStringLiteral("premium_per_trade"));
}

QString freeSharesText(qint64 count)
{
    return QString::number(count) + i18n(QStringLiteral("premium_shares_per_month"));
}

} // namespace tovra::premium
