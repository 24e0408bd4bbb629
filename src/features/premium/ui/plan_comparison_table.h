#pragma once

#include "features/premium/data/plan.h"

#include <QList>
#include <QWidget>

class QGridLayout;

namespace tovra::premium {

/// The benefits of the basic plan (entry 0) beside those of the VIP plan (entry 1); an empty
/// box unless there are exactly two plans.
class PlanComparisonTable final : public QWidget
{
    Q_OBJECT

public:
    explicit PlanComparisonTable(const QList<Plan> &plans, QWidget *parent = nullptr);

    /// Rows below the header.
    static constexpr int kBenefitRows = 8;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addRow(int row, QWidget *label, QWidget *basic, QWidget *vip);

    QGridLayout *m_grid = nullptr;
};

} // namespace tovra::premium
