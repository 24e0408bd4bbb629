#include "features/daily_challenge/ui/dialogs/question_time_off.h"

#include "features/daily_challenge/ui/dialogs/question_failure_dialog.h"

namespace tovra::daily_challenge {

QuestionTimeOffDialog::QuestionTimeOffDialog(NavigationServiceType &navigation, QWidget *parent)
    : QuestionDialogFrame(QuestionFailureDialog::argsFor(
                              navigation, QStringLiteral("Hết thời gian rồi bạn ơi..."),
                              {QStringLiteral("Bạn đã quá thời gian trả lời mất rồi, cố gắng"),
                               QStringLiteral(" hôm sau để nhận vé thưởng nhé")}),
                          parent)
{
    setObjectName(QStringLiteral("QuestionTimeOffDialog"));
}

} // namespace tovra::daily_challenge
