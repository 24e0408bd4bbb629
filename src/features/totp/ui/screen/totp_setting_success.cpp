#include "features/totp/ui/screen/totp_setting_success.h"

#include "core/i18n.h"
#include "features/totp/ui/widget/success_sparkle.h"
#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_wrapper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::totp {

TotpSettingSuccess::TotpSettingSuccess(bool isChangePassword, std::function<void()> onTrade,
                                       std::function<void()> onHome, std::function<void()> onBack,
                                       QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(12);
    column->addStretch(1);
    auto *image = new QSvgWidget(assetsDir() + QStringLiteral("/totp/totp_success.svg"));
    image->setFixedSize(120, 120);
    (new SuccessSparkle(image))->move(4, 4);
    column->addWidget(image, 0, Qt::AlignHCenter);
    auto *title = new QLabel(isChangePassword ? QStringLiteral("Đổi mật khẩu thành công")
                                              : QStringLiteral("Đăng ký thành công"));
    title->setObjectName(QStringLiteral("totpSuccessTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size:16px;font-weight:bold;color:black;"));
    column->addWidget(title);
    auto *lines = new QLabel(
        isChangePassword
            ? QStringLiteral("Bạn đã có thể dùng Smart Otp với mật khẩu mới. \n")
            : QStringLiteral("Bạn đã có thể bắt đầu giao dịch với phương thức \nxác thực mới. "));
    lines->setAlignment(Qt::AlignCenter);
    lines->setStyleSheet(QStringLiteral("font-size:14px;color:grey;"));
    column->addWidget(lines);
    column->addStretch(2);
    auto *trade = new RoundedTovraButton(
        {.title = QStringLiteral("Giao dịch ngay"), .onPressed = std::move(onTrade)});
    trade->setFixedHeight(48);
    column->addWidget(trade);
    auto *home = new QPushButton(QStringLiteral("Về trang chủ"));
    home->setCursor(Qt::PointingHandCursor);
    home->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;color:%1;font-size:14px;}")
            .arg(ThemeModel::current().primaryColor.name()));
    connect(home, &QPushButton::clicked, this, [onHome = std::move(onHome)] {
        if (onHome)
            onHome();
    });
    column->addWidget(home);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TotpWrapper(
        new TotpAppBar(QStringLiteral("Cài đặt thành công"), false, std::move(onBack)), content));
}

} // namespace tovra::totp
