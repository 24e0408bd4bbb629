#pragma once

#include <QWidget>

namespace tovra::deposit_withdraw {

/// Stands in for one history card while a page of the history loads.
class DepositWithdrawSimpleCardSkeleton final : public QWidget
{
    Q_OBJECT

public:
    explicit DepositWithdrawSimpleCardSkeleton(QWidget *parent = nullptr);
};

} // namespace tovra::deposit_withdraw
