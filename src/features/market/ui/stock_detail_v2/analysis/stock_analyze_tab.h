#pragma once

#include "features/market/domain/model/stock_indicator.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace tovra::market {

class BasicAnalyzeIndicator;
class StockChangeNotifier;
class StockChipButton;
class StockHelpActions;
class TechnicalIndicatorChart;

/// The stock page's analysis tab: the basic analysis against the industry and the technical
/// gauges behind two chips. It does not scroll itself; the page does.
class StockAnalyzeTab final : public QWidget
{
    Q_OBJECT

public:
    StockAnalyzeTab(StockChangeNotifier &notifier, StockHelpActions &actions,
                    QWidget *parent = nullptr);

    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    /// As a tap on the sub-tab's chip.
    void select(int index);
    /// None while the basic analysis has no data.
    [[nodiscard]] BasicAnalyzeIndicator *basicAnalyze() const { return m_basic; }
    [[nodiscard]] TechnicalIndicatorChart *technical() const { return m_technical; }

private:
    struct BasicAnalyzeInputs
    {
        StockIndicator stock;
        IndustryIndicator industry;
        double reference = 0;

        bool operator==(const BasicAnalyzeInputs &) const = default;
    };

    void render();

    StockChangeNotifier &m_notifier;
    StockHelpActions &m_actions;
    int m_selectedIndex = 0;
    QList<StockChipButton *> m_chips;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_basicPage = nullptr;
    QVBoxLayout *m_basicLayout = nullptr;
    QLabel *m_noData = nullptr;
    BasicAnalyzeIndicator *m_basic = nullptr;
    std::optional<BasicAnalyzeInputs> m_shownInputs;
    TechnicalIndicatorChart *m_technical = nullptr;
};

} // namespace tovra::market
