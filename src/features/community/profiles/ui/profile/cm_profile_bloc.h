#pragma once

#include "core/bases/core_bloc.h"
#include "core/registry/per_request.h"
#include "features/community/domain/cm_profile_records.h"
#include "features/community_portfolio/domain/cm_balance_period.h"
#include "features/community_portfolio/domain/cm_holding_stock.h"
#include "features/community_portfolio/domain/cm_statistics_data.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <variant>

namespace tovra {
class NavigationServiceType;
}
namespace tovra::community_portfolio {
class CmPortfolioService;
}

namespace tovra::community {

class CmProfileRepository;

struct CmGetOtherProfileEvent
{
    QString userId;
};
struct CmSetMyProfileEvent
{
    CmProfile profile;
};
struct CmUpdateMyProfileEvent
{
    CmProfile profile;
};
struct CmBlockUserEvent
{};
struct CmUnblockUserEvent
{};
struct CmLoadMorePeriodEvent
{
    community_portfolio::CmBalancePeriodType period;
};
using CmProfileEvent =
    std::variant<CmGetOtherProfileEvent, CmSetMyProfileEvent, CmUpdateMyProfileEvent,
                 CmBlockUserEvent, CmUnblockUserEvent, CmLoadMorePeriodEvent>;

using CmBalancePeriods =
    std::map<community_portfolio::CmBalancePeriodType, community_portfolio::CmBalancePeriod>;

enum class CmProfileStateKind : quint8 {
    loading,
    success,
    successLoadingStatistics,
    successWithStatistics,
    /// The profile could not be read; `failedUserId` and `error` say whose and why.
    failure,
};

/// `CmProfileLoading`, `CmProfileSuccess` and its kinds `CmProfileSuccessLoadingStatistics`
/// and `CmProfileSuccessWithStatistics`. States compare by identity: every emitted state
/// reaches the views.
struct CmProfileState
{
    CmProfileStateKind kind = CmProfileStateKind::loading;
    std::optional<CmProfile> profile;
    community_portfolio::CmStatisticsData statistics;
    /// Copies share one map.
    std::shared_ptr<CmBalancePeriods> balancePeriods;
    QList<community_portfolio::CmHoldingStock> holdingStocks;
    QString failedUserId;
    std::exception_ptr error;

    [[nodiscard]] bool isSuccess() const
    {
        return kind != CmProfileStateKind::loading && kind != CmProfileStateKind::failure;
    }
    [[nodiscard]] bool failedFor(const QString &userId) const
    {
        return kind == CmProfileStateKind::failure && failedUserId == userId;
    }
    [[nodiscard]] bool hasStatistics() const
    {
        return kind == CmProfileStateKind::successWithStatistics;
    }
    /// A copy of a state with statistics, the profile replaced when given.
    [[nodiscard]] CmProfileState copyWith(std::optional<CmProfile> newProfile = {}) const;
    bool operator==(const CmProfileState &) const { return false; }
};

/// The profile on display, with the statistics where the viewer may see them; blocks and
/// unblocks that user. One for the whole application.
class CmProfileBloc final : public CoreBloc<CmProfileEvent, CmProfileState>
{
    Q_OBJECT

public:
    /// The display address of a sector icon; the market's company repository answers it.
    using SectorIconResolver = std::function<QCoro::Task<QString>(QString iconUrl)>;

    CmProfileBloc(CmProfileRepository &repository, SectorIconResolver resolveIcon,
                  std::unique_ptr<community_portfolio::CmPortfolioService> portfolio,
                  NavigationServiceType &navigation, QObject *parent = nullptr);
    ~CmProfileBloc() override;

private:
    [[nodiscard]] QCoro::Task<> loadProfile(QString userId, bool isOwn, Emitter emit);
    [[nodiscard]] QCoro::Task<> loadStatistics(CmProfile profile, Emitter emit);
    [[nodiscard]] QCoro::Task<> onUpdate(CmUpdateMyProfileEvent event, Emitter emit);
    [[nodiscard]] QCoro::Task<> onLoadMorePeriod(CmLoadMorePeriodEvent event, Emitter emit);
    [[nodiscard]] QCoro::Task<> setBlocked(bool blocked, Emitter emit);
    /// The profile with the missing display addresses of its sector icons filled.
    [[nodiscard]] QCoro::Task<CmProfile> withSectorIcons(CmProfile profile);
    [[nodiscard]] bool showsUser(const QString &userId) const;

    CmProfileRepository &m_repository;
    SectorIconResolver m_resolveIcon;
    std::unique_ptr<community_portfolio::CmPortfolioService> m_portfolio;
    NavigationServiceType &m_navigation;
};

PerRequest registryKind(const CmProfileBloc *);

} // namespace tovra::community
