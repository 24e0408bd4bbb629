/*
 * Supplies the contents of the dialog for a wrong answer, in a form that the time-off dialog
 * reuses with other texts. The main button records the move to education and closes with true; the
 * second one goes back to the challenge screen.
 */
#include "features/daily_challenge/ui/dialogs/question_failure_dialog.h"

#include "core/i18n.h"
#include "features/daily_challenge/ui/daily_challenge_tracking.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::daily_challenge {

// Static so that both dialogs can call it before their base class exists. The navigation service
// is captured by reference and must outlive the dialog.
QuestionDialogFrame::Args QuestionFailureDialog::argsFor(NavigationServiceType &navigation,
                                                         QString title, QStringList lines)
{
    // Only the main button carries a result. The main action merely records the event, so opening
    // the review is left to whoever receives true.
    return {.picture = QStringLiteral("failure.png"),
            .titleHtml = std::move(title),
            .lines = std::move(lines),
            .mainTitle = i18n(QStringLiteral("challenge_review")),
            .mainAction = &DailyChallengeTracking::trackKeyChallengeQuestionToEducation,
            .mainResult = true,
            .secondTitle = i18n(QStringLiteral("challenge_to_lobby")),
            .secondAction = [&navigation] {
                // Goes back to the challenge route itself, past any screens above it.
                navigation.popToPath(QLatin1String(routes::kDailyChallenge));
            }};
}

QuestionFailureDialog::QuestionFailureDialog(NavigationServiceType &navigation, QWidget *parent)
    : QuestionDialogFrame(argsFor(navigation, i18n(QStringLiteral("challenge_wrong_title")),
                                  {i18n(QStringLiteral("challenge_wrong_line_1")),
                                   i18n(QStringLiteral("challenge_wrong_line_2"))}),
                          parent)
{
    setObjectName(QStringLiteral("QuestionFailureDialog"));
}

} // namespace tovra::daily_challenge
