#pragma once

#include <functional>

class QString;

class QWidget;

namespace tovra {
class AppChangeNotifier;
class RouteTable;
} // namespace tovra

namespace tovra::wiring {

// One per feature: what it takes from the application and its neighbours, and its pages.

void wireAuthentication(RouteTable &table, AppChangeNotifier &appState);
void wireEkyc(RouteTable &table, AppChangeNotifier &appState);
void wireTotp(RouteTable &table, AppChangeNotifier &appState);
void wireMarket(RouteTable &table, AppChangeNotifier &appState);
void wireOrders(RouteTable &table, AppChangeNotifier &appState);
void wireWatchLists(RouteTable &table, AppChangeNotifier &appState);
void wireStockScreen(RouteTable &table, AppChangeNotifier &appState);
void wireNotifications(RouteTable &table, AppChangeNotifier &appState);
void wireSearch(RouteTable &table, AppChangeNotifier &appState);
void wirePortfolio(RouteTable &table, AppChangeNotifier &appState);
void wireHome(RouteTable &table, AppChangeNotifier &appState);
void wirePromotion(RouteTable &table, AppChangeNotifier &appState);
/// The VIP plan page and the VIP dashboard.
void wirePremium(RouteTable &table, AppChangeNotifier &appState);
void wireMagazine(RouteTable &table, AppChangeNotifier &appState);
void wireChallenges(RouteTable &table, AppChangeNotifier &appState);

/// The home's challenge button: the challenge inside its public window, the notice outside it.
void openDailyChallenge();
/// The risk quiz's invitation for the watch-list block; its button opens the quiz.
[[nodiscard]] QWidget *quizInvitation();
void wireCommunity(RouteTable &table, AppChangeNotifier &appState);
/// The main tab bar's community tab.
[[nodiscard]] QWidget *communityTabPage(QWidget *parent);
/// Community profiles: the profile page, the join sheet and the charts they place.
void wireCommunityProfiles();
/// The post editor: its pickers' data, the picture storage.
void wireCommunityPosts();
/// Opens the post editor for the community feed.
void openCreatePost();
void openCommunityProfile(const QString &userId, int tab);
void showCommunityJoinSheet(std::function<void()> onDone);
void wireReferral(RouteTable &table, AppChangeNotifier &appState);
void wireMoney(RouteTable &table, AppChangeNotifier &appState);
void wireSavings(RouteTable &table, AppChangeNotifier &appState);
/// The account tab, its settings, help and history.
void wireAccount(RouteTable &table, AppChangeNotifier &appState);
/// The support hotline: the system's call handler, else the number with a copy action.
void callSupportHotline();

} // namespace tovra::wiring
