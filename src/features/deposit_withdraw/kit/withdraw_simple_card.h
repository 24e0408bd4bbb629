#pragma once

#include "features/deposit_withdraw/domain/dw_withdraw_records.h"

#include <QWidget>

#include <functional>

namespace tovra::deposit_withdraw {

/// One withdrawal order in the history; a tap opens it.
class WithdrawSimpleCard final : public QWidget
{
    Q_OBJECT

public:
    WithdrawSimpleCard(const WithdrawDetail &data, std::function<void()> onTap,
                       QWidget *parent = nullptr);
};

} // namespace tovra::deposit_withdraw
