#include "features/ekyc/campaign/ui/remain_date_dialog.h"

namespace tovra::ekyc {

RemainDateDialog::RemainDateDialog(QWidget *parent)
    : ReferralDialogFrame(
          QStringLiteral("invitation/hourglass.svg"), QStringLiteral("Thời hạn hoàn thành"),
          QStringLiteral(
              "<ul style=\"margin-left:-20px\"><li>Người dùng này có <b>90 ngày</b> kể từ ngày "
              "đăng ký để hoàn thành các bước của chương trình giới thiệu bạn.</li><li><b>Sau 90 "
              "ngày</b>, nếu người dùng này chưa hoàn thành thì thông tin của họ sẽ không còn được "
              "hiển thị trong danh sách này.</li><li>Bạn có thể dùng tính năng <b>\"Nhắc "
              "bạn\"</b> để nhắc người dùng này hoàn thành các bước trong thời gian "
              "này.</li></ul>"),
          false, parent)
{
    setObjectName(QStringLiteral("RemainDateDialog"));
}

} // namespace tovra::ekyc
