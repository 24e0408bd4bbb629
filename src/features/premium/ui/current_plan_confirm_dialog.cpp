/*
 * Builds the dialog that asks whether to upgrade to VIP, from a scaled logo and translated texts.
 * The widget has no parent when it is returned, so the caller has to hand it to whatever shows it.
 */
#include "features/premium/ui/current_plan_confirm_dialog.h"

#include "core/i18n.h"
#include "features/premium/ui/premium_picture.h"
#include "shared/layout/size_config.h"
#include "widgets/dialogs/reversed_confirm_dialog_widget.h"

namespace tovra::premium {

QWidget *makeConfirmUpgradeDialog(std::function<void()> onConfirm)
{
    // Width and height scale separately and lose their fractions, so the box need not keep the 220
    // to 80 proportion.
    const QSize logo(int(SizeConfig::calculateWidth(220)), int(SizeConfig::calculateHeight(80)));
    auto *dialog = new ReversedConfirmDialogWidget(
        std::move(onConfirm), {},
        new PremiumPicture(QStringLiteral("assets/premium/tovra_vip_logo.svg"), logo),
        i18n(QStringLiteral("premium_register_vip")),
        i18n(QStringLiteral("premium_upgrade_question")), i18n(QStringLiteral("premium_agree")),
        i18n(QStringLiteral("premium_think_again")));
    dialog->setObjectName(QStringLiteral("confirmUpgradeDialog"));
    return dialog;
}

} // namespace tovra::premium
