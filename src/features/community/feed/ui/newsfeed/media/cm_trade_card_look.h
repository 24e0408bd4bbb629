#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tovra::community {

/// How an order card looks for its result: chip text, emoji, colours of the chip, the border,
/// the bottom bar and the trade button.
struct TradeCardLook
{
    /// Empty without a result: no chip and no emoji.
    QString chipText;
    QString emoji;
    QColor chipStart;
    QColor chipEnd;
    QColor accent;
    /// The bar: one colour, or a gradient of stops when `barColor` is invalid.
    QColor barColor;
    QList<std::pair<double, QColor>> barStops;
    QColor buttonText;
    /// The sell view's tint over the body.
    QColor bodyTint;

    bool operator==(const TradeCardLook &) const = default;
};

/// The change of a held buy order against the live price, in percent.
[[nodiscard]] std::optional<double> buyChange(qint64 buyPrice, std::optional<qint64> livePrice);
/// The result of a sell, in percent.
[[nodiscard]] std::optional<double> sellResult(qint64 buyPrice, qint64 sellPrice);
[[nodiscard]] TradeCardLook buyLook(std::optional<double> change);
[[nodiscard]] TradeCardLook sellLook(std::optional<double> result);
/// The stored share of the portfolio rounded to two decimals, absent when it rounds to 0.
[[nodiscard]] std::optional<double> portfolioShare(double stored);

} // namespace tovra::community
