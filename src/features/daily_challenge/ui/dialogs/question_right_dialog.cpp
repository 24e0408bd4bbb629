/*
 * Congratulates the user on a right answer, with one button that leads back to the challenge
 * screen through the frame's close-then-run path.
 */
#include "features/daily_challenge/ui/dialogs/question_right_dialog.h"

#include "core/i18n.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::daily_challenge {

// The action holds the navigation service by reference, so the service must outlive the dialog.
QuestionRightDialog::QuestionRightDialog(NavigationServiceType &navigation, QWidget *parent)
    : QuestionDialogFrame(
          {.picture = QStringLiteral("right.png"),
           .titleHtml = i18n(QStringLiteral("challenge_right_title")),
           .lines = {i18n(QStringLiteral("challenge_right_line"))},
           .mainTitle = i18n(QStringLiteral("challenge_to_lobby")),
           .mainAction =
               [&navigation] { navigation.popToPath(QLatin1String(routes::kDailyChallenge)); }},
          parent)
{
    setObjectName(QStringLiteral("QuestionRightDialog"));
}

} // namespace tovra::daily_challenge
