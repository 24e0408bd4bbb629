#include "features/ekyc/campaign/ui/reminded_dialog.h"

namespace tovra::ekyc {

RemindedDialog::RemindedDialog(QWidget *parent)
    : ReferralDialogFrame(QStringLiteral("invitation/email.svg"), QStringLiteral("Cảm ơn bạn!"),
                          QStringLiteral("Tovra sẽ nhanh chóng gửi thông báo nhắc nhở đến người "
                                         "dùng này. (Lưu ý: bạn chỉ có thể nhắc nhở mỗi bạn 2 "
                                         "lần/tuần)"),
                          true, parent)
{
    setObjectName(QStringLiteral("RemindedDialog"));
}

} // namespace tovra::ekyc
