/*
 * Works out the rows, percentages and total of the asset lists from wallets and a savings profile.
 * portfolioTotalAsset gives the sum, and portfolioAssetsMapping takes a total from its caller and
 * splits the same parts into shares of it. The two section functions instead set the main wallet's
 * figures, less the contest's, beside the contest's own. Nothing is stored between calls.
 */
#include "features/portfolio/domain/portfolio_figures.h"

#include "core/i18n.h"
#include "features/market/domain/model/wallet.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "widgets/theme/palette.h"

namespace tovra::portfolio {

namespace {

const QColor kStockBlue(palette::kStockBlue);
const QColor kWarrantBlue(palette::kWarrantBlue);
const QColor kFundBlue(palette::kFundBlue);
const QColor kCashGreen(palette::kUp);
const QColor kCashPale(palette::kCashPale);
const QColor kSavingCream(palette::kSavingCream);

qint64 fixedSavings(const std::optional<saving_product::SavingProfileV2> &profile)
{
    return profile ? profile->fixedSavingAmount() : 0;
}

} // namespace

AssetsMapping AssetsMapping::make(QString name, qint64 value, qint64 total, QColor color)
{
    // Multiplied before the conversion to double: 200 of 1000 gives 20000 / 1000 = 20.0. The total
    // must not be 0, as the floating division would then give NaN or infinity.
    return {std::move(name), value, double(value * 100) / double(total), color};
}

qint64 portfolioTotalAsset(const std::optional<market::Wallet> &wallet,
                           const std::optional<saving_product::SavingProfileV2> &profile)
{
    // The sum of the rows the assets list shows, each cut to whole đồng as shown, so that the
    // total and its rows add up to the đồng.
    if (!wallet)
        return fixedSavings(profile);
    // Blocked cash and buying power are not added, as the mapping has no row for them. Savings
    // 100, stocks 500, warrants 50, funds 150, cash 180 and pending 20 make 1000.
    return fixedSavings(profile) + wallet->stockNormalValue() + wallet->stockCWValue() +
           wallet->stockEtfValue() + wallet->amount + wallet->pendingAmount;
}

QList<AssetsMapping>
portfolioAssetsMapping(const market::Wallet &wallet,
                       const std::optional<saving_product::SavingProfileV2> &profile, qint64 total)
{
    // The parts must match those of portfolioTotalAsset for the shares to reach 100. With the
    // total 1000 from stocks 500, warrants 50, funds 150, cash 180 + 20 and savings 100, they are
    // 50, 5, 15, 20 and 10.
    return {
        AssetsMapping::make(i18n(QStringLiteral("portfolio_stock")), wallet.stockNormalValue(),
                            total, kStockBlue),
        AssetsMapping::make(i18n(QStringLiteral("portfolio_cw")), wallet.stockCWValue(), total,
                            kWarrantBlue),
        AssetsMapping::make(i18n(QStringLiteral("portfolio_etf")), wallet.stockEtfValue(), total,
                            kFundBlue),
        AssetsMapping::make(i18n(QStringLiteral("portfolio_total_cash")),
                            wallet.amount + wallet.pendingAmount, total, kCashPale),
        AssetsMapping::make(i18n(QStringLiteral("portfolio_fixed_saving")), fixedSavings(profile),
                            total, kSavingCream),
    };
}

QList<AssetSectionRow> stockSectionRows(const std::optional<market::Wallet> &main,
                                        const std::optional<market::Wallet> &contest)
{
    const market::Wallet none = market::Wallet::empty();
    // Standing in an empty wallet for a missing contest lets the subtraction run without a branch.
    const market::Wallet &mox = contest ? *contest : none;
    QList<AssetSectionRow> rows;
    // The contest's part is taken out because it has its own row next: 500 in the main wallet and
    // 120 in the contest show as 380 and 120, which add up to 500 again.
    rows.append({i18n(QStringLiteral("portfolio_stock")),
                 (main ? main->stockNormalValue() : 0) - mox.stockNormalValue(), kStockBlue});
    if (contest)
        rows.append(
            {i18n(QStringLiteral("portfolio_stock_mox")), contest->stockNormalValue(), kStockBlue});
    // Without a main wallet this row and the fund row carry no value, while the stock row above
    // counts from 0.
    rows.append({i18n(QStringLiteral("portfolio_cw")),
                 main ? std::optional<qint64>(main->stockCWValue()) : std::nullopt, kWarrantBlue});
    rows.append({i18n(QStringLiteral("portfolio_etf")),
                 main ? std::optional<qint64>(main->stockEtfValue()) : std::nullopt, kFundBlue});
    return rows;
}

QList<AssetSectionRow> cashSectionRows(const std::optional<market::Wallet> &main,
                                       const std::optional<market::Wallet> &contest)
{
    const market::Wallet none = market::Wallet::empty();
    const market::Wallet &mox = contest ? *contest : none;
    const market::Wallet &own = main ? *main : none;
    // Each figure is the main wallet's less the contest's: cash of 180 with 70 in the contest
    // shows 110. Pending money has its own row and is not part of the cash row.
    QList<AssetSectionRow> rows{
        {i18n(QStringLiteral("portfolio_cash")), own.amount - mox.amount, kCashGreen},
        {i18n(QStringLiteral("portfolio_buying_power")), own.buyingPower - mox.buyingPower,
         kCashPale, true},
        {i18n(QStringLiteral("portfolio_block_amount")), own.blockAmount - mox.blockAmount,
         kCashPale, true},
        {i18n(QStringLiteral("portfolio_pending_amount")), own.pendingAmount - mox.pendingAmount,
         kCashGreen},
    };
    if (contest) {
        // Here the cash does include pending money: 70 and 30 pending show as 100, and the 30
        // appears again in the last row, so the contest rows are not meant to be summed.
        rows.append({i18n(QStringLiteral("portfolio_cash_mox")),
                     contest->amount + contest->pendingAmount, kCashGreen});
        rows.append({i18n(QStringLiteral("portfolio_buying_power")), contest->buyingPower,
                     kCashPale, true});
        rows.append({i18n(QStringLiteral("portfolio_block_amount")), contest->blockAmount,
                     kCashPale, true});
        rows.append({i18n(QStringLiteral("portfolio_pending_amount")), contest->pendingAmount,
                     kCashPale, true});
    }
    return rows;
}

} // namespace tovra::portfolio
