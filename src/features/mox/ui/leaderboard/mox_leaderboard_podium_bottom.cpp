#include "features/mox/ui/leaderboard/mox_leaderboard_podium_bottom.h"

#include "features/mox/ui/leaderboard/mox_leaderboard_tiles.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace tovra::mox {

namespace {

constexpr int kEnterMs = 250;

void sizeFadeIn(QWidget *tile)
{
    auto *opacity = new QGraphicsOpacityEffect(tile);
    opacity->setOpacity(0);
    tile->setGraphicsEffect(opacity);
    auto *fade = new QPropertyAnimation(opacity, "opacity", tile);
    fade->setDuration(kEnterMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::InOutCubic);
    QObject::connect(fade, &QPropertyAnimation::finished, tile,
                     [tile] { tile->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

MoxLeaderboardPodiumBottom::MoxLeaderboardPodiumBottom(OnTap onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("MoxLeaderboardPodiumBottom"));
    setFixedHeight(0);
}

void MoxLeaderboardPodiumBottom::setRows(const QList<MoxContestant> &rows)
{
    // Rows equal by value keep their tile; the others are removed and inserted anew.
    QList<MoxLeaderboardTileWithPrize *> kept(rows.size(), nullptr);
    QList<bool> used(m_tiles.size(), false);
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (qsizetype j = 0; j < m_rows.size(); ++j)
            if (!used[j] && m_rows[j] == rows[i] && (i % 2 == 0) == (j % 2 == 0)) {
                kept[i] = m_tiles[j];
                used[j] = true;
                break;
            }
    for (qsizetype j = 0; j < m_tiles.size(); ++j)
        if (!used[j])
            m_tiles[j]->deleteLater();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (kept[i])
            continue;
        const MoxContestant row = rows[i];
        auto *tile = new MoxLeaderboardTileWithPrize(
            row, {.isDark = true, .isAlternate = i % 2 == 0, .isMe = false},
            [this, row] {
                if (m_onTap)
                    m_onTap(row);
            },
            this);
        tile->show();
        sizeFadeIn(tile);
        kept[i] = tile;
    }
    m_rows = rows;
    m_tiles = kept;
    setFixedHeight(int(kMoxRowHeight * m_rows.size()));
    place();
}

QSize MoxLeaderboardPodiumBottom::sizeHint() const
{
    return {width(), int(kMoxRowHeight * m_rows.size())};
}

void MoxLeaderboardPodiumBottom::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void MoxLeaderboardPodiumBottom::place()
{
    for (qsizetype i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setGeometry(0, int(i * kMoxRowHeight), width(), kMoxRowHeight);
}

} // namespace tovra::mox
