#pragma once

#include <functional>
#include <memory>
#include <optional>

class QString;

namespace tovra {

class AppChangeNotifier;
class ThemeBloc;
namespace live_stock {
class LiveStockBloc;
}
namespace daily_challenge {
class DailyChallengePublicCubit;
}
namespace community {
class CmFeedProviders;
class CmProfileProviders;
class CmRoomProviders;
} // namespace community

/// The application-wide state holders that screens receive at construction. The theme holder is
/// created at its first read; the application state is the registry's instance; the live price
/// map at its first read too, and it outlives every logout. The holders of community, contest,
/// savings, watch lists, daily challenge and magazine join here with their features.
class AppScope
{
public:
    using PreferenceReader = std::function<std::optional<bool>(const QString &key)>;

    AppScope(AppChangeNotifier &appState, PreferenceReader themePreferences);
    ~AppScope();
    AppScope(const AppScope &) = delete;
    AppScope &operator=(const AppScope &) = delete;

    [[nodiscard]] ThemeBloc &themeBloc();
    [[nodiscard]] bool hasThemeBloc() const { return m_themeBloc != nullptr; }
    [[nodiscard]] AppChangeNotifier &appState() const { return m_appState; }
    [[nodiscard]] live_stock::LiveStockBloc &liveStockBloc();
    /// Made at the root's first build, which reads the window at once; none before, and none
    /// while the challenge's registry is not filled. Logout keeps it.
    [[nodiscard]] daily_challenge::DailyChallengePublicCubit *dailyChallengePublicCubit() const
    {
        return m_dailyChallengePublic.get();
    }
    void startDailyChallengePublic();
    /// The community's application-wide state holders, installed for its screens.
    [[nodiscard]] community::CmFeedProviders &cmFeedProviders() const { return *m_cmFeed; }
    [[nodiscard]] community::CmRoomProviders &cmRoomProviders() const { return *m_cmRooms; }
    [[nodiscard]] community::CmProfileProviders &cmProfileProviders() const
    {
        return *m_cmProfiles;
    }

private:
    AppChangeNotifier &m_appState;
    PreferenceReader m_themePreferences;
    std::unique_ptr<ThemeBloc> m_themeBloc;
    std::unique_ptr<live_stock::LiveStockBloc> m_liveStockBloc;
    std::unique_ptr<daily_challenge::DailyChallengePublicCubit> m_dailyChallengePublic;
    const std::unique_ptr<community::CmFeedProviders> m_cmFeed;
    const std::unique_ptr<community::CmRoomProviders> m_cmRooms;
    const std::unique_ptr<community::CmProfileProviders> m_cmProfiles;
};

} // namespace tovra
