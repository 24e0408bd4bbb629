#pragma once

#include "features/mox/data/mox_records.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace tovra::mox {

class MoxLeaderboardTileWithPrize;

/// The rows below the podium, one row high each at rest. The first rows it is given show at
/// once; afterwards a row that is new or changed place grows and fades in where it lands, and one
/// that left shrinks and fades out where it was, so the list is always as tall as what it draws.
class MoxLeaderboardPodiumBottom final : public QWidget
{
    Q_OBJECT

public:
    using OnTap = std::function<void(const MoxContestant &)>;

    explicit MoxLeaderboardPodiumBottom(OnTap onTap, QWidget *parent = nullptr);
    ~MoxLeaderboardPodiumBottom() override;

    void setRows(const QList<MoxContestant> &rows);
    /// The rows shown, in order, without those on their way out.
    [[nodiscard]] const QList<MoxLeaderboardTileWithPrize *> &tiles() const { return m_tiles; }
    [[nodiscard]] bool isAnimating() const;
    [[nodiscard]] QSize sizeHint() const override;

    static constexpr int kEnterMs = 250;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    /// One row as drawn: its tile in a clip as high as the row's share of its full height.
    struct Slot
    {
        QWidget *clip = nullptr;
        MoxLeaderboardTileWithPrize *tile = nullptr;
        bool leaving = false;
        /// 0 to 1: the row's share of its full height and its opacity.
        double shown = 1;
        QVariantAnimation *animation = nullptr;
    };

    [[nodiscard]] Slot enteringSlot(const MoxContestant &row, bool alternate, bool animated);
    void animate(Slot &slot, bool leaving);
    void dropFinished();
    void place();

    OnTap m_onTap;
    QList<MoxContestant> m_rows;
    QList<MoxLeaderboardTileWithPrize *> m_tiles;
    QList<Slot> m_slots;
    bool m_given = false;
};

} // namespace tovra::mox
