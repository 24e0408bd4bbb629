#include "features/ekyc/campaign/ui/invitation_condition_screen.h"

#include "features/ekyc/campaign/ui/detail_campaign_screen.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/palette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::ekyc {

QString invitationConditionsHtml(const QString &termsUrl)
{
    return QStringLiteral(
               "<ul style=\"margin-left:-20px\">"
               "<li>Bạn cần đăng ký tài khoản và xác thực tài khoản thành công trên ứng dụng Tovra "
               "để được nhận mã cổ phiếu thưởng và thực hiện các giao dịch mua, bán cổ phiếu.</li>"
               "<li>Bạn có thể dùng cổ phiếu thưởng để giao dịch như bình thường.</li>"
               "<li>Tiền thưởng từ quà tặng nhận được trong App sẽ chỉ được rút về tài khoản sau "
               "30 ngày.</li>"
               "<li>Tovra có quyền truất quyền tham gia và thu hồi nếu người tham gia có hành vi "
               "không trung thực, gian lận không được xác minh theo quy định của Tovra</li>"
               "<li>Tất cả người tham gia cần tuân thủ theo <a href=\"%1\" style=\"color:%2\">Điều "
               "khoản và điều kiện</a> sử dụng ứng dụng của Tovra.</li>"
               "<li>Apple không phải là nhà tài trợ cho chương trình này.</li></ul>")
        .arg(termsUrl.toHtmlEscaped(), palette::css(palette::kAzure));
}

InvitationConditionScreen::InvitationConditionScreen(QString termsUrl, std::function<void()> onBack,
                                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InvitationConditionScreen"));
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TovraAppBar(
        {.title = QStringLiteral("Điều kiện cần lưu ý"), .onBack = std::move(onBack)}, this));
    auto *scroll = new ScrollPage({.margins = QMargins(16, 8, 16, 24), .spacing = 8}, this);
    const QString html = invitationConditionsHtml(termsUrl);
    // Both lists open their link the same way.
    for (const QString &heading : {QStringLiteral("Đối với người giới thiệu"),
                                   QStringLiteral("Đối với người được giới thiệu")}) {
        auto *title = referralLabel(heading.toUpper(), 15, 700, referralText(), scroll->content());
        title->setObjectName(QStringLiteral("conditionHeading"));
        scroll->column()->addWidget(title);
        auto *list = referralLabel(html, 14, 400, referralText(), scroll->content(), true);
        list->setObjectName(QStringLiteral("conditionList"));
        connect(list, &QLabel::linkActivated, this, &openCampaignLink);
        scroll->column()->addWidget(list);
    }
    scroll->column()->addStretch(1);
    column->addWidget(scroll, 1);
}

} // namespace tovra::ekyc
