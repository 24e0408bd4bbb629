#pragma once

#include "features/portfolio/domain/portfolio_types.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace tovra {
class FigureLabel;
class PopupMenuBuilder;
} // namespace tovra

namespace tovra::portfolio {

class PortfolioChangeNotifier;
class PortfolioDoughnut;

/// A group's value in the card's list: the amount (hidden text while hidden) or its share of
/// the kind's value.
[[nodiscard]] QString distributionRowValue(const AssetsChartSector &sector, DistributionType type,
                                           qint64 kindValue, bool hidden);
/// "Bạn chưa sở hữu … nào." for the kind.
[[nodiscard]] QString emptyHoldingsText(StockFilterType kind);

/// How one kind of holding spreads over its groups.
class PortfolioStockDistribution final : public QWidget
{
    Q_OBJECT

public:
    explicit PortfolioStockDistribution(PortfolioChangeNotifier &notifier,
                                        QWidget *parent = nullptr);

private:
    void render();

    PortfolioChangeNotifier &m_notifier;
    DistributionType m_distributionType = DistributionType::dollars;
    /// The total shown a moment ago, where the next one counts from; -1 before the first.
    double m_lastTotal = -1;
    double m_builtTotal = 0;
    QTimer *m_lastTotalTimer = nullptr;
    PortfolioDoughnut *m_chart = nullptr;
    PopupMenuBuilder *m_kind = nullptr;
    QPushButton *m_dollars = nullptr;
    QPushButton *m_percent = nullptr;
    QLabel *m_header = nullptr;
    QWidget *m_headerRow = nullptr;
    QLabel *m_empty = nullptr;
    QVBoxLayout *m_rows = nullptr;
    /// The groups the rows were built for, with each row's value label.
    QList<std::pair<QString, QColor>> m_rowGroups;
    QList<FigureLabel *> m_rowValues;
};

} // namespace tovra::portfolio
