#pragma once

#include "features/market/domain/model/company_simple.h"
#include "features/market/ui/stock_detail_v2/cw/cw_chart_data.h"

#include <QPixmap>
#include <QWidget>

namespace tovra::market {

class LiveDotAnimation;

/// The warrant's profit and loss for 100 warrants against the underlying's price, with the
/// strike and break-even lines and a live marker at the underlying's price.
class CWChart final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPlotHeight = 220;

    /// Prices in whole đồng, 0 without a quote.
    CWChart(CWDetail cwDetail, qint64 underlyingPrice, qint64 warrantPrice,
            QWidget *parent = nullptr);

    void setPrices(qint64 underlyingPrice, qint64 warrantPrice);

    [[nodiscard]] const QList<ChartData> &points() const { return m_points; }
    [[nodiscard]] double strikeLine() const { return m_strikeLine; }
    [[nodiscard]] double breakEven() const { return m_figures.breakEven; }
    /// The live marker, shown only at a known underlying price.
    [[nodiscard]] LiveDotAnimation *marker() const { return m_marker; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QRectF plotRect() const;
    [[nodiscard]] QPointF toPlot(const ChartData &point) const;
    void placeMarker();
    void drawPicture(double ratio);

    CWDetail m_cwDetail;
    qint64 m_underlyingPrice = -1;
    qint64 m_warrantPrice = -1;
    CWChartFigures m_figures;
    QList<ChartData> m_points;
    double m_strikeLine = 0;
    LiveDotAnimation *m_marker = nullptr;
    /// The plot as last drawn: the marker's frames copy back only the pixels under it.
    QPixmap m_picture;
};

} // namespace tovra::market
