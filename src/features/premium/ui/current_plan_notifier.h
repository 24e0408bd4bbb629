#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/premium/data/plan.h"
#include "shared/text/debounce.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class NavigationServiceType;
class RefreshController;
} // namespace tovra

namespace tovra::premium {

class CurrentPlanNavigator;
class PremiumRepository;

/// State of the plan page: the plans, and the subscription to the VIP plan. One per page.
class CurrentPlanNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Dependencies
    {
        CurrentPlanNavigator &navigator;
        std::unique_ptr<PremiumRepository> repository;
        NavigationServiceType &navigation;
        /// A fresh ID token for the signed-in user, awaited; nothing when nobody is signed in.
        std::function<QCoro::Task<>()> refreshIdToken;
    };

    /// The plan the page subscribes to.
    static constexpr qint64 kVipPlanId = 2;
    static constexpr std::chrono::milliseconds kSubscribeDebounce{200};

    /// Starts loading the plans.
    explicit CurrentPlanNotifier(Dependencies dependencies, QObject *parent = nullptr);
    ~CurrentPlanNotifier() override;

    /// None until the first answer.
    [[nodiscard]] const std::optional<QList<Plan>> &plans() const { return m_plans; }
    [[nodiscard]] RefreshController &refreshController() const { return *m_refreshController; }
    [[nodiscard]] CurrentPlanNavigator &navigator() const { return m_navigator; }

    /// Loads the plans; returns once the request has started. `isRefresh` completes the
    /// pull-to-refresh when the answer arrives.
    void init(bool isRefresh);
    /// The confirmation whose "Đồng ý" subscribes; one at a time.
    void showConfirmUpgradeDialog();
    /// Subscribes to the VIP plan 200 ms after the last of a burst of calls; nothing while a
    /// subscription is on its way. After an answer that did not arrive whole it sends that same
    /// subscription again, with its request id.
    void subscribeTier();
    /// From the upgrade's confirmation until its subscription's answer is handled.
    [[nodiscard]] bool isBusy() const { return m_asking || m_debounce.isPending() || m_inFlight; }

Q_SIGNALS:
    void busyChanged();

private:
    [[nodiscard]] QCoro::Task<> askUpgrade();
    // The steps after the answer run even when the page has closed meanwhile: the loading
    // overlay goes, and the new token and the bus message reach the other screens.
    [[nodiscard]] static QCoro::Task<> subscribe(QPointer<CurrentPlanNotifier> self,
                                                 NavigationServiceType &navigation,
                                                 QCoro::Task<> request,
                                                 std::function<QCoro::Task<>()> refreshIdToken);
    /// After an answer that did not arrive whole: the membership as the server holds it.
    [[nodiscard]] static QCoro::Task<> reloadMembership(QPointer<CurrentPlanNotifier> self,
                                                        std::function<QCoro::Task<>()> refresh);
    void setInFlight(bool inFlight);
    void sendSubscription();

    CurrentPlanNavigator &m_navigator;
    std::unique_ptr<PremiumRepository> m_repository;
    NavigationServiceType &m_navigation;
    std::function<QCoro::Task<>()> m_refreshIdToken;
    RefreshController *m_refreshController = nullptr;
    std::optional<QList<Plan>> m_plans;
    Debounce m_debounce{kSubscribeDebounce};
    /// The subscription the user agreed to, until an answer arrives.
    std::optional<QString> m_requestId;
    bool m_inFlight = false;
    bool m_asking = false;
};

} // namespace tovra::premium
