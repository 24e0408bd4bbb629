/*
 * Shows the challenge's three figures in a card and replaces the whole card when the profile
 * cubit's state changes. render drops the earlier content, then puts up a skeleton or a new card
 * built from dailyChallengeCard, which the shared picture uses as well. shownValues reads the
 * texts back from the labels by object name, so the name set in dailyChallengeCard and the one
 * searched for must stay the same.
 */
#include "features/daily_challenge/ui/screen/parts/daily_challenge_statistical.h"

#include "core/i18n.h"
#include "features/daily_challenge/ui/bloc/challenge_profile_cubit.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "features/daily_challenge/ui/challenge_texts.h"
#include "widgets/controls/tap_area.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::daily_challenge {

QWidget *dailyChallengeCard(const QString &label, const QString &value,
                            std::function<void()> onInfo, QWidget *parent)
{
    auto *card = new QWidget(parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    QLabel *name = challengeLabel(label, kChallengeCaption.withColor(QColor(palette::kTextMuted)));
    name->setWordWrap(false);
    top->addWidget(name);
    // An empty callback means no icon. The test has to come before the move, which leaves the
    // parameter spent.
    if (onInfo) {
        auto *info = new TapArea(std::move(onInfo), card);
        info->setObjectName(QStringLiteral("challengeStatInfo"));
        info->setCursor(Qt::PointingHandCursor);
        info->setFixedSize(16, 16);
        auto *icon = challengePicture(QStringLiteral("info.svg"), QSize(14, 14), info);
        // The area has no layout, so the icon is centred by hand: (16 - 14) / 2 = 1 on both axes.
        icon->move(1, 1);
        top->addWidget(info);
    }
    top->addStretch(1);
    column->addLayout(top);
    QLabel *shown = challengeLabel(value, kChallengeValue.withWeight(700));
    shown->setObjectName(QStringLiteral("challengeStatValue"));
    column->addWidget(shown);
    return card;
}

DailyChallengeStatistical::DailyChallengeStatistical(ChallengeProfileCubit &profile, Args args,
                                                     QWidget *parent)
    : QWidget(parent), m_profile(profile), m_args(std::move(args))
{
    setObjectName(QStringLiteral("DailyChallengeStatistical"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The signal reports later changes only, so the state that already holds is rendered by the
    // direct call below.
    connect(&m_profile, &CoreBlocBase::stateChanged, this, [this] { render(m_profile.state()); });
    render(m_profile.state());
}

void DailyChallengeStatistical::render(const ChallengeProfileState &state)
{
    // deleteLater frees the old content once control is back in the event loop, so a handler
    // running inside it can still finish. Until then it would take up room beside the new content,
    // hence the hide. m_content is set again on both paths below.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    if (state.isLoading()) {
        m_content = new BoxSkeleton({.height = 84, .cornerRadius = 12}, this);
        m_content->setObjectName(QStringLiteral("StatisticalSkeleton"));
        layout()->addWidget(m_content);
        return;
    }
    // A state that is not loading must hold stats, as they are read here with no further check.
    const ChallengeStats &stats = *state.stats;
    QWidget *card = challengeCard(this);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 16, 16, 16);
    row->addWidget(dailyChallengeCard(i18n(QStringLiteral("challenge_days")),
                                      statisticValue(stats.totalJoin), {}, card),
                   1);
    row->addWidget(dailyChallengeCard(i18n(QStringLiteral("challenge_streak")),
                                      statisticValue(stats.longestRightAnswersStreak), {}, card),
                   1);
    // Of the three figures only the rate gets the info icon.
    row->addWidget(dailyChallengeCard(i18n(QStringLiteral("challenge_rate")),
                                      performanceText(stats.performance), m_args.onInfo, card),
                   1);
    // The callbacks are copied and not moved, because the next render needs them again.
    auto *share = new TapArea(m_args.onShare, card);
    share->setObjectName(QStringLiteral("challengeShare"));
    share->setCursor(Qt::PointingHandCursor);
    share->setFixedSize(32, 32);
    // A 24 picture in a 32 area leaves 4 on each side.
    challengePicture(QStringLiteral("share.svg"), QSize(24, 24), share)->move(4, 4);
    row->addWidget(share, 0, Qt::AlignVCenter);
    m_content = card;
    layout()->addWidget(card);
}

// The search goes down through nested widgets, so it reaches the labels inside the figures.
// Content waiting for deletion is not searched, as m_content already points to its successor.
QStringList DailyChallengeStatistical::shownValues() const
{
    QStringList values;
    if (!m_content)
        return values;
    for (const QLabel *label :
         m_content->findChildren<QLabel *>(QStringLiteral("challengeStatValue")))
        values.append(label->text());
    return values;
}

} // namespace tovra::daily_challenge
