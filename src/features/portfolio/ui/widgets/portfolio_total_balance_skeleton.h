#pragma once

#include <QWidget>

namespace tovra::portfolio {

/// The total-assets card's place while the home loads.
class PortfolioTotalBalanceSkeleton final : public QWidget
{
    Q_OBJECT

public:
    explicit PortfolioTotalBalanceSkeleton(QWidget *parent = nullptr);

    static constexpr int kCardHeight = 150;
};

} // namespace tovra::portfolio
