#pragma once

namespace tovra::mox {

class MoxLeaderboardBloc;
class MoxOrderHistoryCubit;
class MoxPortfolioNotifier;

/// The contest's three holders of the application, each built from the contest registry on
/// first use and kept for the life of the process; every screen takes them from here.
class MoxProviders
{
public:
    MoxProviders() = delete;

    [[nodiscard]] static MoxPortfolioNotifier &moxPortfolioNotifier();
    [[nodiscard]] static MoxLeaderboardBloc &moxLeaderboardBloc();
    [[nodiscard]] static MoxOrderHistoryCubit &moxOrderHistoryCubit();

    /// After the main tab bar's first frame: fetches the configuration (not awaited) and, for a
    /// registered user, starts the contest wallet.
    static void init();
    /// When the main tab bar goes away: resets the wallet (registered users only), the
    /// leaderboard and the order history.
    static void dispose();
};

} // namespace tovra::mox
