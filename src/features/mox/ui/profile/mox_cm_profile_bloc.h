/*
 * Declares the state, the events and the bloc behind the contest part of a profile. Each event
 * type has one handler, which answers by emitting a changed copy of the state. The contestant
 * request reports its progress through its own load state, while the holdings and the history show
 * theirs only through their contents.
 */
#pragma once

#include "core/bases/core_bloc.h"
#include "features/buysell/data/model/order_record.h"
#include "features/community/domain/cm_profile_records.h"
#include "features/market/domain/model/wallet.h"
#include "features/mox/data/mox_records.h"

#include <QList>

#include <memory>
#include <optional>
#include <variant>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::mox {

class MoxService;

// Only the contestant request moves through these values.
enum class MoxContestantState : quint8 { initial, loading, success, failure };
enum class MoxProfileTab : quint8 { portfolio, history };

struct MoxCmProfileState
{
    community::CmProfile profile;
    MoxContestantState contestantState = MoxContestantState::initial;
    std::optional<MoxContestant> contestant;
    MoxProfileTab tab = MoxProfileTab::portfolio;
    QList<market::HoldingStock> portfolio;
    QList<buysell::Order> history;
    // Starts true so that a first page can be asked for, and turns false once a page comes back
    // empty.
    bool historyHasMore = true;

    /// The profile is never replaced, so it takes no part.
    bool operator==(const MoxCmProfileState &other) const
    {
        // A new state field has to be compared here too, or two states that differ only in it
        // count as equal.
        return contestantState == other.contestantState && contestant == other.contestant &&
               tab == other.tab && portfolio == other.portfolio && history == other.history &&
               historyHasMore == other.historyHasMore;
    }
};

struct MoxGetContestantEvent
{};
struct MoxGetPortfolioEvent
{};
/// `onDone` learns whether the page loaded.
struct MoxGetHistoryEvent
{
    // May be empty, as when a tab change starts the load; the bloc tests it before the call.
    std::function<void(bool loaded)> onDone;
};
struct MoxChangeTabEvent
{
    MoxProfileTab tab = MoxProfileTab::portfolio;
};
using MoxCmProfileEvent = std::variant<MoxGetContestantEvent, MoxGetPortfolioEvent,
                                       MoxGetHistoryEvent, MoxChangeTabEvent>;

/// Another contestant's standing, holdings and contest orders on their community profile. Loads
/// the contestant, then the holdings, at once; the history on the first visit of its tab.
class MoxCmProfileBloc final : public CoreBloc<MoxCmProfileEvent, MoxCmProfileState>
{
    Q_OBJECT

public:
    MoxCmProfileBloc(NavigationServiceType &navigation, community::CmProfile profile,
                     std::unique_ptr<MoxService> service, QObject *parent = nullptr);
    ~MoxCmProfileBloc() override;

private:
    [[nodiscard]] QCoro::Task<> onMoxGetContestantDataEvent(Emitter emit);
    [[nodiscard]] QCoro::Task<> onMoxGetPortfolioEvent(Emitter emit);
    [[nodiscard]] QCoro::Task<> onMoxGetHistoryEvent(MoxGetHistoryEvent event, Emitter emit);
    void onMoxChangeTabEvent(const MoxChangeTabEvent &event, const Emitter &emit);

    // Not owned. It must outlive the bloc and also a pending holdings request, which reports its
    // failure through it.
    NavigationServiceType &m_navigation;
    std::unique_ptr<MoxService> m_service;
};

} // namespace tovra::mox
