#pragma once

#include "features/premium/data/plan.h"

#include <QWidget>

#include <optional>

namespace tovra::premium {

/// One plan card of the plan page's bottom band; an empty box of the same size without a plan.
/// The VIP card is the selected one. Cards react to no taps.
class PlanCard final : public QWidget
{
    Q_OBJECT

public:
    PlanCard(SubscriptionTierType tier, const std::optional<Plan> &plan, int width,
             QWidget *parent = nullptr);

    [[nodiscard]] bool isSelected() const { return m_tier == SubscriptionTierType::vip; }
    /// The price line, empty for an empty card.
    [[nodiscard]] QString priceText() const { return m_priceText; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SubscriptionTierType m_tier;
    bool m_empty;
    QString m_priceText;
    QWidget *m_strip = nullptr;
};

} // namespace tovra::premium
