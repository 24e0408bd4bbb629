/*
 * Draws the week card: a fixed title part and a body that is thrown away and built again on each
 * state change of the profile or question holder. render() turns the profile's week status and
 * today's index into a line of day markers joined by bars, then adds either a result text or the
 * start button. While the profile loads, a skeleton takes the place of both. Markers and bars
 * carry their picture name and colour as widget properties, from which the two query methods read
 * back what is on screen.
 */
#include "features/daily_challenge/ui/screen/parts/daily_challenge_checking.h"

#include "core/i18n.h"
#include "features/daily_challenge/ui/bloc/challenge_profile_cubit.h"
#include "features/daily_challenge/ui/bloc/challenge_question_cubit.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "features/daily_challenge/ui/challenge_texts.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::daily_challenge {

namespace {

// Property key shared by bar(), which writes the colour, and shownBars(), which reads it.
constexpr auto kBarColor = "barColor";

// Makes one day's box, 44px wide if large and 32px otherwise. Half the side as radius turns it
// into a circle: 22 for a large box, 16 for a small one.
QWidget *marker(const WeekLineDay &day, QWidget *parent)
{
    using Shape = WeekLineDay::Shape;
    const int side = day.large ? 44 : 32;
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("challengeWeekMarker"));
    box->setProperty("asset", day.asset);
    box->setFixedSize(side, side);
    box->setAttribute(Qt::WA_StyledBackground);
    QString fill;
    int radius = 0;
    switch (day.shape) {
    case Shape::circle:
        fill = palette::css(palette::kChallengeProgress);
        radius = side / 2;
        break;
    case Shape::paleCircle:
        fill = palette::css(palette::kDivider);
        radius = side / 2;
        break;
    case Shape::paleSquare:
        fill = palette::css(palette::kDivider);
        radius = 8;
        break;
    // Leaves fill empty, so no style sheet is set and the picture alone is drawn.
    case Shape::picture:
        break;
    }
    if (!fill.isEmpty())
        box->setStyleSheet(QStringLiteral("#challengeWeekMarker { background: %1; border-radius: "
                                          "%2px; }")
                               .arg(fill)
                               .arg(radius));
    // A picture day fills the box; the other shapes get an icon of half the side, centred by hand
    // because the box has no layout. A large circle has a 22px icon at offset 11, a small one a
    // 16px icon at offset 8.
    const int inner = day.shape == Shape::picture ? side : side / 2;
    QWidget *picture = challengePicture(day.asset, QSize(inner, inner), box);
    picture->move((side - inner) / 2, (side - inner) / 2);
    return box;
}

QWidget *bar(const QColor &color, QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("challengeWeekBar"));
    line->setProperty(kBarColor, color);
    line->setFixedHeight(4);
    // The row stretches the bar to fill the gap between two markers; this minimum keeps it visible
    // when there is little room.
    line->setMinimumWidth(4);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("#challengeWeekBar { background: %1; border-radius: 2px; }")
                            .arg(color.name()));
    return line;
}

QWidget *lineSkeleton(QWidget *parent)
{
    auto *skeleton = new QWidget(parent);
    skeleton->setObjectName(QStringLiteral("LineChallengeSkeleton"));
    auto *column = new QVBoxLayout(skeleton);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    for (int day = 0; day < kDayCount; ++day) {
        row->addWidget(new BoxSkeleton({.width = 32, .height = 32, .cornerRadius = 6}, skeleton));
        // Bars stand only between boxes, so there is one fewer than kDayCount.
        if (day < kDayCount - 1)
            row->addWidget(new BoxSkeleton({.height = 4, .cornerRadius = 2}, skeleton), 1);
    }
    column->addLayout(row);
    column->addWidget(new BoxSkeleton({.height = 44, .cornerRadius = 8}, skeleton));
    return skeleton;
}

} // namespace

// Both holders are kept by reference and must outlive the card. m_args is kept as well, because
// render() hands onStart to a new button each time it builds one.
DailyChallengeChecking::DailyChallengeChecking(ChallengeProfileCubit &profile,
                                               ChallengeQuestionCubit &question, Args args,
                                               QWidget *parent)
    : QWidget(parent), m_profile(profile), m_question(question), m_args(std::move(args))
{
    setObjectName(QStringLiteral("DailyChallengeChecking"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *card = challengeCard(this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto *title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(
        challengeLabel(i18n(QStringLiteral("challenge_daily")), kChallengeHeading.withWeight(700)),
        0);
    auto *info = new TapArea(m_args.onInfo, card);
    info->setObjectName(QStringLiteral("challengeWeekInfo"));
    info->setCursor(Qt::PointingHandCursor);
    info->setFixedSize(18, 18);
    // Moving the 16px picture by 1 centres it in the 18px tap area.
    challengePicture(QStringLiteral("info_1.svg"), QSize(16, 16), info)->move(1, 1);
    title->addWidget(info);
    title->addStretch(1);
    column->addLayout(title);
    column->addWidget(challengeLabel(i18n(QStringLiteral("challenge_join_today")),
                                     kChallengeCaption.withColor(QColor(palette::kTextMuted))));
    column->addSpacing(8);
    m_body = new QWidget(card);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body);

    connect(&m_profile, &CoreBlocBase::stateChanged, this, [this] { render(); });
    // A change of the question holder only triggers a redraw; what render() shows comes from the
    // profile's state and the clock.
    connect(&m_question, &CoreBlocBase::stateChanged, this, [this] { render(); });
    render();
}

void DailyChallengeChecking::render()
{
    // Direct children are enough, since deleting them takes their descendants along. deleteLater()
    // also keeps the start button alive if its own handler leads to this redraw, and hiding it at
    // once stops the old body from showing beside the new one.
    const auto old = m_body->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : old) {
        child->hide();
        child->deleteLater();
    }
    // The old line is about to be deleted, and the loading branch makes no new one, so the query
    // methods must not find it through this pointer.
    m_line = nullptr;
    const ChallengeProfileState &state = m_profile.state();
    // The code below dereferences state.stats, so this return has to stay ahead of it.
    if (state.isLoading()) {
        m_body->layout()->addWidget(lineSkeleton(m_body));
        return;
    }
    auto *line = new QWidget(m_body);
    line->setObjectName(QStringLiteral("challengeWeekLine"));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Today's index is worked out again on each render, so a new day shows with the next state
    // change.
    const QList<WeekLineDay> days =
        weekLine(state.stats->weekStatus, dayIndexOf(datetime_helper::getVNTimeNow()));
    for (int i = 0; i < days.size(); ++i) {
        row->addWidget(marker(days[i], line), 0, Qt::AlignVCenter);
        // The bar after marker i takes its colour from day i. Seven days would give six bars, with
        // the last day's progressBar unused.
        if (i < days.size() - 1)
            row->addWidget(bar(days[i].progressBar ? QColor(palette::kChallengeProgress)
                                                   : QColor(palette::kDivider),
                               line),
                           1, Qt::AlignVCenter);
    }
    m_body->layout()->addWidget(line);
    m_line = line;

    const QString today = state.stats->todayQuestionStatus();
    // Only a right or wrong answer replaces the button; every other status, an empty one included,
    // leads to the start button below.
    if (today == kStatusRight || today == kStatusWrong) {
        QLabel *done =
            challengeLabel(today == kStatusRight ? i18n(QStringLiteral("challenge_won_today"))
                                                 : i18n(QStringLiteral("challenge_come_back")),
                           kChallengeStrong, Qt::AlignCenter, false, m_body);
        done->setObjectName(QStringLiteral("challengeTodayText"));
        m_body->layout()->addWidget(done);
        return;
    }
    auto *start = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("challenge_start")), .onPressed = m_args.onStart}, m_body);
    start->setObjectName(QStringLiteral("challengeStart"));
    m_body->layout()->addWidget(start);
}

// Reads the built widgets and not the state, in the order the markers were added. m_line is null
// while loading, which gives an empty list.
QStringList DailyChallengeChecking::shownMarkers() const
{
    QStringList markers;
    if (m_line)
        for (const QWidget *box :
             m_line->findChildren<QWidget *>(QStringLiteral("challengeWeekMarker")))
            markers.append(box->property("asset").toString());
    return markers;
}

QList<QColor> DailyChallengeChecking::shownBars() const
{
    QList<QColor> bars;
    if (m_line)
        for (const QWidget *line :
             m_line->findChildren<QWidget *>(QStringLiteral("challengeWeekBar")))
            bars.append(line->property(kBarColor).value<QColor>());
    return bars;
}

} // namespace tovra::daily_challenge
