#pragma once

#include "widgets/dialogs/dialog_card.h"

namespace tovra::account_tab {

/// The last question before a deletion request: closes with true ("Xác nhận") or false.
class DeleteAccountDialog final : public DialogCard
{
    Q_OBJECT

public:
    explicit DeleteAccountDialog(QWidget *parent = nullptr);
};

} // namespace tovra::account_tab
