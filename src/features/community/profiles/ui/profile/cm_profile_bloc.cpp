/*
 * Loads the profile on display, adds its statistics when they may be seen, and applies updates,
 * blocks and further balance periods to it. Events enter through the handlers registered in the
 * constructor, and results leave as emitted states: loading, then success or failure, then
 * possibly the two statistics kinds. The handlers are coroutines over one shared state, so they
 * check after waiting that the bloc still exists, and loadStatistics() also that the same user is
 * still shown.
 */
#include "features/community/profiles/ui/profile/cm_profile_bloc.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/community/data/cm_profile_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_bus_messages.h"
#include "features/community_portfolio/data/cm_portfolio_service.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>
#include <QVariantMap>

namespace tovra::community {

namespace {

using community_portfolio::CmBalancePeriodType;

bool isSignedInUser(const QString &id)
{
    return cmUser().userInfo() && cmUser().id() == id;
}

} // namespace

// Without an argument this is a plain copy. The balance period map is shared with the original,
// not duplicated, so a period added later shows up in both.
CmProfileState CmProfileState::copyWith(std::optional<CmProfile> newProfile) const
{
    CmProfileState copy = *this;
    if (newProfile)
        copy.profile = std::move(newProfile);
    return copy;
}

CmProfileBloc::CmProfileBloc(CmProfileRepository &repository, SectorIconResolver resolveIcon,
                             std::unique_ptr<community_portfolio::CmPortfolioService> portfolio,
                             NavigationServiceType &navigation, QObject *parent)
    : CoreBloc(CmProfileState{}, parent)
    , m_repository(repository)
    , m_resolveIcon(std::move(resolveIcon))
    , m_portfolio(std::move(portfolio))
    , m_navigation(navigation)
{
    on<CmGetOtherProfileEvent>([this](CmGetOtherProfileEvent event, Emitter emit) {
        return loadProfile(std::move(event.userId), false, std::move(emit));
    });
    // Only the id is taken from the event; loadProfile() reads the profile anew from the
    // repository.
    on<CmSetMyProfileEvent>([this](CmSetMyProfileEvent event, Emitter emit) {
        return loadProfile(event.profile.id, true, std::move(emit));
    });
    on<CmUpdateMyProfileEvent>([this](CmUpdateMyProfileEvent event, Emitter emit) {
        return onUpdate(std::move(event), std::move(emit));
    });
    on<CmBlockUserEvent>(
        [this](CmBlockUserEvent, Emitter emit) { return setBlocked(true, std::move(emit)); });
    on<CmUnblockUserEvent>(
        [this](CmUnblockUserEvent, Emitter emit) { return setBlocked(false, std::move(emit)); });
    // Sequential, so a second request for the same period starts after the first has stored it and
    // then ends at the contains() test.
    on<CmLoadMorePeriodEvent>(
        [this](CmLoadMorePeriodEvent event, Emitter emit) {
            return onLoadMorePeriod(event, std::move(emit));
        },
        EventMode::Sequential);
}

// Defined here because the header only forward-declares CmPortfolioService, and unique_ptr needs
// the complete type to delete it.
CmProfileBloc::~CmProfileBloc() = default;

bool CmProfileBloc::showsUser(const QString &userId) const
{
    return state().isSuccess() && state().profile && state().profile->id == userId;
}

QCoro::Task<> CmProfileBloc::loadProfile(QString userId, bool isOwn, Emitter emit)
{
    // A user already shown is not read again, so loaded statistics survive a repeated request.
    if (showsUser(userId))
        co_return;
    // The bloc may be destroyed while a request is awaited; no member may be touched afterwards
    // before this pointer is tested.
    const QPointer<CmProfileBloc> self(this);
    // Clears the previous profile and statistics, so they are not shown while the new user loads.
    emit(CmProfileState{});
    CmProfile profile;
    std::exception_ptr failure;
    try {
        auto task = m_repository.getOtherProfile(userId);
        profile = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // The page shows why, never an endless placeholder.
        trackError(failure);
        emit(CmProfileState{
            .kind = CmProfileStateKind::failure, .failedUserId = userId, .error = failure});
        co_return;
    }
    auto icons = withSectorIcons(std::move(profile));
    profile = co_await std::move(icons);
    if (!self)
        co_return;
    emit(CmProfileState{.kind = CmProfileStateKind::success, .profile = profile});
    // The owner always sees the own statistics.
    if (profile.isAnalysisPublic || (isOwn && isSignedInUser(profile.id))) {
        auto statistics = loadStatistics(profile, emit);
        co_await std::move(statistics);
    }
}

QCoro::Task<> CmProfileBloc::loadStatistics(CmProfile profile, Emitter emit)
{
    emit(CmProfileState{.kind = CmProfileStateKind::successLoadingStatistics, .profile = profile});
    // The three requests run together.
    auto statisticsTask = m_portfolio->getStatisticsData(profile.id);
    auto weekTask = m_portfolio->getBalancePeriod(profile.id, CmBalancePeriodType::oneWeek);
    auto holdingsTask = m_portfolio->getHoldingStocks(profile.id);
    const QPointer<CmProfileBloc> self(this);
    const community_portfolio::CmStatisticsData statistics = co_await std::move(statisticsTask);
    community_portfolio::CmBalancePeriod week = co_await std::move(weekTask);
    QList<community_portfolio::CmHoldingStock> holdings = co_await std::move(holdingsTask);
    // Another profile took the holder meanwhile: these statistics are not its.
    if (!self || !showsUser(profile.id))
        co_return;
    // Starts with one week only; onLoadMorePeriod() adds others on demand. The showsUser() test
    // above also guarantees that state().profile holds a value below.
    auto periods = std::make_shared<CmBalancePeriods>();
    periods->emplace(CmBalancePeriodType::oneWeek, std::move(week));
    // A follow or a block made while they loaded changed the held profile: it stays.
    CmProfile shown = *state().profile;
    emit(CmProfileState{.kind = CmProfileStateKind::successWithStatistics,
                        .profile = std::move(shown),
                        .statistics = statistics,
                        .balancePeriods = std::move(periods),
                        .holdingStocks = std::move(holdings)});
}

QCoro::Task<> CmProfileBloc::onUpdate(CmUpdateMyProfileEvent event, Emitter emit)
{
    const QPointer<CmProfileBloc> self(this);
    auto icons = withSectorIcons(std::move(event.profile));
    CmProfile profile = co_await std::move(icons);
    if (!self)
        co_return;
    // Only complete statistics are carried over. An update made while they load falls back to
    // plain success, and loadStatistics() later emits them with the profile held then, if the id
    // is the same.
    if (state().hasStatistics())
        emit(state().copyWith(std::move(profile)));
    else
        emit(CmProfileState{.kind = CmProfileStateKind::success, .profile = std::move(profile)});
}

QCoro::Task<> CmProfileBloc::onLoadMorePeriod(CmLoadMorePeriodEvent event, Emitter emit)
{
    // hasStatistics() also vouches for the map and the profile, since loadStatistics() sets both
    // with that kind. A period already stored needs no request.
    if (!state().hasStatistics() || state().balancePeriods->contains(event.period))
        co_return;
    const QPointer<CmProfileBloc> self(this);
    // Holds on to the map of this profile. If another profile replaces it during the await, the
    // history goes into the old map and not into the new user's.
    const std::shared_ptr<CmBalancePeriods> periods = state().balancePeriods;
    const QString userId = state().profile->id;
    emit(state().copyWith());
    auto task = m_portfolio->getBalancePeriod(userId, event.period);
    community_portfolio::CmBalancePeriod history = co_await std::move(task);
    if (!self)
        co_return;
    (*periods)[event.period] = std::move(history);
    emit(state().copyWith());
}

QCoro::Task<> CmProfileBloc::setBlocked(bool blocked, Emitter emit)
{
    if (!state().isSuccess() || !state().profile)
        co_return;
    const QPointer<CmProfileBloc> self(this);
    // Taken while the bloc exists, because the loading display must still be closed when the bloc,
    // and with it m_navigation, is gone.
    NavigationServiceType &navigation = m_navigation;
    // A copy, so the user named in the dialog is the one blocked even if another profile is loaded
    // while it is open.
    const CmProfile shown = *state().profile;
    QString title = i18n(blocked ? QStringLiteral("cm_profile_block_title")
                                 : QStringLiteral("cm_profile_unblock_title"),
                         {{QStringLiteral("name"), shown.fullName}});
    QString description = i18n(blocked ? QStringLiteral("cm_block_description")
                                       : QStringLiteral("cm_profile_unblock_description"));
    QString confirm =
        i18n(blocked ? QStringLiteral("cm_block") : QStringLiteral("cm_profile_unblock"));
    auto ask = navigation.showConfirmDialog(std::move(title), std::move(description),
                                            std::move(confirm), i18n(QStringLiteral("cm_cancel")));
    const bool confirmed = co_await std::move(ask);
    if (!confirmed || !self)
        co_return;
    navigation.showLoading();
    std::exception_ptr failure;
    try {
        auto task = blocked ? m_repository.blockUser(shown.id) : m_repository.unblockUser(shown.id);
        co_await std::move(task);
        // Posted once the request has succeeded, even when the bloc is gone; only the state change
        // below needs the bloc.
        NotificationCenter::post(blocked ? kCmDidBlockUser : kCmDidUnblockUser,
                                 QVariantMap{{kCmDidBlockUserOptionUid, shown.id}});
        if (self) {
            CmProfile changed = shown.copyWith(std::nullopt, blocked);
            if (state().hasStatistics())
                emit(state().copyWith(std::move(changed)));
            else
                emit(CmProfileState{.kind = CmProfileStateKind::success,
                                    .profile = std::move(changed)});
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on success and failure alike, so the loading display is closed before an error
    // dialog appears.
    navigation.hideLoading();
    if (failure)
        navigation.showExceptionDialog(failure);
}

// Works on its own copy of the profile and returns it even when lookups fail; a failed sector just
// keeps its missing address.
QCoro::Task<CmProfile> CmProfileBloc::withSectorIcons(CmProfile profile)
{
    const QPointer<CmProfileBloc> self(this);
    // All lookups start before the first is awaited.
    std::vector<std::pair<qsizetype, QCoro::Task<QString>>> lookups;
    // Lookups carry their index because resolved sectors are skipped: with three sectors and the
    // second resolved, they carry 0 and 2.
    for (qsizetype i = 0; i < profile.favouriteIndustries.size(); ++i) {
        const CmFavoriteSector &sector = profile.favouriteIndustries.at(i);
        if (sector.resolvedIconUrl.value_or(QString()).isEmpty())
            lookups.emplace_back(i, m_resolveIcon(sector.iconUrl));
    }
    for (auto &[index, lookup] : lookups) {
        // Caught per lookup, so one failure does not stop the remaining icons.
        try {
            QString url = co_await std::move(lookup);
            profile.favouriteIndustries[index].resolvedIconUrl = std::move(url);
        } catch (...) {
            if (self)
                trackError(std::current_exception());
        }
    }
    co_return profile;
}

} // namespace tovra::community
