#include "features/totp/ui/dialog/totp_dialogs.h"

#include "features/totp/data/totp_service.h"
#include "features/totp/navigation/totp_navigator.h"
#include "features/totp/ui/dialog/totp_dialog.h"
#include "features/totp/ui/totp_tracking.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::totp {

namespace {

const QString kTotpDialogImage = QStringLiteral("totp/device_totp.svg");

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
        service.setStatus(SmartOtpStatus::register_);
        navigator->toBackHome();
        navigator->start();
    };
}

TotpTextData totpPiece(const char *text, int weight = 400)
{
    TotpTextData piece;
    piece.text = QString::fromUtf8(text);
    piece.weight = weight;
    return piece;
}

} // namespace

QWidget *makeOtpBlock(std::shared_ptr<TotpNavigator> navigator, TotpService &service)
{
    auto *dialog = new TotpDialog({
        .imagePath = kTotpDialogImage,
        .title = QStringLiteral("Nhập sai mật khẩu Smart OTP"),
        .pieces = {totpPiece("Smart OTP đã bị khóa do bạn nhập sai mật khẩu "), totpPiece("5", 700),
                   totpPiece(" lần liên tiếp. Vui lòng vào Cài đặt tài khoản để thiết lập lại.")},
        .primaryAction = totpPopThen(navigator, totpRestartEnrolment(navigator, service)),
        .secondaryAction = totpPopThen(navigator, [navigator] { navigator->toBackHome(); }),
        .primaryLabel = QStringLiteral("Thiết lập ngay"),
        .secondaryLabel = QStringLiteral("Để sau"),
        .isActionLine = false,
        .close = [navigator] { navigator->navigationService().pop(); },
    });
    dialog->setObjectName(QStringLiteral("OtpBlock"));
    return dialog;
}

QWidget *makeTotpAnotherRegister(std::shared_ptr<TotpNavigator> navigator, TotpService &service)
{
    auto *dialog = new TotpDialog({
        .imagePath = kTotpDialogImage,
        .title = QStringLiteral("Tài khoản đã kích hoạt Smart OTP"),
        .pieces =
            {totpPiece("Bạn muốn hủy "), totpPiece("Smart OTP", 700),
             totpPiece(
                 " trên thiết bị đã kích hoạt trước đó, và muốn cài đặt trên thiết bị hiện tại?")},
        .primaryAction = totpPopThen(navigator, totpRestartEnrolment(navigator, service)),
        .secondaryAction = totpPopThen(navigator, [navigator] { navigator->toBackHome(); }),
        .primaryLabel = QStringLiteral("Đồng ý"),
        .secondaryLabel = QStringLiteral("Không"),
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
        .title = QStringLiteral("Chưa cài đặt Smart OTP"),
        .pieces = {totpPiece(
            "Bạn cần thực hiện cài đặt Smart OTP ở phần Tài khoản để sử dụng phương thức này.")},
        .primaryAction =
            [navigator] {
                TotpTracking::trackingTotpSettingFromOrder();
                navigator->navigationService().pop();
                navigator->start();
            },
        .secondaryAction = [navigator] { navigator->navigationService().pop(); },
        .primaryLabel = QStringLiteral("Cài đặt ngay"),
        .secondaryLabel = QStringLiteral("Đã hiểu"),
        .isActionLine = false,
        .close = [navigator] { navigator->navigationService().pop(); },
    });
    dialog->setObjectName(QStringLiteral("TotpNotSetting"));
    return dialog;
}

QWidget *makeForgotPinCode(std::shared_ptr<TotpNavigator> navigator, TotpService &service)
{
    auto restart = totpRestartEnrolment(navigator, service);
    auto *dialog = new TotpDialog({
        .imagePath = kTotpDialogImage,
        .title = QStringLiteral("Quên mật khẩu Smart OTP"),
        .pieces = {totpPiece("Trong trường hợp quên mật khẩu Smart OTP, bạn vui lòng thực hiện "
                             "kích hoạt lại Smart OTP và "
                             "cài đặt mật khẩu mới. "),
                   totpPiece("Kích hoạt hiện tại trên thiết bị sẽ bị vô hiệu hóa. ", 700),
                   totpPiece("Bạn có muốn tiếp tục?")},
        .primaryAction = [navigator] { navigator->navigationService().pop(); },
        .secondaryAction = totpPopThen(navigator,
                                       [&service, restart] {
                                           service.totpBlock();
                                           restart();
                                       }),
        .primaryLabel = QStringLiteral("Không"),
        .secondaryLabel = QStringLiteral("Tiếp tục"),
        .isActionLine = true,
        .close = [navigator] { navigator->navigationService().pop(); },
    });
    dialog->setObjectName(QStringLiteral("ForgotPinCode"));
    return dialog;
}

} // namespace tovra::totp
