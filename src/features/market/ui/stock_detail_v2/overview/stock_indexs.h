#pragma once

#include "features/market/domain/model/stock_indicator.h"
#include "features/market/domain/model/stock_statistic.h"

#include <QList>
#include <QWidget>

#include <optional>

class QGridLayout;

namespace tovra::market {

/// One row of the key figures: the label already translated, then its value.
struct StockIndexRow
{
    QString label;
    QString value;

    bool operator==(const StockIndexRow &) const = default;
};

struct StockIndexColumns
{
    QList<StockIndexRow> left;
    QList<StockIndexRow> right;

    bool operator==(const StockIndexColumns &) const = default;
};

/// The key figures of a stock or fund. Labels switch to their "(b)" form when the statistic's
/// number is above a billion; numbers that do not parse count as 0.
[[nodiscard]] StockIndexColumns stockIndexColumns(const StockStatistic &statistic,
                                                  const std::optional<StockIndicator> &indicator);

/// The two columns of key figures.
class StockIndexs final : public QWidget
{
    Q_OBJECT

public:
    explicit StockIndexs(QWidget *parent = nullptr);

    void setFigures(const StockIndexColumns &columns);

private:
    QGridLayout *m_grid = nullptr;
    std::optional<StockIndexColumns> m_shown;
};

} // namespace tovra::market
