#pragma once

#include "features/mox/data/mox_records.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace tovra::mox {

class MoxLeaderboardTileWithPrize;

/// The rows below the podium, exactly one row high each: a row that is new or changed place
/// fades and grows in, one that left fades out.
class MoxLeaderboardPodiumBottom final : public QWidget
{
    Q_OBJECT

public:
    using OnTap = std::function<void(const MoxContestant &)>;

    explicit MoxLeaderboardPodiumBottom(OnTap onTap, QWidget *parent = nullptr);

    void setRows(const QList<MoxContestant> &rows);
    [[nodiscard]] const QList<MoxLeaderboardTileWithPrize *> &tiles() const { return m_tiles; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    OnTap m_onTap;
    QList<MoxContestant> m_rows;
    QList<MoxLeaderboardTileWithPrize *> m_tiles;
};

} // namespace tovra::mox
