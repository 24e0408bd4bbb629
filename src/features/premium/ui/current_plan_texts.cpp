#include "features/premium/ui/current_plan_texts.h"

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
    return QStringLiteral("(") + price + QStringLiteral("/tháng)");
}

QString feePercentText(double ratio)
{
    return text_helper::shortestDoubleText(ratio * 100) + QStringLiteral("%/GD");
}

QString freeSharesText(qint64 count)
{
    return QString::number(count) + QStringLiteral(" CP / tháng");
}

} // namespace tovra::premium
