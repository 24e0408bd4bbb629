#pragma once

#include "features/market/ui/stock_detail_v2/analysis/analysis_heatmap_layout.h"

#include <QWidget>

namespace tovra::market {

/// One comparison bar: the value box with its pointer, the gradient bar with the dot and the
/// row of pins, placed as the layout says.
class AnalysisHeatmap final : public QWidget
{
    Q_OBJECT

public:
    AnalysisHeatmap(HeatmapLayout layout, AnalysisMeasures measures, QWidget *parent = nullptr);

    [[nodiscard]] const HeatmapLayout &layout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HeatmapLayout m_layout;
    AnalysisMeasures m_measures;
};

} // namespace tovra::market
