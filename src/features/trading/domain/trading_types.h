#pragma once

#include "features/buysell/data/model/order_enums.h"
#include "features/market/domain/model/company_simple.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

namespace tovra::market {
struct CompanyDetail;
}

namespace tovra::trading {

using buysell::OrderBuySell;
using buysell::OrderType;
using buysell::WalletType;

/// One account's balance as the trading screen reads it; whole đồng.
struct TradingBalance
{
    qint64 amount = 0;
    qint64 blockAmount = 0;

    bool operator==(const TradingBalance &) const = default;
};

/// One held symbol of an account.
struct TradingHolding
{
    QString symbol;
    double availableQuantity = 0;
    double avgCost = 0;
    /// As the market names it; the portfolio's name when the look-up fails.
    QString companyName;
    /// A covered warrant's terms, as the market's company look-up gives them.
    std::optional<market::CWDetail> cwDetail;

    bool operator==(const TradingHolding &) const = default;
};

/// What the form and the checks need of a company detail. Prices are the backend's texts in
/// whole đồng.
struct TradingCompanyFacts
{
    QString exchange;
    bool indexFund = false;
    QString ceilPrice = QStringLiteral("0");
    QString floorPrice = QStringLiteral("0");
    QString refPrice = QStringLiteral("0");

    bool operator==(const TradingCompanyFacts &) const = default;

    /// The profile's "exchange" and the statistic's prices and "stock_type".
    [[nodiscard]] static TradingCompanyFacts fromCompanyDetail(const market::CompanyDetail &detail);
};

/// The choice of the order-unit picker.
struct BuySellOptionDto
{
    OrderUnit orderUnit = OrderUnit::Dollars;
    OrderType orderType = OrderType::MO;

    bool operator==(const BuySellOptionDto &) const = default;
};

using BuySellOptionSelected = std::function<void(const BuySellOptionDto &)>;

} // namespace tovra::trading
