#pragma once

#include "platform/cache/cache_enums.h"

#include <QColor>
#include <QList>
#include <QString>

#include <utility>

namespace tovra::market {
struct HoldingStock;
}

namespace tovra::portfolio {

/// What a holding row's change badge shows: the day's change or the profit against cost.
using GainLossType = tovra::GainLossType;

/// The asset kind of the sector distribution and the sharing pictures.
enum class StockFilterType : quint8 { normal, cw, etf };

enum class DistributionType : quint8 { dollars, percentage };

enum class AssetParentType : quint8 { stock, balance, saving };

enum class ShareType : quint8 { profit_loss, distribution, stock };

/// One block of the asset bar; `percent` is non-finite when the total is 0.
struct AssetsMapping
{
    QString name;
    qint64 value = 0;
    double percent = 0;
    QColor color;

    bool operator==(const AssetsMapping &) const = default;

    [[nodiscard]] static AssetsMapping make(QString name, qint64 value, qint64 total, QColor color);
};

/// One slice of a holdings doughnut: a group's market value and its share.
struct AssetsChartSector
{
    QString sector;
    double totalAmount = 0;
    double percent = 0;
    QColor color;

    bool operator==(const AssetsChartSector &) const = default;
};

/// Holdings grouped by sector or company, in first-seen order.
using SectorHoldings = QList<std::pair<QString, QList<market::HoldingStock>>>;

struct DataChartByCash
{
    QString label;
    qint64 value = 0;
    QColor color;
};

struct PortfolioSharingData
{
    ShareType shareType = ShareType::profit_loss;
    StockFilterType stockFilterType = StockFilterType::normal;

    bool operator==(const PortfolioSharingData &) const = default;
};

} // namespace tovra::portfolio
