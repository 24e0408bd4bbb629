#include "features/totp/ui/screen/totp_screen.h"

#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_wrapper.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tovra::totp {

TotpScreen::TotpScreen(std::function<void()> onActivate, std::function<void()> onBack,
                       std::function<void()> onInfo, QWidget *parent)
    : QWidget(parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 24, 16, 16);
    column->setSpacing(12);
    auto *heading = new QLabel(QStringLiteral("Cài đặt Tovra-Smart OTP"));
    heading->setStyleSheet(QStringLiteral("font-size:16px;font-weight:bold;color:black;"));
    column->addWidget(heading);
    auto *text = new QLabel(QStringLiteral("Tovra-Smart OTP là phương thức xác thực giúp đảm bảo "
                                           "an toàn cho các giao dịch trên App Tovra."));
    text->setWordWrap(true);
    column->addWidget(text);
    const QString bullet = QStringLiteral("   •   ");
    auto *note = new QLabel(QStringLiteral("<b style=\"color:#F57C00\">Lưu ý:</b><br>") +
                            bullet.toHtmlEscaped() +
                            QStringLiteral("Bạn tuyệt đối không chia sẻ Tên truy cập và Mật khẩu "
                                           "Tài khoản Tovra, cùng Mật khẩu mở khóa "
                                           "Tovra-Smart OTP với bất kỳ ai.<br>") +
                            bullet.toHtmlEscaped() +
                            QStringLiteral("Phương thức OTP này chỉ được áp dụng cho tài khoản "
                                           "Tovra trên ứng dụng hiện tại bạn đang sử "
                                           "dụng để cài đặt."));
    note->setTextFormat(Qt::RichText);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("background:#FFF3E0;border-radius:8px;padding:12px;"));
    column->addWidget(note);
    column->addStretch(1);
    auto *button = new RoundedTovraButton(
        {.title = QStringLiteral("Kích hoạt"), .onPressed = std::move(onActivate)});
    button->setObjectName(QStringLiteral("totpActivate"));
    button->setFixedHeight(48);
    column->addWidget(button);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TotpWrapper(new TotpAppBar(QStringLiteral("Phương thức OTP"), true,
                                                     std::move(onBack), std::move(onInfo)),
                                      scroll));
}

} // namespace tovra::totp
