#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace tovra::market {

class ChartTimeFrameWidget;
class StockChangeNotifier;
class StockChart;

/// The chart block of the page's header: the price chart of the chosen period, the period
/// buttons and the line/candle toggle. The chosen period and the block's own candle flag live
/// as long as the block; a new block starts at the first period with lines.
class StockStatisticsInfo final : public QWidget
{
    Q_OBJECT

public:
    explicit StockStatisticsInfo(StockChangeNotifier &notifier, QWidget *parent = nullptr);

    [[nodiscard]] int timeFrameIndex() const { return m_timeFrameIndex; }
    [[nodiscard]] bool isCandle() const { return m_isCandle; }
    [[nodiscard]] StockChart *chart() const { return m_chart; }
    [[nodiscard]] ChartTimeFrameWidget *timeFrames() const { return m_timeFrames; }
    [[nodiscard]] QAbstractButton *candleToggle() const { return m_toggle; }
    /// The red dot beside the toggle is shown (only while lines are drawn).
    [[nodiscard]] bool showsCandleHint() const;

private:
    void render();
    void selectTimeFrame(int position);
    void toggleCandle();

    StockChangeNotifier &m_notifier;
    int m_timeFrameIndex = 0;
    bool m_isCandle = false;
    StockChart *m_chart = nullptr;
    ChartTimeFrameWidget *m_timeFrames = nullptr;
    QAbstractButton *m_toggle = nullptr;
};

} // namespace tovra::market
