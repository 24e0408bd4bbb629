#pragma once

#include "core/clock.h"
#include "core/rx/stream.h"
#include "core/rx/subscription.h"

#include <QList>
#include <QWidget>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace tovra {
class RefreshController;
class ScrollPage;
class SmartRefresher;
} // namespace tovra

namespace tovra::mox {

class MoxFlippable;
class MoxFolloweeBoard;
class MoxLeaderboardBloc;
class MoxLeaderboardFooter;
class MoxLeaderboardPodiumBottom;
class MoxLeaderboardTileWithPrize;
class MoxNavigator;
struct MoxContestant;
struct MoxLeaderboardState;

/// The community feed's contest tab: title, last ranking time, podium, the further rows under
/// the pinned own row, and the followee board. Live while the contest runs, in trading hours
/// and on screen: re-ranked by live prices and refetched every 20 seconds.
class MoxLeaderboardCommunity final : public QWidget
{
    Q_OBJECT

public:
    enum class View : quint8 { beforeEvent, loading, emptyBoard, board };

    /// `onScreen` replays whether the tab is on screen (main tab community, feed tab 1).
    MoxLeaderboardCommunity(MoxLeaderboardBloc &bloc, std::unique_ptr<MoxNavigator> navigator,
                            rx::Stream<bool> onScreen, QWidget *parent = nullptr);
    ~MoxLeaderboardCommunity() override;

    [[nodiscard]] View view() const { return m_view; }
    [[nodiscard]] bool isLive() const { return m_liveTimer.isActive(); }
    [[nodiscard]] bool isExpanded() const { return m_isExpanded; }
    [[nodiscard]] MoxLeaderboardPodiumBottom *rows() const { return m_rows; }
    [[nodiscard]] MoxLeaderboardTileWithPrize *ownRow() const { return m_ownRow; }
    [[nodiscard]] const QList<MoxFlippable *> &podium() const { return m_podium; }
    [[nodiscard]] MoxLeaderboardFooter *footer() const { return m_footer; }
    [[nodiscard]] QLabel *updateLine() const { return m_updateLine; }
    [[nodiscard]] QWidget *registerButton() const { return m_register; }
    [[nodiscard]] ScrollPage *scrollPage() const { return m_scroll; }
    void setExpanded(bool expanded);
    /// Writes the board as a picture into the documents folder.
    void share();

private:
    void render();
    void renderBoard(const MoxLeaderboardState &state);
    void renderOwnRow(const MoxLeaderboardState &state);
    void renderFollowees(bool shown);
    void startLive();
    void stopLive();
    void onLiveTick();
    void openContestant(const MoxContestant &contestant);
    [[nodiscard]] QWidget *titleBlock();
    [[nodiscard]] bool liveNow() const;

    MoxLeaderboardBloc &m_bloc;
    std::unique_ptr<MoxNavigator> m_navigator;
    View m_view = View::loading;
    bool m_isExpanded = false;
    ScrollPage *m_scroll = nullptr;
    RefreshController *m_refresh = nullptr;
    SmartRefresher *m_refresher = nullptr;
    QLabel *m_updateLine = nullptr;
    QWidget *m_register = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_board = nullptr;
    QWidget *m_podiumRow = nullptr;
    QList<MoxFlippable *> m_podium;
    QVBoxLayout *m_ownRowSlot = nullptr;
    MoxLeaderboardTileWithPrize *m_ownRow = nullptr;
    MoxLeaderboardPodiumBottom *m_rows = nullptr;
    MoxLeaderboardFooter *m_footer = nullptr;
    QVBoxLayout *m_footerSlot = nullptr;
    QVBoxLayout *m_followeeSlot = nullptr;
    MoxFolloweeBoard *m_followees = nullptr;
    rx::Subscription m_onScreen;
    rx::Subscription m_registered;
    TimerHandle m_liveTimer;
};

} // namespace tovra::mox
