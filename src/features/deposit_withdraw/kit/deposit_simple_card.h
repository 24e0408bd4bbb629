#pragma once

#include "features/deposit_withdraw/domain/dw_deposit_records.h"

#include <QWidget>

#include <functional>

namespace tovra::deposit_withdraw {

/// One deposit order in the history; a tap opens it.
class DepositSimpleCard final : public QWidget
{
    Q_OBJECT

public:
    DepositSimpleCard(const DepositDetail &data, std::function<void()> onTap,
                      QWidget *parent = nullptr);
};

} // namespace tovra::deposit_withdraw
