#pragma once

#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/portfolio_types.h"

#include <QWidget>

#include <functional>

class QLabel;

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
    /// New prices or modes for the same holding: the figures change, the card stays as it is.
    void setFigures(const market::HoldingStock &holding, bool isHidden, GainLossType gainLossType);
    [[nodiscard]] const market::HoldingStock &holding() const { return m_args.holding; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void renderFigures();

    Args m_args;
    QWidget *m_body = nullptr;
    QLabel *m_avgCost = nullptr;
    QLabel *m_marketPrice = nullptr;
    QLabel *m_badge = nullptr;
    /// Total cost, current value, gain or loss, quantity, available, pending.
    QList<QLabel *> m_values;
    QLabel *m_cwStatusLabel = nullptr;
    QLabel *m_cwStatus = nullptr;
};

} // namespace tovra::portfolio
