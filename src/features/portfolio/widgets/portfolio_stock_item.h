#pragma once

#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/portfolio_types.h"

#include <QWidget>

#include <functional>

namespace tovra::portfolio {

/// One holding as an expandable card: cost, price and change badge; quantities and value
/// when expanded. Also placed by the contest's portfolio.
class PortfolioStockItem final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        market::HoldingStock holding;
        bool isHidden = false;
        GainLossType gainLossType = GainLossType::daily;
        std::function<void(const market::HoldingStock &)> onTap;
        std::function<void(const market::HoldingStock &)> onTrade;
        std::function<void()> onInfo;
    };

    explicit PortfolioStockItem(Args args, QWidget *parent = nullptr);

    [[nodiscard]] bool isExpanded() const;
    void setExpanded(bool expanded);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Args m_args;
    QWidget *m_body = nullptr;
};

} // namespace tovra::portfolio
