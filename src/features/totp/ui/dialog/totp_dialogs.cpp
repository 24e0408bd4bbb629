/*
 * Fills the shared dialog layout with the texts and actions for a blocked Smart OTP, an enrolment
 * elsewhere, a missing setup and a forgotten PIN. Callbacks hold the navigator by shared pointer
 * and the service by reference, so the service must outlive the dialogs. Actions that lead on
 * first pop the dialog and then navigate. Restarting enrolment also relies on order, since the
 * navigator chooses its destination from the status just written.
 */
#include "features/totp/ui/dialog/totp_dialogs.h"

#include "core/i18n.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/navigation/totp_navigator.h"
#include "features/totp/ui/dialog/totp_dialog.h"
#include "features/totp/ui/totp_tracking.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::totp {

namespace {

// Relative path; the dialog puts the assets directory in front of it.
const QString kTotpDialogImage = QStringLiteral("totp/device_totp.svg");

// Puts closing the dialog in front of an action. The pop has to come first: after a navigating
// action it would take away the new page instead of the dialog. An empty action leaves just the
// pop.
std::function<void()> totpPopThen(const std::shared_ptr<TotpNavigator> &navigator,
                                  std::function<void()> action)
{
    return [navigator, action = std::move(action)] {
        navigator->navigationService().pop();
        if (action)
            action();
    };
}

std::function<void()> totpRestartEnrolment(std::shared_ptr<TotpNavigator> navigator,
                                           TotpService &service)
{
    return [navigator, &service] {
        // Must precede start, which branches on this status. With register_ and no completion it
        // opens the introduction; with block still set it would show the block dialog again.
        service.setStatus(SmartOtpStatus::register_);
        // Clears the feature's pages first, so the introduction opens above the order confirmation
        // or the main tab bar and going back does not lead into the old flow.
        navigator->toBackHome();
        navigator->start();
    };
}

TotpTextData totpPiece(const QString &text, int weight = 400)
{
    TotpTextData piece;
    piece.text = text;
    piece.weight = weight;
    return piece;
}

} // namespace

QWidget *makeOtpBlock(std::shared_ptr<TotpNavigator> navigator, TotpService &service)
{
    // "Set up now" runs pop, status change, return home and start in that sequence. "Later" pops
    // and returns home with the status untouched, so the next start shows this dialog again if the
    // status is still block.
    auto *dialog = new TotpDialog({
        .imagePath = kTotpDialogImage,
        .title = i18n(QStringLiteral("totp_block_title")),
        .pieces = {totpPiece(i18n(QStringLiteral("totp_block_text_start"))),
                   totpPiece(QStringLiteral("5"), 700),
                   totpPiece(i18n(QStringLiteral("totp_block_text_end")))},
        .primaryAction = totpPopThen(navigator, totpRestartEnrolment(navigator, service)),
        .secondaryAction = totpPopThen(navigator, [navigator] { navigator->toBackHome(); }),
        .primaryLabel = i18n(QStringLiteral("totp_set_up_now")),
        .secondaryLabel = i18n(QStringLiteral("totp_later")),
        .isActionLine = false,
        .close = [navigator] { navigator->navigationService().pop(); },
    });
    dialog->setObjectName(QStringLiteral("OtpBlock"));
    return dialog;
}

QWidget *makeTotpAnotherRegister(std::shared_ptr<TotpNavigator> navigator, TotpService &service)
{
    // Accepting sets this device's status back to register_ and opens the introduction, by the
    // same steps as in the block dialog. Declining leaves the status alone.
    auto *dialog = new TotpDialog({
        .imagePath = kTotpDialogImage,
        .title = i18n(QStringLiteral("totp_another_title")),
        .pieces = {totpPiece(i18n(QStringLiteral("totp_another_text_start"))),
                   totpPiece(QStringLiteral("Smart OTP"), 700),
                   totpPiece(i18n(QStringLiteral("totp_another_text_end")))},
        .primaryAction = totpPopThen(navigator, totpRestartEnrolment(navigator, service)),
        .secondaryAction = totpPopThen(navigator, [navigator] { navigator->toBackHome(); }),
        .primaryLabel = i18n(QStringLiteral("Yes")),
        .secondaryLabel = i18n(QStringLiteral("no")),
        .isActionLine = false,
        .close = [navigator] { navigator->navigationService().pop(); },
    });
    dialog->setObjectName(QStringLiteral("TotpAnotherRegister"));
    return dialog;
}

QWidget *makeTotpNotSetting(std::shared_ptr<TotpNavigator> navigator)
{
    auto *dialog = new TotpDialog({
        .imagePath = kTotpDialogImage,
        .title = i18n(QStringLiteral("totp_not_setting_title")),
        .pieces = {totpPiece(i18n(QStringLiteral("totp_not_setting_text")))},
        .primaryAction =
            [navigator] {
                TotpTracking::trackingTotpSettingFromOrder();
                navigator->navigationService().pop();
                // No completion is passed, and that is what avoids a loop: the start that showed
                // this dialog had one, while this one, with the status still register_, opens the
                // introduction. The earlier caller's completion is not carried over.
                navigator->start();
            },
        .secondaryAction = [navigator] { navigator->navigationService().pop(); },
        .primaryLabel = i18n(QStringLiteral("totp_install_now")),
        .secondaryLabel = i18n(QStringLiteral("totp_understood")),
        .isActionLine = false,
        .close = [navigator] { navigator->navigationService().pop(); },
    });
    dialog->setObjectName(QStringLiteral("TotpNotSetting"));
    return dialog;
}

QWidget *makeForgotPinCode(std::shared_ptr<TotpNavigator> navigator, TotpService &service)
{
    // Built once and copied into the secondary action, so nothing is reset until the user chooses
    // to continue.
    auto restart = totpRestartEnrolment(navigator, service);
    auto *dialog = new TotpDialog({
        .imagePath = kTotpDialogImage,
        .title = i18n(QStringLiteral("totp_forgot_title")),
        .pieces = {totpPiece(i18n(QStringLiteral("totp_forgot_text_start"))),
                   totpPiece(i18n(QStringLiteral("totp_forgot_text_bold")), 700),
                   totpPiece(i18n(QStringLiteral("totp_forgot_text_end")))},
        .primaryAction = [navigator] { navigator->navigationService().pop(); },
        .secondaryAction = totpPopThen(navigator,
                                       [&service, restart] {
                                           // Comes before the restart, which then sets register_
                                           // and starts enrolment from that status.
                                           service.totpBlock();
                                           restart();
                                       }),
        .primaryLabel = i18n(QStringLiteral("no")),
        .secondaryLabel = i18n(QStringLiteral("continue")),
        .isActionLine = true,
        .close = [navigator] { navigator->navigationService().pop(); },
    });
    dialog->setObjectName(QStringLiteral("ForgotPinCode"));
    return dialog;
}

} // namespace tovra::totp
