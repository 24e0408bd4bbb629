#pragma once

#include "features/market/domain/model/stock_statistic.h"

#include <QWidget>

namespace tovra {
class DoughnutChart;
}

namespace tovra::market {

/// A shareholder's percentage (a fraction of 1) as the chart labels it: "30,00%".
[[nodiscard]] QString shareHolderLabel(double percentage);

/// The main shareholders as a doughnut with outside labels, and a legend under it. A click on a
/// slice shows its name and percentage for three seconds.
class ShareHolderChart final : public QWidget
{
    Q_OBJECT

public:
    explicit ShareHolderChart(QList<ShareHolder> shareHolders, QWidget *parent = nullptr);

    [[nodiscard]] const QList<ShareHolder> &shareHolders() const { return m_shareHolders; }
    /// The slice under `point` of the doughnut, -1 for none.
    [[nodiscard]] int sliceAt(const QPoint &point) const;
    [[nodiscard]] QWidget *doughnut() const;

    static constexpr int kTooltipMs = 3000;

private:
    QList<ShareHolder> m_shareHolders;
    DoughnutChart *m_doughnut = nullptr;
};

} // namespace tovra::market
