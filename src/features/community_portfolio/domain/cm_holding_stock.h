#pragma once

#include "features/market/domain/model/stock_type.h"

#include <QColor>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::community_portfolio {

/// One position of a community user's portfolio.
struct CmHoldingStock
{
    QString stockSymbol;
    /// The position's share of the portfolio, a fraction of 1.
    double percentage = 0;
    QString companyName;
    QString superSector;
    QColor color;
    market::StockType type = market::StockType::stock;

    bool operator==(const CmHoldingStock &) const = default;

    /// Absent or unreadable company data falls back: "Khác", 0xFF2F8BCB, stock. Throws for a
    /// value of a wrong type.
    [[nodiscard]] static CmHoldingStock fromJson(const nlohmann::ordered_json &map);
    /// The unwrapped answer (a list, or null for none); a malformed item is recorded and left
    /// out.
    [[nodiscard]] static QList<CmHoldingStock> listFromJson(const nlohmann::ordered_json &data);
};

} // namespace tovra::community_portfolio
