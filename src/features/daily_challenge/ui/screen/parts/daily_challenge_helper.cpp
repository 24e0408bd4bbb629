/*
 * Builds a card with three tappable help rows, for education, the help centre and the history,
 * parted by thin lines. The constructor moves each callback out of its arguments into the row that
 * calls it, so the widget keeps no state of its own and never redraws its rows with other data.
 */
#include "features/daily_challenge/ui/screen/parts/daily_challenge_helper.h"

#include "core/i18n.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovra::daily_challenge {

namespace {

// The row itself is the tap area, and its object name tells the three rows apart.
QWidget *helperRow(const QString &name, const QString &icon, const QString &title,
                   const QString &text, std::function<void()> onTap, QWidget *parent)
{
    auto *row = new TapArea(std::move(onTap), parent);
    row->setObjectName(name);
    row->setCursor(Qt::PointingHandCursor);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 12, 0, 12);
    line->setSpacing(12);
    // Aligned to the top so that the icon stays beside the heading when the texts make the row
    // taller, while the arrow below is centred on the full height.
    line->addWidget(challengePicture(icon, QSize(36, 36), row), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *heading =
        challengeLabel(title, kChallengeStrong.withWeight(700), Qt::AlignLeft, false, row);
    // Labels lie on top of the row, so mouse events over them have to pass through for a tap on
    // the text to reach the tap area.
    heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *body = challengeLabel(text, kChallengeCaption.withColor(QColor(palette::kTextMuted)),
                                Qt::AlignLeft, false, row);
    body->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(heading);
    texts->addWidget(body);
    line->addLayout(texts, 1);
    line->addWidget(challengePicture(QStringLiteral("arrow.svg"), QSize(16, 16), row), 0,
                    Qt::AlignVCenter);
    return row;
}

// The style sheet has no selector, which is enough here because the line has no children that
// could inherit the background.
QWidget *divider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(palette::css(palette::kDivider)));
    return line;
}

} // namespace

DailyChallengeHelper::DailyChallengeHelper(Args args, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DailyChallengeHelper"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *card = challengeCard(this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    // The 4px margin adds to each row's own 12px, so the content starts 16px from the top edge,
    // the same as at the sides.
    column->setContentsMargins(16, 4, 16, 4);
    // Without spacing the lines touch the rows, whose padding alone sets the distance: 12 + 1 + 12
    // = 25px between the contents of two rows.
    column->setSpacing(0);
    column->addWidget(helperRow(
        QStringLiteral("challengeHelpEducation"), QStringLiteral("education.svg"),
        i18n(QStringLiteral("challenge_help_education")),
        i18n(QStringLiteral("challenge_help_education_text")), std::move(args.onEducation), card));
    column->addWidget(divider(card));
    column->addWidget(helperRow(QStringLiteral("challengeHelpCenter"), QStringLiteral("cskh.svg"),
                                i18n(QStringLiteral("challenge_help_center")),
                                i18n(QStringLiteral("challenge_help_center_text")),
                                std::move(args.onHelp), card));
    column->addWidget(divider(card));
    column->addWidget(helperRow(
        QStringLiteral("challengeHelpHistory"), QStringLiteral("history.svg"),
        i18n(QStringLiteral("challenge_help_history")),
        i18n(QStringLiteral("challenge_help_history_text")), std::move(args.onHistory), card));
}

} // namespace tovra::daily_challenge
