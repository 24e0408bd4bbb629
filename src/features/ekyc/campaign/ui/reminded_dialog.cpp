/*
 * Fills the shared referral dialog frame with an email icon and translated texts, with the body
 * text centred; the base class handles closing.
 */
#include "features/ekyc/campaign/ui/reminded_dialog.h"

#include "core/i18n.h"

namespace tovra::ekyc {

RemindedDialog::RemindedDialog(QWidget *parent)
    : ReferralDialogFrame(QStringLiteral("invitation/email.svg"),
                          i18n(QStringLiteral("referral_reminded_title")),
                          i18n(QStringLiteral("referral_reminded_text")), true, parent)
{
    setObjectName(QStringLiteral("RemindedDialog"));
}

} // namespace tovra::ekyc
