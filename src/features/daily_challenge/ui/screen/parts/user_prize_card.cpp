/*
 * Shows a prize the user has won, as a medal, a sentence and an optional link, and keeps that card
 * in step with the latest prize. UserPrizeCard is the holder: it stays hidden until setPrize
 * brings a prize, then makes a DailyChallengeUserCard as its face. The sentence is put together
 * twice from the same pieces, as HTML in the face and as plain text in sentence(), so a change to
 * its order has to be made in both.
 */
#include "features/daily_challenge/ui/screen/parts/user_prize_card.h"

#include "core/i18n.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "features/daily_challenge/ui/challenge_texts.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::daily_challenge {

namespace {

// Whatever is not daily gets the weekly text, so a further prize type would need its own case
// here.
QString prizeKind(const UserPrize &prize)
{
    return prize.type == WinnerType::daily ? i18n(QStringLiteral("challenge_prize_daily"))
                                           : i18n(QStringLiteral("challenge_prize_weekly"));
}

// The closing space parts the amount from the kind that follows it in the sentence.
QString amountText(const UserPrize &prize)
{
    return text_helper::formatBalance(prize.amount) + QStringLiteral("đ ");
}

} // namespace

// Nothing is put between the kind and the date, so the gap there has to come from one of those two
// texts.
QString DailyChallengeUserCard::sentence(const UserPrize &prize)
{
    return i18n(QStringLiteral("challenge_prize_received")) + QLatin1Char(' ') + amountText(prize) +
           prizeKind(prize) + prizeDateText(prize);
}

DailyChallengeUserCard::DailyChallengeUserCard(const UserPrize &prize, bool isHistory,
                                               std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DailyChallengeUserCard"));
    const ThemeData &theme = ThemeModel::current();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *card = challengeCard(this);
    // The border is added to the card's own style sheet, since setting it alone would throw the
    // earlier rules away.
    if (isHistory)
        card->setStyleSheet(card->styleSheet() +
                            QStringLiteral("#challengeCard { border: 1px solid %1; }")
                                .arg(palette::css(palette::kChallengeWeekly)));
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(challengePicture(QStringLiteral("medal.png"), QSize(48, 48), card));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(challengeLabel(i18n(QStringLiteral("challenge_congratulations")),
                                    kChallengeStrong.withWeight(700)));
    // The pieces are joined as HTML, so the two that are not bold are escaped here; a "<" or "&"
    // in a translation then shows as itself.
    QLabel *line =
        challengeLabel(QString(i18n(QStringLiteral("challenge_prize_received")) + QLatin1Char(' '))
                               .toHtmlEscaped() +
                           boldHtml(amountText(prize)) + prizeKind(prize).toHtmlEscaped() +
                           boldHtml(prizeDateText(prize)),
                       kChallengeCaption, Qt::AlignLeft, true);
    line->setObjectName(QStringLiteral("challengePrizeSentence"));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    column->addLayout(row);
    if (onTap) {
        auto *link = new QPushButton(i18n(QStringLiteral("challenge_see_gift")), card);
        link->setObjectName(QStringLiteral("challengePrizeLink"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; }")
                                .arg(theme.primaryColor.name()));
        // The callback moves into the connection, so onTap must not be used after this line.
        connect(link, &QPushButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
        column->addWidget(link, 0, Qt::AlignHCenter);
    }
}

// Starts hidden, so a layout around it gives it no room. The gap of 12 is this widget's own bottom
// margin and so vanishes with it.
UserPrizeCard::UserPrizeCard(bool isHistory, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_isHistory(isHistory), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("UserPrizeCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    hide();
}

void UserPrizeCard::setPrize(const std::optional<UserPrize> &prize)
{
    // m_prize starts out empty, so a first call without a prize would look like no change; m_shown
    // lets that call through. A second such call stops here.
    if (m_shown && prize == m_prize)
        return;
    m_shown = true;
    m_prize = prize;
    if (m_face) {
        m_face->hide();
        m_face->deleteLater();
        // The pointer must be cleared because the return below leaves no new face, and the next
        // call would otherwise touch a deleted widget.
        m_face = nullptr;
    }
    setVisible(m_prize.has_value());
    if (!m_prize)
        return;
    // m_onTap is copied into the face, as a later prize needs it again.
    m_face = new DailyChallengeUserCard(*m_prize, m_isHistory, m_onTap, this);
    layout()->addWidget(m_face);
}

} // namespace tovra::daily_challenge
