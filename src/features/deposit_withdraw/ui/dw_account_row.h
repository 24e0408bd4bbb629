#pragma once

#include "features/deposit_withdraw/domain/dw_account_records.h"

#include <functional>

class QWidget;

namespace tovra::deposit_withdraw {

/// One bank account in a bordered row: logo, bank, masked number and a chevron; the whole row
/// is the tap target.
[[nodiscard]] QWidget *makeDwAccountRow(const AccountBackend &account, std::function<void()> onTap,
                                        QWidget *parent);

} // namespace tovra::deposit_withdraw
