/*
 * Asks the user to confirm before a timed question starts, showing the time allowed in the title.
 * Only the main button carries an action, the start callback handed in by the caller.
 */
#include "features/daily_challenge/ui/dialogs/question_ready_dialog.h"

#include "core/i18n.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "widgets/theme/palette.h"

namespace tovra::daily_challenge {

// The title is built in two steps: for 30 seconds the inner text receives "30" and is coloured
// orange, then that HTML fills the outer text's own "seconds" place. Neither button sets a result,
// so the start callback is what tells the two choices apart.
QuestionReadyDialog::QuestionReadyDialog(std::function<void()> start, qint64 seconds,
                                         QWidget *parent)
    : QuestionDialogFrame(
          {.picture = QStringLiteral("ready.png"),
           .titleHtml =
               i18n(QStringLiteral("challenge_ready_title"),
                    {{QStringLiteral("seconds"),
                      coloredHtml(i18n(QStringLiteral("challenge_ready_seconds"),
                                       {{QStringLiteral("seconds"), QString::number(seconds)}}),
                                  QColor(palette::kOrange))}}),
           .lines = {i18n(QStringLiteral("challenge_ready_line_1")),
                     i18n(QStringLiteral("challenge_ready_line_2")),
                     i18n(QStringLiteral("challenge_ready_line_3"))},
           .mainTitle = i18n(QStringLiteral("challenge_ready_start")),
           .mainAction = std::move(start),
           .secondTitle = i18n(QStringLiteral("challenge_ready_no"))},
          parent)
{
    setObjectName(QStringLiteral("QuestionReadyDialog"));
}

} // namespace tovra::daily_challenge
