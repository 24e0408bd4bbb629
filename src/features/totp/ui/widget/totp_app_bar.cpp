/*
 * Builds an inverted app bar with a title and a back handler, and adds an information button at
 * its action side when asked.
 */
#include "features/totp/ui/widget/totp_app_bar.h"

#include "core/i18n.h"
#include "widgets/controls/info_button.h"

namespace tovra::totp {

TotpAppBar::TotpAppBar(QString title, bool showInfo, std::function<void()> onBack,
                       std::function<void()> onInfo, QWidget *parent)
    : TovraAppBar({.title = std::move(title), .onBack = std::move(onBack), .inverted = true},
                  parent)
{
    // `onInfo` is used only by the button, so passing it without `showInfo` has no effect.
    if (!showInfo)
        return;
    auto *info = new InfoButton(std::move(onInfo), foregroundColor(), 20, QMargins(14, 14, 14, 14));
    info->setObjectName(QStringLiteral("totpInfo"));
    info->setAccessibleName(i18n(QStringLiteral("totp_tutorial")));
    addAction(info);
}

} // namespace tovra::totp
