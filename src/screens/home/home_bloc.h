#pragma once

#include "core/bases/core_bloc.h"
#include "core/rx/subscription.h"
#include "screens/home/home_bloc_types.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class RefreshController;
}
namespace tovra::buysell {
class GetFinancialNotifysUseCase;
}
namespace tovra::ekyc {
class MarkFistTradeUseCase;
}
namespace tovra::saving_product {
class SvProductRepository;
}

namespace tovra::screens {

class HomeNavigator;
class HomeUseCases;

/// Events of the home wait for the one before them, whatever their kind.
struct HomeQueuedEvent
{
    HomeEvent event;
};

/// The home tab's holder: navigation from its taps, the new user's checklist step, the first
/// trade, the first-run guide, the award badge and the use-counted campaign carousel. Steps a
/// handler starts without awaiting emit their states after it has ended.
class HomeBloc final : public CoreBloc<std::variant<HomeQueuedEvent>, HomeState>
{
    Q_OBJECT

public:
    struct Deps
    {
        HomeNavigator &navigator;
        std::unique_ptr<HomeUseCases> useCases;
        std::unique_ptr<buysell::GetFinancialNotifysUseCase> getFinancialNotifys;
        ekyc::MarkFistTradeUseCase &markFistTrade;
        saving_product::SvProductRepository &savings;
        /// The application's user information, which lives above the screens.
        std::function<const account::UserInfoV2 *()> appUserInfo;
        std::function<void(const account::UserInfoV2 &)> setAppUserInfo;
    };

    explicit HomeBloc(Deps deps, QObject *parent = nullptr);
    ~HomeBloc() override;

    void add(HomeEvent event);
    void close() override;

    /// The home's pull-to-refresh; a reload ends it, also when it fails.
    [[nodiscard]] RefreshController &refreshController() const { return *m_refreshController; }
    [[nodiscard]] bool isFirstTimeStepUpdateRunning() const { return m_stepUpdateRunning; }

    /// The user has traded: `user_step` AND `user_step` << 3 is not 0.
    [[nodiscard]] static bool didTrade(qint64 userStep);

private:
    [[nodiscard]] QCoro::Task<> handle(HomeEvent event);
    [[nodiscard]] QCoro::Task<> load();
    [[nodiscard]] QCoro::Task<> reload();
    [[nodiscard]] QCoro::Task<> reloadSteps();
    void onTapCampaign(const ekyc::Campaign &campaign);

    void getUserInfo();
    [[nodiscard]] QCoro::Task<> getUserFirestore();
    [[nodiscard]] QCoro::Task<> checkFirstTimeStep();
    [[nodiscard]] QCoro::Task<> checkFirstTimeUser();
    void checkUserSource();
    [[nodiscard]] QCoro::Task<> checkUserDidTrade();
    void listenStream();
    void subscribeNotificationCenter();

    [[nodiscard]] QCoro::Task<std::optional<ekyc::CampaignsResponse>> readCarouselCache();
    [[nodiscard]] QCoro::Task<QList<ekyc::Campaign>>
    applyCarouselCacheRule(std::optional<ekyc::CampaignsResponse> record);
    [[nodiscard]] QCoro::Task<> loadCarousel(bool afterSavings);

    HomeNavigator &m_navigator;
    std::unique_ptr<HomeUseCases> m_useCases;
    std::unique_ptr<buysell::GetFinancialNotifysUseCase> m_getFinancialNotifys;
    ekyc::MarkFistTradeUseCase &m_markFistTrade;
    saving_product::SvProductRepository &m_savings;
    std::function<const account::UserInfoV2 *()> m_appUserInfo;
    std::function<void(const account::UserInfoV2 &)> m_setAppUserInfo;

    std::optional<account::UserInfoV2> m_userInfo;
    std::optional<FirstTimeUserStep> m_lastStep;
    bool m_shownKnowledgeGuide = false;
    bool m_stepUpdateRunning = false;
    rx::CompositeSubscription m_badgeSubscriptions;
    RefreshController *m_refreshController = nullptr;
};

} // namespace tovra::screens
