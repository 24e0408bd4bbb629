#include "features/daily_challenge/ui/dialogs/question_right_dialog.h"

#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::daily_challenge {

QuestionRightDialog::QuestionRightDialog(NavigationServiceType &navigation, QWidget *parent)
    : QuestionDialogFrame(
          {.picture = QStringLiteral("right.png"),
           .titleHtml = QStringLiteral("Tuyệt vời!"),
           .lines = {QStringLiteral("Bạn đã trả lời đúng rồi, quá đỉnh luôn!")},
           .mainTitle = QStringLiteral("Về Sảnh nhiệm vụ"),
           .mainAction =
               [&navigation] { navigation.popToPath(QLatin1String(routes::kDailyChallenge)); }},
          parent)
{
    setObjectName(QStringLiteral("QuestionRightDialog"));
}

} // namespace tovra::daily_challenge
