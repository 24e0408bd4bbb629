/*
 * Builds market wallets and holdings from a few numbers, so that portfolio tests can feed widgets
 * data whose totals can be worked out by hand.
 */
#pragma once

#include "features/market/domain/model/wallet.h"

#include <QColor>

namespace tovra::portfolio {

inline market::HoldingStock testHolding(QString symbol, market::StockType type, double quantity,
                                        qint64 price, QString group = {}, QColor color = Qt::red,
                                        qint64 totalCost = 0)
{
    market::HoldingStock holding;
    holding.stockSymbol = std::move(symbol);
    holding.quantity = quantity;
    holding.availableQuantity = quantity;
    holding.marketPrice = price;
    holding.totalCost = totalCost;
    // A quantity of zero or less gives an average cost of 0 instead of a division by zero.
    holding.avgCost = quantity > 0 ? double(totalCost) / quantity : 0;
    holding.stockInfo.type = type;
    holding.stockInfo.color = color;
    // The group lands in a different field by type: superSector for a stock, companyName for the
    // other types.
    if (type == market::StockType::stock)
        holding.stockInfo.superSector = group;
    else
        holding.stockInfo.companyName = group;
    return holding;
}

inline market::Wallet testWallet(qint64 amount, qint64 pending,
                                 QList<market::HoldingStock> holdings, qint64 blocked = 0)
{
    market::Portfolio portfolio;
    portfolio.holdings = std::move(holdings);
    auto wallet = market::Wallet::create({amount, pending, blocked}, std::move(portfolio));
    wallet.initialize();
    return wallet;
}

} // namespace tovra::portfolio
