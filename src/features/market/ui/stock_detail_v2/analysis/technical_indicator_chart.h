#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace tovra::market {

class SemiCircleChart;
class StockChangeNotifier;
class StockChipButton;
class StockHelpActions;

/// The backend's technical verdicts of one period as three gauges (oscillators, moving
/// averages, summary), with the period chips; redrawn on every change of the page's state.
class TechnicalIndicatorChart final : public QWidget
{
    Q_OBJECT

public:
    TechnicalIndicatorChart(StockChangeNotifier &notifier, StockHelpActions &actions,
                            QWidget *parent = nullptr);

    [[nodiscard]] const QString &selectedKey() const { return m_selectedKey; }
    /// As a tap on the period's chip.
    void selectPeriod(const QString &key);
    /// Only "Have no data" is shown.
    [[nodiscard]] bool isEmptyShown() const;
    /// The gauges in order; a hidden one has no value for the period.
    [[nodiscard]] const QList<SemiCircleChart *> &gauges() const { return m_gauges; }
    [[nodiscard]] const QList<StockChipButton *> &chips() const { return m_chips; }

private:
    void render();

    StockChangeNotifier &m_notifier;
    QString m_selectedKey;
    QLabel *m_empty = nullptr;
    QWidget *m_content = nullptr;
    QList<StockChipButton *> m_chips;
    QList<QWidget *> m_blocks;
    QList<SemiCircleChart *> m_gauges;
};

} // namespace tovra::market
