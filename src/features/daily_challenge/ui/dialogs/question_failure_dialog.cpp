#include "features/daily_challenge/ui/dialogs/question_failure_dialog.h"

#include "features/daily_challenge/ui/daily_challenge_tracking.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::daily_challenge {

QuestionDialogFrame::Args QuestionFailureDialog::argsFor(NavigationServiceType &navigation,
                                                         QString title, QStringList lines)
{
    return {.picture = QStringLiteral("failure.png"),
            .titleHtml = std::move(title),
            .lines = std::move(lines),
            .mainTitle = QStringLiteral("Ôn kiến thức"),
            .mainAction = &DailyChallengeTracking::trackKeyChallengeQuestionToEducation,
            .mainResult = true,
            .secondTitle = QStringLiteral("Về Sảnh nhiệm vụ"),
            .secondAction = [&navigation] {
                navigation.popToPath(QLatin1String(routes::kDailyChallenge));
            }};
}

QuestionFailureDialog::QuestionFailureDialog(NavigationServiceType &navigation, QWidget *parent)
    : QuestionDialogFrame(argsFor(navigation, QStringLiteral("Ôi bạn ơi..."),
                                  {QStringLiteral("Bạn đã trả lời sai mất rồi, cố gắng hôm sau"),
                                   QStringLiteral("để nhận vé thưởng nhé")}),
                          parent)
{
    setObjectName(QStringLiteral("QuestionFailureDialog"));
}

} // namespace tovra::daily_challenge
