/*
 * Keeps a column of rows and animates rows coming and going. After the first call, setRows()
 * matches new rows against those it holds, reuses the tiles that match and starts a run for the
 * rest. Each tick changes a slot's share of its height and calls place(), which stacks the clips
 * and sets the widget's own height. When a run ends, dropFinished() removes the rows that were
 * leaving. The slots are plain values copied between lists, so the animation handlers find theirs
 * by its clip pointer.
 */
#include "features/mox/ui/leaderboard/mox_leaderboard_podium_bottom.h"

#include "features/mox/ui/leaderboard/mox_leaderboard_tiles.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tovra::mox {

MoxLeaderboardPodiumBottom::MoxLeaderboardPodiumBottom(OnTap onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("MoxLeaderboardPodiumBottom"));
    setFixedHeight(0);
}

MoxLeaderboardPodiumBottom::~MoxLeaderboardPodiumBottom()
{
    // The animations are children too: they must not reach a half-destroyed list.
    for (const Slot &slot : std::as_const(m_slots))
        if (slot.animation)
            slot.animation->disconnect(this);
}

MoxLeaderboardPodiumBottom::Slot
MoxLeaderboardPodiumBottom::enteringSlot(const MoxContestant &row, bool alternate, bool animated)
{
    Slot slot;
    slot.clip = new QWidget(this);
    // The tile's tap holds a copy of the row. That copy stays right because setRows() reuses a
    // tile only for an equal row.
    slot.tile = new MoxLeaderboardTileWithPrize(
        row, {.isDark = true, .isAlternate = alternate, .isMe = false},
        [this, row] {
            if (m_onTap)
                m_onTap(row);
        },
        slot.clip);
    slot.clip->show();
    if (animated) {
        // Set before animate(), which starts from the slot's current share.
        slot.shown = 0;
        animate(slot, false);
    }
    return slot;
}

void MoxLeaderboardPodiumBottom::animate(Slot &slot, bool leaving)
{
    slot.leaving = leaving;
    if (slot.animation) {
        // The run it replaces ends silently: its handlers would act on the old rows.
        slot.animation->disconnect(this);
        slot.animation->stop();
    }
    auto *opacity = new QGraphicsOpacityEffect(slot.clip);
    opacity->setOpacity(slot.shown);
    slot.clip->setGraphicsEffect(opacity);
    auto *animation = new QVariantAnimation(slot.clip);
    animation->setDuration(kEnterMs);
    // Starting from the current share avoids a jump: a row that is 0.4 open when it has to leave
    // closes from 0.4 to 0.
    animation->setStartValue(slot.shown);
    animation->setEndValue(leaving ? 0.0 : 1.0);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    QWidget *clip = slot.clip;
    connect(animation, &QVariantAnimation::valueChanged, this, [this, clip](const QVariant &value) {
        for (Slot &each : m_slots)
            if (each.clip == clip) {
                each.shown = value.toDouble();
                if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(clip->graphicsEffect()))
                    effect->setOpacity(each.shown);
            }
        place();
    });
    connect(animation, &QAbstractAnimation::finished, this, [this, clip] {
        for (Slot &each : m_slots)
            if (each.clip == clip) {
                // Cleared before dropFinished(), which takes a leaving slot without an animation
                // as done. The object deletes itself once stopped, so the pointer must not outlive
                // this.
                each.animation = nullptr;
                if (!each.leaving)
                    clip->setGraphicsEffect(nullptr);
            }
        dropFinished();
    });
    slot.animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MoxLeaderboardPodiumBottom::setRows(const QList<MoxContestant> &rows)
{
    // The first rows show at once; later, rows equal by value (and in the same shade) keep their
    // tile, the others leave where they were and come in where they land.
    const bool animated = m_given;
    m_given = true;
    QList<Slot> current;
    QList<Slot> leaving;
    QList<qsizetype> leavingAt;
    qsizetype index = 0;
    // Without the leaving slots, current[j] is the slot of m_rows[j], which the matching below
    // relies on.
    for (const Slot &slot : std::as_const(m_slots)) {
        if (slot.leaving) {
            leaving.append(slot);
            leavingAt.append(index);
        } else {
            current.append(slot);
        }
        ++index;
    }
    // Lets an old row be taken once, so two equal rows get two tiles.
    QList<bool> used(current.size(), false);
    QList<Slot> next;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // A row moving from index 1 to 3 keeps its tile; from 1 to 2 it changes shade and gets a
        // new one.
        qsizetype found = -1;
        for (qsizetype j = 0; j < current.size() && found < 0; ++j)
            if (!used[j] && j < m_rows.size() && m_rows[j] == rows[i] &&
                (i % 2 == 0) == (j % 2 == 0))
                found = j;
        if (found >= 0) {
            used[found] = true;
            next.append(current[found]);
        } else {
            next.append(enteringSlot(rows[i], i % 2 == 0, animated));
        }
    }
    for (qsizetype j = 0; j < current.size(); ++j) {
        if (used[j])
            continue;
        if (!animated) {
            current[j].clip->deleteLater();
            continue;
        }
        leaving.append(current[j]);
        leavingAt.append(j);
    }
    // Rows on their way out keep their places among the rows that stay.
    for (qsizetype k = 0; k < leaving.size(); ++k) {
        // The list may have become shorter: an old index of 5 in a list of 3 goes in at the end,
        // 3.
        const qsizetype at = std::min(leavingAt[k], next.size());
        next.insert(at, leaving[k]);
        if (!next[at].leaving)
            animate(next[at], true);
    }
    m_slots = next;
    m_rows = rows;
    m_tiles.clear();
    for (const Slot &slot : std::as_const(m_slots))
        if (!slot.leaving)
            m_tiles.append(slot.tile);
    place();
}

void MoxLeaderboardPodiumBottom::dropFinished()
{
    QList<Slot> kept;
    for (const Slot &slot : std::as_const(m_slots)) {
        // The clip goes through deleteLater() because this is called from a signal of the
        // animation, which is the clip's child.
        if (slot.leaving && !slot.animation)
            slot.clip->deleteLater();
        else
            kept.append(slot);
    }
    m_slots = kept;
    place();
}

bool MoxLeaderboardPodiumBottom::isAnimating() const
{
    return std::any_of(m_slots.cbegin(), m_slots.cend(),
                       [](const Slot &slot) { return slot.animation != nullptr; });
}

QSize MoxLeaderboardPodiumBottom::sizeHint() const
{
    return {width(), height()};
}

void MoxLeaderboardPodiumBottom::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // place() can change the height, which brings another resize; the heights do not depend on the
    // width, so the second pass changes nothing.
    place();
}

void MoxLeaderboardPodiumBottom::place()
{
    int top = 0;
    for (const Slot &slot : std::as_const(m_slots)) {
        // With a row height of 40, for example, a share of 0.5 gives a clip of 20 and puts the
        // tile at -10.
        const int high = int(std::lround(kMoxRowHeight * slot.shown));
        slot.clip->setGeometry(0, top, width(), high);
        // A row growing or shrinking shows its middle, as its clip opens from there.
        slot.tile->setGeometry(0, (high - kMoxRowHeight) / 2, width(), kMoxRowHeight);
        top += high;
    }
    setFixedHeight(top);
}

} // namespace tovra::mox
