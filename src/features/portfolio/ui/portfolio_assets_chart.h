#pragma once

#include "features/portfolio/domain/portfolio_types.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>

namespace tovra::portfolio {

/// Where the pointer popup of a bar block goes, in window coordinates.
struct PopupPlacement
{
    QPointF topLeft;
    bool above = true;

    bool operator==(const PopupPlacement &) const = default;
};

/// A 200 × 32 popup centred over `target`, kept 10 px inside the screen; above the target
/// unless that would reach within 10 px of the safe-area top.
[[nodiscard]] PopupPlacement popupPlacement(const QRectF &target, const QSizeF &screen,
                                            double safeTop);

/// The blocks the bar draws: the rows with a finite share above 0, as (row, width).
[[nodiscard]] QList<std::pair<AssetsMapping, double>>
assetBarBlocks(const QList<AssetsMapping> &rows, double fullWidth);

/// The stacked bar of asset shares; a tap on a block shows its name and share.
class PortfolioAssetsChart final : public QWidget
{
    Q_OBJECT

public:
    explicit PortfolioAssetsChart(QWidget *parent = nullptr);

    void setRows(QList<AssetsMapping> rows);
    [[nodiscard]] QSize sizeHint() const override;
    /// The width of a 100 % bar: the window's width less 64, taken when first shown.
    [[nodiscard]] double widthChart() const { return m_widthChart; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showPopup(const AssetsMapping &row, const QRectF &block);

    QList<AssetsMapping> m_rows;
    double m_widthChart = 311;
    bool m_measured = false;
};

} // namespace tovra::portfolio
