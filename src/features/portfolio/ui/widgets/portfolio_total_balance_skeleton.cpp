/*
 * Fills the place of the total-assets card with an empty ShadowDefaultCard 150 high; it takes no
 * data, so it can be shown before anything has loaded.
 */
#include "features/portfolio/ui/widgets/portfolio_total_balance_skeleton.h"

#include "widgets/controls/shadow_default_card.h"

#include <QVBoxLayout>

namespace tovra::portfolio {

PortfolioTotalBalanceSkeleton::PortfolioTotalBalanceSkeleton(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PortfolioTotalBalanceSkeleton"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ShadowDefaultCard({.child = new QWidget(), .height = kCardHeight}, this));
}

} // namespace tovra::portfolio
