/*
 * Fills the shared referral dialog frame with an hourglass icon and translated texts, leaving the
 * body text uncentred; layout and closing come from the base class.
 */
#include "features/ekyc/campaign/ui/remain_date_dialog.h"

#include "core/i18n.h"

namespace tovra::ekyc {

RemainDateDialog::RemainDateDialog(QWidget *parent)
    : ReferralDialogFrame(QStringLiteral("invitation/hourglass.svg"),
                          i18n(QStringLiteral("referral_remain_title")),
                          i18n(QStringLiteral("referral_remain_text")), false, parent)
{
    setObjectName(QStringLiteral("RemainDateDialog"));
}

} // namespace tovra::ekyc
