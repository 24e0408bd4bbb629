/*
 * Tells the user on which date to come back, using the shared question dialog frame with the home
 * picture. The date is worked out first and set into the first body line in bold orange; the
 * button closes with true.
 */
#include "features/daily_challenge/ui/dialogs/daily_challenge_public_dialog.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/theme/palette.h"

namespace tovra::daily_challenge {

// Static because the constructor calls it while building the base class's arguments. The zone
// change comes before formatting, since it can move the day: 18:00 UTC is already the next day in
// a zone at UTC+7.
QString DailyChallengePublicDialog::returnDate(const std::optional<DailyChallengePublic> &window)
{
    const QDateTime day = window ? window->start : clock().now().addSecs(24 * 3600);
    return day.toTimeZone(datetime_helper::locationVN()).toString(QStringLiteral("dd/MM/yyyy"));
}

// The hero tag equals the one on the challenge screen's title picture; change both together.
DailyChallengePublicDialog::DailyChallengePublicDialog(
    const std::optional<DailyChallengePublic> &window, QWidget *parent)
    : QuestionDialogFrame(
          {.picture = QStringLiteral("home.png"),
           .titleHtml = i18n(QStringLiteral("challenge_notice")),
           .lines = {i18n(QStringLiteral("challenge_come_back_line_1"),
                          {{QStringLiteral("date"),
                            coloredHtml(returnDate(window), QColor(palette::kOrange), true)}}),
                     i18n(QStringLiteral("challenge_come_back_line_2"))},
           .mainTitle = i18n(QStringLiteral("challenge_understood")),
           .mainResult = true,
           .heroTag = QStringLiteral("hero_daily_challenge")},
          parent)
{
    setObjectName(QStringLiteral("DailyChallengePublicDialog"));
}

} // namespace tovra::daily_challenge
