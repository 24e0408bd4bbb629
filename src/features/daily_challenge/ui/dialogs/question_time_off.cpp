/*
 * Shows that time ran out by giving its own title and lines to QuestionFailureDialog::argsFor.
 * Buttons, picture, results and tracking come from there, so a change to that function alters this
 * dialog too.
 */
#include "features/daily_challenge/ui/dialogs/question_time_off.h"

#include "core/i18n.h"
#include "features/daily_challenge/ui/dialogs/question_failure_dialog.h"

namespace tovra::daily_challenge {

QuestionTimeOffDialog::QuestionTimeOffDialog(NavigationServiceType &navigation, QWidget *parent)
    : QuestionDialogFrame(QuestionFailureDialog::argsFor(
                              navigation, i18n(QStringLiteral("challenge_time_off_title")),
                              {i18n(QStringLiteral("challenge_time_off_line_1")),
                               i18n(QStringLiteral("challenge_time_off_line_2"))}),
                          parent)
{
    setObjectName(QStringLiteral("QuestionTimeOffDialog"));
}

} // namespace tovra::daily_challenge
