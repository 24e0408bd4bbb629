/*
 * Turns the numbers of a shared order into what its card shows: chip text, emoji path and colours.
 * The work runs in two steps: buyChange or sellResult first yields a signed percentage, or nothing
 * when a price is unusable, and buyLook or sellLook then maps that optional value to a
 * TradeCardLook. An empty optional is a normal input there and selects a neutral look without chip
 * text or emoji. portfolioShare stands apart and prepares the order's share for display. Nothing
 * here keeps state, so a look can be computed again for each new price.
 */
#include "features/community/feed/ui/newsfeed/media/cm_trade_card_look.h"

#include "core/i18n.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/community_palette.h"

#include <cmath>

namespace tovra::community {

namespace colors = palette::community;

namespace {

// The sign is dropped, so the text behind `key` has to tell a rise from a fall: 5 and -5 give the
// same number after it.
QString tradeChip(const char *key, double value)
{
    return i18n(QString::fromLatin1(key)) + text_helper::compatDoubleText(std::abs(value), 2) +
           QLatin1Char('%');
}

QString tradeEmoji(const char *name)
{
    return assetsDir() + QStringLiteral("/community/trade_card/") + QLatin1String(name) +
           QStringLiteral(".png");
}

} // namespace

// The percentage is signed and relative to the buy price: bought at 20000 and now at 21000 gives
// 1000 * 100 / 20000 = 5. The guard on the buy price also prevents a division by zero.
std::optional<double> buyChange(qint64 buyPrice, std::optional<qint64> livePrice)
{
    if (!livePrice || buyPrice <= 0)
        return std::nullopt;
    // The subtraction is exact in integers; converting before the multiplication and division
    // keeps the fraction of a percent.
    return double(*livePrice - buyPrice) * 100 / double(buyPrice);
}

// A sale price below 1 counts as no result; without that check a price of 0 would read as a loss
// of 100 percent.
std::optional<double> sellResult(qint64 buyPrice, qint64 sellPrice)
{
    if (buyPrice <= 0 || sellPrice < 1)
        return std::nullopt;
    return double(sellPrice - buyPrice) * 100 / double(buyPrice);
}

// Bands are chosen from the unrounded change, and both limits belong to the milder band: exactly
// 14 is still an ordinary rise and exactly -14 an ordinary fall.
TradeCardLook buyLook(std::optional<double> change)
{
    TradeCardLook look;
    if (!change) {
        look.accent = QColor(colors::kTradeNone);
        look.barColor = QColor(colors::kTradeNoneBar);
        look.buttonText = QColor(colors::kTradeDark);
        return look;
    }
    const double c = *change;
    if (c > 14) {
        // These braces fill TradeCardLook by position, here and in the branches below, so the
        // values must follow the order of its fields; an empty pair leaves a field at its default.
        look = {tradeChip("cm_trade_up", c),
                tradeEmoji("evil"),
                QColor(colors::kTradeBoomChipStart),
                QColor(colors::kTradeBoomChipEnd),
                QColor(colors::kTradeBoom),
                QColor(colors::kTradeBoomBar),
                {},
                QColor(colors::kTradeBoom),
                {}};
    } else if (c > 0) {
        look = {tradeChip("cm_trade_up", c),
                tradeEmoji("smile"),
                QColor(colors::kTradeUpChipStart),
                QColor(colors::kTradeUpChipEnd),
                QColor(colors::kTradeUp),
                QColor(colors::kTradeUpBar),
                {},
                QColor(colors::kTradeUp),
                {}};
    } else if (c == 0) {
        look = {i18n(QStringLiteral("cm_trade_flat")),
                tradeEmoji("hmm"),
                QColor(colors::kTradeFlatChipStart),
                QColor(colors::kTradeFlatChipEnd),
                QColor(colors::kTradeFlat),
                QColor(colors::kTradeFlatBar),
                {},
                QColor(colors::kTradeFlatText),
                {}};
    } else if (c >= -14) {
        look = {tradeChip("cm_trade_down", c),
                tradeEmoji("sad"),
                QColor(colors::kTradeDownChipStart),
                QColor(colors::kTradeDownChipEnd),
                QColor(colors::kTradeDown),
                QColor(colors::kTradeDownBar),
                {},
                QColor(colors::kTradeDown),
                {}};
    } else {
        look = {tradeChip("cm_trade_down", c),
                tradeEmoji("shock"),
                QColor(colors::kTradeCrashChipStart),
                QColor(colors::kTradeCrashChipEnd),
                QColor(colors::kTradeCrash),
                QColor(colors::kTradeCrashBar),
                {},
                QColor(colors::kTradeCrash),
                {}};
    }
    return look;
}

// Unlike a buy, a sale has no separate band for large moves, only gain, flat and loss, and its bar
// is described by colour stops rather than by barColor.
TradeCardLook sellLook(std::optional<double> result)
{
    TradeCardLook look;
    look.buttonText = QColor(colors::kTradeDark);
    const auto tint = [](QRgb rgb, int percent) {
        QColor color(rgb);
        // Multiplying before dividing matters in integer arithmetic: 8 percent gives 2040 / 100 =
        // 20, whereas 8 / 100 first would make the tint fully transparent.
        color.setAlpha(255 * percent / 100);
        return color;
    };
    // Shares the flat accent but has a slightly stronger tint, 10 percent instead of 8.
    if (!result) {
        look.accent = QColor(colors::kTradeFlat);
        look.bodyTint = tint(colors::kTradeFlat, 10);
        look.barStops = {{0, QColor(colors::kSellNoneBarStart)},
                         {1, QColor(colors::kSellNoneBarEnd)}};
        return look;
    }
    const double r = *result;
    if (r > 0) {
        look.chipText = tradeChip("cm_trade_gain", r);
        look.emoji = tradeEmoji("heart");
        look.chipStart = QColor(colors::kTradeUpChipStart);
        look.chipEnd = QColor(colors::kTradeUpChipEnd);
        look.accent = QColor(colors::kTradeUp);
        look.bodyTint = tint(colors::kTradeUp, 8);
        look.barStops = {{0.23, QColor(colors::kSellGainBar1)},
                         {0.6, QColor(colors::kSellGainBar2)},
                         {1.0, QColor(colors::kSellGainBar3)}};
    } else if (r == 0) {
        look.chipText = i18n(QStringLiteral("cm_trade_flat"));
        look.emoji = tradeEmoji("hmm");
        look.chipStart = QColor(colors::kTradeFlatChipStart);
        look.chipEnd = QColor(colors::kTradeFlatChipEnd);
        look.accent = QColor(colors::kTradeFlat);
        look.bodyTint = tint(colors::kTradeFlat, 8);
        look.barStops = {{0, QColor(colors::kSellFlatBarStart)},
                         {1, QColor(colors::kSellFlatBarEnd)}};
    } else {
        look.chipText = tradeChip("cm_trade_loss", r);
        look.emoji = tradeEmoji("cry");
        look.chipStart = QColor(colors::kTradeDownChipStart);
        look.chipEnd = QColor(colors::kTradeDownChipEnd);
        look.accent = QColor(colors::kTradeDown);
        look.bodyTint = tint(colors::kTradeDown, 8);
        look.barStops = {{0.14, QColor(colors::kSellLossBar1)},
                         {0.7, QColor(colors::kSellLossBar2)},
                         {1.0, QColor(colors::kSellLossBar3)}};
    }
    return look;
}

// Rounds the fraction to two decimals, that is to a whole percent: 0.126 becomes 0.13.
std::optional<double> portfolioShare(double stored)
{
    if (stored <= 0)
        return std::nullopt;
    const double rounded = std::round(stored * 100) / 100;
    // A small positive share can round down to zero, as 0.004 does, and is then treated as absent.
    if (rounded <= 0)
        return std::nullopt;
    return rounded;
}

} // namespace tovra::community
