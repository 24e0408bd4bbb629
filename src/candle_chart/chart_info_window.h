#pragma once

#include "candle_chart/chart_style.h"
#include "candle_chart/entity/tv_line_entity.h"

#include <QStringList>
#include <QWidget>

namespace tovra::candle_chart {

/// The figures of the selected candle beside the chart: seven label/value rows.
class ChartInfoWindow final : public QWidget
{
    Q_OBJECT

public:
    ChartInfoWindow(const ChartColors &colors, QStringList dateTokens, QWidget *parent = nullptr);

    /// The rows of `entry`: date, open, high, low, close, change and percent.
    void setEntry(const TvLineEntity &entry);
    [[nodiscard]] const QStringList &infos() const { return m_infos; }
    [[nodiscard]] QColor valueColor(int row) const;

    /// Row values of `entry` with two decimals; change and percent carry "+" above 0.
    [[nodiscard]] static QStringList infosOf(const TvLineEntity &entry,
                                             const QStringList &dateTokens);

    static constexpr int kRowHeight = 14;
    static constexpr int kPadding = 4;
    static constexpr int kRowCount = 7;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ChartColors &m_colors;
    QStringList m_dateTokens;
    QStringList m_labels;
    QStringList m_infos;
};

} // namespace tovra::candle_chart
