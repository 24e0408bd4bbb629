#pragma once

#include "features/ekyc/campaign/ui/referral_dialog_frame.h"

namespace tovra::ekyc {

/// Why a friend has 90 days to finish the steps.
class RemainDateDialog final : public ReferralDialogFrame
{
    Q_OBJECT

public:
    explicit RemainDateDialog(QWidget *parent = nullptr);
};

} // namespace tovra::ekyc
