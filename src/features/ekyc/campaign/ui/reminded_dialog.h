#pragma once

#include "features/ekyc/campaign/ui/referral_dialog_frame.h"

namespace tovra::ekyc {

/// The thanks after a reminder.
class RemindedDialog final : public ReferralDialogFrame
{
    Q_OBJECT

public:
    explicit RemindedDialog(QWidget *parent = nullptr);
};

} // namespace tovra::ekyc
