#pragma once

#include "features/market/domain/model/stock_indicator.h"

#include <QWidget>

namespace tovra::market {

class StockHelpActions;

/// The stock's valuation and growth against its industry's averages, and the reference price
/// (whole đồng) within the analysts' targets.
class BasicAnalyzeIndicator final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        StockIndicator stockIndicator;
        IndustryIndicator industryIndicator;
        double referencePrice = 0;
        QString symbol;
    };

    BasicAnalyzeIndicator(Args args, StockHelpActions &actions, QWidget *parent = nullptr);

    /// Whether the analysts' row is shown.
    [[nodiscard]] bool hasAnalystRow() const { return m_hasAnalystRow; }

private:
    bool m_hasAnalystRow = false;
};

} // namespace tovra::market
