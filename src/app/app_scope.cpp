/*
 * Owns state holders that live as long as the application and hands them out by reference. The
 * community holders are made at construction, the theme and live price holders at their first
 * read, and the daily challenge holder when it is started. The application state is only borrowed
 * and must outlive this object.
 */
#include "app/app_scope.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/profiles/ui/cm_profile_providers.h"
#include "features/community/rooms/ui/cm_room_providers.h"
#include "features/daily_challenge/daily_challenge_injector.h"
#include "features/daily_challenge/domain/repository/challenge_repository.h"
#include "features/daily_challenge/navigation/daily_challenge_navigator.h"
#include "features/daily_challenge/ui/bloc/daily_challenge_public_cubit.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "widgets/theme/theme_bloc.h"

namespace tovra {

AppScope::AppScope(AppChangeNotifier &appState, PreferenceReader themePreferences)
    : m_appState(appState)
    , m_themePreferences(std::move(themePreferences))
    , m_cmFeed(std::make_unique<community::CmFeedProviders>())
    , m_cmRooms(std::make_unique<community::CmRoomProviders>())
    , m_cmProfiles(std::make_unique<community::CmProfileProviders>())
{
    // The setters receive plain pointers; ownership stays with this scope.
    community::setCmFeedProviders(m_cmFeed.get());
    community::setCmRoomProviders(m_cmRooms.get());
}

AppScope::~AppScope()
{
    // Runs before the members are destroyed, so each holder is shut down while the others still
    // exist. The tests are needed because these three may never have been made.
    if (m_dailyChallengePublic)
        m_dailyChallengePublic->close();
    if (m_liveStockBloc)
        m_liveStockBloc->close();
    if (m_themeBloc)
        m_themeBloc->dispose();
}

ThemeBloc &AppScope::themeBloc()
{
    if (!m_themeBloc)
        m_themeBloc = std::make_unique<ThemeBloc>(m_themePreferences);
    return *m_themeBloc;
}

live_stock::LiveStockBloc &AppScope::liveStockBloc()
{
    if (!m_liveStockBloc)
        m_liveStockBloc = std::make_unique<live_stock::LiveStockBloc>();
    return *m_liveStockBloc;
}

void AppScope::startDailyChallengePublic()
{
    Container &challenge = daily_challenge::dailyChallengeInjector();
    // A second call changes nothing, and a call before the repository is registered leaves the
    // holder empty, so a later call can still make it.
    if (m_dailyChallengePublic || !challenge.isRegistered<daily_challenge::ChallengeRepository>())
        return;
    m_dailyChallengePublic = std::make_unique<daily_challenge::DailyChallengePublicCubit>(
        challenge.create<daily_challenge::ChallengeRepository>(),
        challenge.create<daily_challenge::DailyChallengeNavigator>());
    launch(m_dailyChallengePublic.get(), m_dailyChallengePublic->init());
}

} // namespace tovra
