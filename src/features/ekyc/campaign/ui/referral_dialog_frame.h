#pragma once

#include "widgets/dialogs/dialog_card.h"

namespace tovra::ekyc {

/// The frame of the referral dialogs: an icon, the title, the text and an "ok" button that
/// closes the dialog.
class ReferralDialogFrame : public DialogCard
{
    Q_OBJECT

public:
    ReferralDialogFrame(const QString &icon, const QString &title, const QString &html,
                        bool centred, QWidget *parent = nullptr);
};

} // namespace tovra::ekyc
