/*
 * Fills the shared question dialog frame with a title, three explanation lines and one button, all
 * from translated texts. It sets no action and no result, so the button just closes the dialog.
 */
#include "features/daily_challenge/ui/dialogs/daily_challenge_detail_dialog.h"

#include "core/i18n.h"
#include "features/daily_challenge/ui/challenge_look.h"

#include <QLabel>

namespace tovra::daily_challenge {

namespace {

// The line is shown as rich text, so the plain part is escaped: "a < b" becomes "a &lt; b" instead
// of opening a tag.
QString explanation(const QString &term, const QString &rest)
{
    return boldHtml(term) + rest.toHtmlEscaped();
}

} // namespace

DailyChallengeDetailDialog::DailyChallengeDetailDialog(QWidget *parent)
    : QuestionDialogFrame({.titleHtml = i18n(QStringLiteral("challenge_detail_title")),
                           .lines = {explanation(i18n(QStringLiteral("challenge_days")),
                                                 i18n(QStringLiteral("challenge_detail_days"))),
                                     explanation(i18n(QStringLiteral("challenge_streak")),
                                                 i18n(QStringLiteral("challenge_detail_streak"))),
                                     explanation(i18n(QStringLiteral("challenge_rate")),
                                                 i18n(QStringLiteral("challenge_detail_rate")))},
                           .mainTitle = i18n(QStringLiteral("challenge_understood"))},
                          parent)
{
    setObjectName(QStringLiteral("DailyChallengeDetailDialog"));
    // The frame centres its lines as it builds them, so the alignment can change only after the
    // base constructor. The labels are found by the frame's object name; renaming it there would
    // leave them centred.
    for (auto *line : findChildren<QLabel *>(QStringLiteral("challengeDialogLine")))
        line->setAlignment(Qt::AlignLeft);
}

} // namespace tovra::daily_challenge
