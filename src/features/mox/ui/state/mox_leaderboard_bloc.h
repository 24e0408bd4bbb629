#pragma once

#include "core/bases/core_bloc.h"
#include "core/registry/per_request.h"
#include "features/community/domain/cm_enums.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/mox/data/mox_records.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tovra::mox {

class MoxService;

using community::DataLoadStatus;

/// The leaderboard as the screens show it.
struct MoxLeaderboardState
{
    /// First place first.
    QList<MoxContestant> board;
    /// The signed-in user's own row.
    std::optional<MoxContestant> me;
    /// When the backend last ranked the board.
    std::optional<QDateTime> lastUpdateTime;
    DataLoadStatus status = DataLoadStatus::initial;

    /// No value equality: every emitted state reaches the listeners, even an equal one.
    bool operator==(const MoxLeaderboardState &) const { return false; }

    /// Keeps `lastUpdateTime` always, and every field not given.
    [[nodiscard]] MoxLeaderboardState
    copyWith(std::optional<QList<MoxContestant>> newBoard = std::nullopt,
             std::optional<std::optional<MoxContestant>> newMe = std::nullopt,
             std::optional<DataLoadStatus> newStatus = std::nullopt) const;
};

/// Fetch with the loading view, only while the board is empty.
struct MoxGetOnceLeaderboardEvent
{};
/// Fetch the board; a newer one drops the answer of one still under way.
struct MoxGetLeaderboardEvent
{
    bool showLoading = false;
};
/// Re-rank with these prices; sent by the holder itself while live.
struct MoxUpdateWithLiveStocksEvent
{
    market::LivePrices prices;
};

using MoxLeaderboardEvent =
    std::variant<MoxGetOnceLeaderboardEvent, MoxGetLeaderboardEvent, MoxUpdateWithLiveStocksEvent>;

/// The contest leaderboard of the application: the backend's board and the user's own row,
/// re-ranked from live prices at most once every 3 seconds while live.
class MoxLeaderboardBloc final : public CoreBloc<MoxLeaderboardEvent, MoxLeaderboardState>
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kLiveThrottle{3000};

    struct Deps
    {
        std::unique_ptr<MoxService> service;
        std::function<rx::Stream<market::LivePrices>()> livePrices;
        /// The signed-in user's id, for an own row that comes without one.
        std::function<QString()> userId;
    };

    explicit MoxLeaderboardBloc(Deps deps, QObject *parent = nullptr);
    ~MoxLeaderboardBloc() override;

    /// Starts re-ranking on every price map, the current one first; once only.
    void listenLiveStocks();
    void ignoreLiveStocks();
    [[nodiscard]] bool isListeningLiveStocks() const { return m_live.isActive(); }
    /// Stops listening and shows the initial state again; the holder stays usable.
    void dispose();

private:
    [[nodiscard]] QCoro::Task<> onGetLeaderboard(MoxGetLeaderboardEvent event, Emitter emit);
    void onLiveStocks(const MoxUpdateWithLiveStocksEvent &event, const Emitter &emit);

    Deps m_deps;
    /// The rows of the last fetch: a row's title and prize belong to its place.
    QList<MoxContestant> m_fetchedBoard;
    rx::Subscription m_live;
    /// Live updates before this time (clock milliseconds) are dropped.
    qint64 m_throttleUntilMs = 0;
};

PerRequest registryKind(const MoxLeaderboardBloc *);

} // namespace tovra::mox
