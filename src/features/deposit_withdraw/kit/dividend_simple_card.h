#pragma once

#include "features/deposit_withdraw/domain/dw_dividend_records.h"

#include <QWidget>

#include <functional>

namespace tovra::deposit_withdraw {

/// One corporate action in the history; a tap opens it.
class DividendSimpleCard final : public QWidget
{
    Q_OBJECT

public:
    DividendSimpleCard(const Dividend &data, std::function<void()> onTap,
                       QWidget *parent = nullptr);
};

} // namespace tovra::deposit_withdraw
