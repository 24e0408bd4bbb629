#pragma once

#include <QString>
#include <QtGlobal>

namespace tovra::premium {

struct Plan;

// The plan page's figures, as the cards and the comparison table write them.

/// The basic card's price: the plain integer and "đ" ("1500000đ").
[[nodiscard]] QString basicPriceText(const Plan &plan);
/// The VIP card's price: grouped and "đ" ("1.500.000đ").
[[nodiscard]] QString vipPriceText(const Plan &plan);
/// "(" + price + "/tháng)".
[[nodiscard]] QString perMonthText(const QString &price);
/// A fee ratio as a percentage in its shortest exact decimal form: 0.0012 gives "0.12%/GD",
/// 0 gives "0.0%/GD".
[[nodiscard]] QString feePercentText(double ratio);
/// "1 CP / tháng".
[[nodiscard]] QString freeSharesText(qint64 count);

} // namespace tovra::premium
