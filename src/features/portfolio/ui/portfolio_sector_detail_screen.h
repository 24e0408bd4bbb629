#pragma once

#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/portfolio_types.h"

#include <QWidget>

#include <functional>

namespace tovra::portfolio {

/// The route argument of "/portfolioSector": the tapped group, its holdings and the wallet of
/// that moment.
struct PortfolioSectorArgs
{
    AssetsChartSector sector;
    QList<market::HoldingStock> holdings;
    market::Wallet wallet;
};

/// The cash view's label of one item: its share of cash + pending cash, floored to a whole
/// percent; "-%" when both are 0.
[[nodiscard]] QString cashShareText(qint64 value, qint64 cash, qint64 pending);

/// One group's holdings as a doughnut and a list; an empty group shows the cash instead.
class PortfolioSectorDetailScreen final : public QWidget
{
    Q_OBJECT

public:
    PortfolioSectorDetailScreen(PortfolioSectorArgs args, std::function<void()> onBack,
                                QWidget *parent = nullptr);

private:
    PortfolioSectorArgs m_args;
};

} // namespace tovra::portfolio
