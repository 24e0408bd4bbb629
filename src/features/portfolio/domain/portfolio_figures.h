#pragma once

#include "features/portfolio/domain/portfolio_types.h"

#include <optional>

namespace tovra::market {
struct Wallet;
}
namespace tovra::saving_product {
struct SavingProfileV2;
}

namespace tovra::portfolio {

/// Fixed-term savings + the wallet's truncated value; flexible savings are left out.
[[nodiscard]] qint64
portfolioTotalAsset(const std::optional<market::Wallet> &wallet,
                    const std::optional<saving_product::SavingProfileV2> &profile);

/// The five blocks of the asset bar, each a share of `total`.
[[nodiscard]] QList<AssetsMapping>
portfolioAssetsMapping(const market::Wallet &wallet,
                       const std::optional<saving_product::SavingProfileV2> &profile, qint64 total);

/// One row of an expanded asset section; `amount` absent shows "-".
struct AssetSectionRow
{
    QString label;
    std::optional<qint64> amount;
    QColor dot;
    bool child = false;

    bool operator==(const AssetSectionRow &) const = default;
};

/// The main account's figures with the contest account's split out; the contest-only rows
/// show only while a contest wallet is held.
[[nodiscard]] QList<AssetSectionRow> stockSectionRows(const std::optional<market::Wallet> &main,
                                                      const std::optional<market::Wallet> &contest);
[[nodiscard]] QList<AssetSectionRow> cashSectionRows(const std::optional<market::Wallet> &main,
                                                     const std::optional<market::Wallet> &contest);

} // namespace tovra::portfolio
