#pragma once

#include "features/market/domain/model/stock_type.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::market {

class LivePriceMap;

/// What the holdings answer says about the security of one holding.
struct StockInfo
{
    QString companyName;
    QString superSector;
    QColor color;
    /// A covered warrant's underlying symbol.
    QString underlyingAsset;
    /// A covered warrant's strike price, whole đồng.
    qint64 strikePrice = 0;
    StockType type = StockType::stock;

    bool operator==(const StockInfo &) const = default;

    /// Throws `json::JsonFormatError` without a hexadecimal "color" or for a mistyped key.
    [[nodiscard]] static StockInfo fromJson(const nlohmann::ordered_json &map);
};

/// One position of a trading account. Money in whole đồng, quantities in shares.
struct HoldingStock
{
    QString stockSymbol;
    double avgCost = 0;
    qint64 totalCost = 0;
    double quantity = 0;
    double availableQuantity = 0;
    /// The day's change as shown ("+1,50"); empty until live prices are applied.
    QString changePercentText;
    qint64 marketPrice = 0;
    double priceChange = 0;
    /// A covered warrant's underlying price; 0 until live prices are applied.
    qint64 underlyingPrice = 0;
    StockInfo stockInfo;

    bool operator==(const HoldingStock &) const = default;

    /// Throws `json::JsonFormatError` for a missing required key, a mistyped value or an
    /// "avg_cost" that is not a number.
    [[nodiscard]] static HoldingStock fromJson(const nlohmann::ordered_json &map);

    /// marketPrice × quantity − totalCost.
    [[nodiscard]] double totalProfitLoss() const;
    /// 0 for a zero cost.
    [[nodiscard]] double percentProfitLossValue() const;
    /// Unsigned, "12,50%"; "--" for a zero cost.
    [[nodiscard]] QString percentProfitLossV2() const;
    [[nodiscard]] QString percentProfitLossWithoutUnit() const;
    /// The price in thousands, two decimals.
    [[nodiscard]] QString priceStock() const;
    [[nodiscard]] double priceChangePercentValue() const;
    /// Unsigned, two decimals with a point ("1.50").
    [[nodiscard]] QString percentChange() const;
    [[nodiscard]] QColor colorMarketChange() const;
    [[nodiscard]] QColor colorProfitLossChange() const;
    /// Green in the money, red out of it, yellow at the strike.
    [[nodiscard]] QColor cwStatusColor() const;
};

/// The holdings of one account, in the backend's order.
struct Portfolio
{
    QList<HoldingStock> holdings;
    /// Filled by `initStockMapping` only; a later holding of the same symbol wins.
    QHash<QString, HoldingStock> stockMapping;

    bool operator==(const Portfolio &) const = default;

    /// {"data": [holding, …]}; a missing "data" is an empty portfolio. Any bad holding throws
    /// `json::JsonFormatError` for the whole portfolio.
    [[nodiscard]] static Portfolio fromJson(const nlohmann::ordered_json &map);
    void initStockMapping();
};

/// The cash amounts of a balance answer, each absent when the backend sent null.
struct WalletBalance
{
    std::optional<qint64> amount;
    std::optional<qint64> pendingAmount;
    std::optional<qint64> blockAmount;
};

/// Cash and holdings of one trading account, valued in place with live prices. Integer
/// results are truncated toward zero, never rounded.
struct Wallet
{
    qint64 amount = 0;
    qint64 pendingAmount = 0;
    qint64 blockAmount = 0;
    /// amount − blockAmount, never below 0.
    qint64 buyingPower = 0;
    Portfolio portfolio;

    bool operator==(const Wallet &) const = default;

    [[nodiscard]] static Wallet create(const WalletBalance &balance, Portfolio portfolio);
    [[nodiscard]] static Wallet empty();
    /// Rebuilds the symbol map from the holdings; call after changing them.
    void initialize();

    [[nodiscard]] bool hasStock(const QString &symbol) const;
    [[nodiscard]] std::optional<HoldingStock> getStock(const QString &symbol) const;

    /// Takes matched prices and day changes from `liveStocks`; holdings without a quote keep
    /// their values. Holders notify their own listeners afterwards.
    void mappingToMarketPrice(const LivePriceMap *liveStocks);

    [[nodiscard]] double getTotalStockValue() const;
    [[nodiscard]] qint64 getStockValue() const;
    [[nodiscard]] qint64 getTotalValue() const;
    [[nodiscard]] double valueProfitLoss() const;
    [[nodiscard]] double totalPercentProfitLoss() const;
    /// Summed as decimals, truncated once.
    [[nodiscard]] qint64 stockNormalValue() const;
    /// Each holding truncated, then summed.
    [[nodiscard]] qint64 stockEtfValue() const;
    /// Each holding truncated, then summed.
    [[nodiscard]] qint64 stockCWValue() const;
    [[nodiscard]] qint64 stockNormalProfitLoss() const;
    [[nodiscard]] qint64 stockETFProfitLoss() const;
    /// 0 while the warrants cost nothing.
    [[nodiscard]] qint64 stockCWProfitLoss() const;
    [[nodiscard]] double stockNormalPercentChange() const;
    [[nodiscard]] double stockETFPercentChange() const;
    [[nodiscard]] double stockCWPercentChange() const;

private:
    [[nodiscard]] double totalCost() const;
    [[nodiscard]] qint64 costOf(StockType type) const;
};

} // namespace tovra::market
