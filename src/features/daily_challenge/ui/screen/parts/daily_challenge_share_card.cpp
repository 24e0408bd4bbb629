/*
 * Builds the picture the statistics are shared as and puts it on the clipboard. The constructor
 * lays out a header over a panel of three figures, paintEvent draws the background image behind
 * them, and shareStatisticsCard renders a card that never appears on screen. The figures come from
 * the same helpers as the statistics on the page, so both show the same text for the same stats.
 */
#include "features/daily_challenge/ui/screen/parts/daily_challenge_share_card.h"

#include "core/i18n.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "features/daily_challenge/ui/challenge_texts.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_statistical.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace tovra::daily_challenge {

DailyChallengeShareCard::DailyChallengeShareCard(const ChallengeStats &stats, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DailyChallengeShareCard"));
    // Only the width is fixed; the height comes from the layout. With margins of 20 on both sides,
    // 320 is left for the header and the panel.
    setFixedWidth(360);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    auto *header = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(challengeLabel(i18n(QStringLiteral("challenge_daily")),
                                    kChallengeHeading.withWeight(700), Qt::AlignLeft, false, this));
    texts->addWidget(challengeLabel(i18n(QStringLiteral("challenge_share_line_1")),
                                    kChallengeCaption, Qt::AlignLeft, false, this));
    texts->addWidget(challengeLabel(i18n(QStringLiteral("challenge_share_line_2")),
                                    kChallengeCaption, Qt::AlignLeft, false, this));
    texts->addWidget(challengeLabel(QStringLiteral("1.500.000đ"), kChallengeStrong.withWeight(700),
                                    Qt::AlignLeft, false, this));
    header->addLayout(texts, 1);
    header->addWidget(challengePicture(QStringLiteral("home.png"), QSize(96, 88), this));
    column->addLayout(header);
    QWidget *panel = challengeCard(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 12, 16, 12);
    // The empty callback leaves out the info icon, which could not be tapped in a picture.
    row->addWidget(dailyChallengeCard(i18n(QStringLiteral("challenge_days")),
                                      statisticValue(stats.totalJoin), {}, panel),
                   1);
    row->addWidget(dailyChallengeCard(i18n(QStringLiteral("challenge_streak")),
                                      statisticValue(stats.longestRightAnswersStreak), {}, panel),
                   1);
    row->addWidget(dailyChallengeCard(i18n(QStringLiteral("challenge_rate")),
                                      performanceText(stats.performance), {}, panel),
                   1);
    column->addWidget(panel);
    adjustSize();
}

void DailyChallengeShareCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap background(challengeAsset(QStringLiteral("share_card.png")));
    // The image is stretched to the card's size, whatever its own proportions.
    painter.drawPixmap(rect(), background);
}

void shareStatisticsCard(const ChallengeStats &stats)
{
    // The card has no parent and lives on the stack; grab has copied its looks into a pixmap
    // before it is destroyed.
    DailyChallengeShareCard card(stats);
    // A widget that is never shown is not polished by itself. Styles and fonts have to be in place
    // before adjustSize measures the card, and the size before grab, which renders the widget at
    // its current size.
    card.ensurePolished();
    card.adjustSize();
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setPixmap(card.grab());
}

} // namespace tovra::daily_challenge
