/*
 * Turns one holding into the texts and colours that its row shows. The gain mode picks the source
 * of the badge, its colour and its arrow together, while the hidden flag replaces single figures.
 * Nothing is stored, so the same holding, flag and mode can be rendered again on every price
 * change.
 */
#include "features/portfolio/ui/widgets/portfolio_holding_texts.h"

#include "core/i18n.h"
#include "features/buysell/domain/buy_sell_util.h"
#include "features/market/domain/model/wallet.h"
#include "shared/text/text_helper.h"

namespace tovra::portfolio {

namespace {

QString holdingMoney(double value, bool hidden)
{
    return hidden ? i18n(QStringLiteral("Hidden format")) : text_helper::formatBalance(value);
}

// Reduces a change to the arrow's direction: 2.4 gives 1, -0.1 gives -1 and 0 gives 0.
int signOf(double value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

} // namespace

HoldingRowTexts holdingRowTexts(const market::HoldingStock &holding, bool hidden, GainLossType mode)
{
    using buysell::BuySellUtil;
    HoldingRowTexts texts;
    texts.avgCost = hidden ? i18n(QStringLiteral("Hidden format"))
                           : text_helper::compatDoubleText(holding.avgCost / 1000, 2);
    // Converting before dividing keeps the fraction: 25550 becomes 25.55. The market price stays
    // readable while balances are hidden.
    texts.marketPrice = text_helper::compatDoubleText(double(holding.marketPrice) / 1000, 2);
    // The daily figure comes without a percent sign and gets one here; the other mode's text is
    // taken as it is.
    if (mode == GainLossType::daily) {
        texts.badge = holding.percentChange() + QLatin1Char('%');
        texts.badgeColor = holding.colorMarketChange();
        texts.arrow = signOf(holding.priceChangePercentValue());
    } else {
        texts.badge = holding.percentProfitLossV2();
        texts.badgeColor = holding.colorProfitLossChange();
        texts.arrow = signOf(holding.percentProfitLossValue());
    }
    // At a price of 20000, 100 shares are worth 2000000; with a total cost of 1900000 the profit
    // is 100000.
    const double value = double(holding.marketPrice) * holding.quantity;
    texts.totalCost = holdingMoney(double(holding.totalCost), hidden);
    texts.currentValue = holdingMoney(value, hidden);
    texts.profitLoss = holdingMoney(value - double(holding.totalCost), hidden);
    texts.quantity = BuySellUtil::roundShareFormat(holding.quantity);
    texts.available = hidden ? i18n(QStringLiteral("Hidden format"))
                             : BuySellUtil::roundShareFormat(holding.availableQuantity);
    // What is held but not available: 300 held with 200 available leaves 100 pending.
    texts.pending =
        hidden ? i18n(QStringLiteral("Hidden format"))
               : BuySellUtil::roundShareFormat(holding.quantity - holding.availableQuantity);
    if (holding.stockInfo.type == market::StockType::covered_warrant) {
        const qint64 strike = holding.stockInfo.strikePrice;
        // Compares strike and underlying price: 20 against 25 reads as itm, 25 against 20 as otm,
        // and equal prices as atm.
        texts.cwStatus = i18n(strike < holding.underlyingPrice   ? QStringLiteral("portfolio_itm")
                              : holding.underlyingPrice < strike ? QStringLiteral("portfolio_otm")
                                                                 : QStringLiteral("portfolio_atm"));
        texts.cwStatusColor = holding.cwStatusColor();
    }
    return texts;
}

} // namespace tovra::portfolio
