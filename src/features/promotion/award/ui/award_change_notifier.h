#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "features/promotion/award/data/award.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class RefreshController;
}

namespace tovra::promotion {

class AwardNavigator;
class AwardRepository;

/// What one tab shows: the awards, an error, or neither while loading.
struct AwardListState
{
    std::optional<AwardsResponse> awards;
    std::exception_ptr error;

    [[nodiscard]] bool isLoading() const { return !awards && !error; }
    /// Pulling up loads more only while fewer awards are held than the backend counts.
    [[nodiscard]] bool canLoadMore() const
    {
        return awards && !error && awards->items.size() < awards->total;
    }
};

/// What the awards screen takes from the application besides its repository and navigator.
struct AwardScreenHooks
{
    std::function<void(bool showing)> loading;
    std::function<void(std::exception_ptr error)> showError;
    /// Asks the identity service for a fresh ID token (a VIP award's claims ride on it);
    /// throws when nobody is signed in.
    std::function<QCoro::Task<>()> refreshIdToken;
};

/// State of the awards screen; one per screen, disposed with it.
class AwardChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    AwardChangeNotifier(std::unique_ptr<AwardRepository> repository, AwardNavigator &navigator,
                        AwardScreenHooks hooks, QObject *parent = nullptr);
    ~AwardChangeNotifier() override;

    [[nodiscard]] const AwardListState &unreceived() const { return m_unreceived.state; }
    [[nodiscard]] const AwardListState &received() const { return m_received.state; }
    [[nodiscard]] RefreshController &unreceivedRefresh() { return *m_unreceived.refresh; }
    [[nodiscard]] RefreshController &receivedRefresh() { return *m_received.refresh; }
    [[nodiscard]] AwardNavigator &navigator() { return m_navigator; }

    /// Page 1 again; with `loading` the list shows the loading indicator meanwhile.
    [[nodiscard]] QCoro::Task<> reloadUnreceivedAwards(bool loading);
    [[nodiscard]] QCoro::Task<> reloadReceivedAwards(bool loading);
    [[nodiscard]] QCoro::Task<> loadMoreUnreceivedAwards();
    [[nodiscard]] QCoro::Task<> loadMoreReceivedAwards();
    /// A card-game award opens the game; any other is received and congratulated.
    [[nodiscard]] QCoro::Task<> receiveAward(Award award);

    void dispose() override;

    /// The wait between creation and the first look at the lists.
    static constexpr int kSubscribeDelayMs = 200;

private:
    struct AwardList
    {
        AwardStatus status;
        AwardListState state;
        int page = 1;
        RefreshController *refresh = nullptr;
    };

    void subscribe();
    void subscribeList(AwardList &list);
    [[nodiscard]] QCoro::Task<> reload(AwardStatus status, bool loading);
    [[nodiscard]] QCoro::Task<> loadMore(AwardStatus status);
    [[nodiscard]] AwardList &list(AwardStatus status);
    [[nodiscard]] QCoro::Task<AwardsResponse> request(AwardStatus status, int page);
    void putError(AwardStatus status, std::exception_ptr error);

    std::unique_ptr<AwardRepository> m_repository;
    AwardNavigator &m_navigator;
    AwardScreenHooks m_hooks;
    AwardList m_unreceived{AwardStatus::pending, {}, 1, nullptr};
    AwardList m_received{AwardStatus::received, {}, 1, nullptr};
    TimerHandle m_subscribeTimer;
};

} // namespace tovra::promotion
