#pragma once

#include "features/trading/domain/trading_types.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

class QString;

class QWidget;

namespace tovra {
class AppChangeNotifier;
class RouteTable;
} // namespace tovra
namespace tovra::community {
struct CmProfile;
struct CmRoomBasics;
} // namespace tovra::community
namespace tovra::buysell {
struct Order;
}
namespace tovra::portfolio {
struct PortfolioPendingOrder;
}

namespace tovra::wiring {

// One per feature: what it takes from the application and its neighbours, and its pages.

void wireAuthentication(RouteTable &table, AppChangeNotifier &appState);
void wireEkyc(RouteTable &table, AppChangeNotifier &appState);
void wireTotp(RouteTable &table, AppChangeNotifier &appState);
void wireMarket(RouteTable &table, AppChangeNotifier &appState);
void wireOrders(RouteTable &table, AppChangeNotifier &appState);
/// A pending order as the portfolio's order block shows it.
[[nodiscard]] portfolio::PortfolioPendingOrder portfolioPendingOrder(const buysell::Order &order);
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
/// The post editor from a room: into the member's own room, or to the feed with `room` attached.
void openRoomPostEditor(std::optional<community::CmRoomBasics> room);
void openCommunityProfile(const QString &userId, int tab);
void showCommunityJoinSheet(std::function<void()> onDone);
void wireReferral(RouteTable &table, AppChangeNotifier &appState);
void wireMoney(RouteTable &table, AppChangeNotifier &appState);
void wireSavings(RouteTable &table, AppChangeNotifier &appState);
/// The account tab, its settings, help and history.
void wireAccount(RouteTable &table, AppChangeNotifier &appState);
/// The support hotline: the system's call handler, else the number with a copy action.
void callSupportHotline();
/// The support page ("Liên hệ CSKH"), an address of the settings.
void openSupportPage();
/// The support chat's window, its client started with the channel key.
void openSupportChat();

/// The trading contest: its pages and what it places in the home, the feed, profiles and
/// order entry.
void wireContest(RouteTable &table, AppChangeNotifier &appState);
[[nodiscard]] QWidget *contestHomeButton(QWidget *parent);
[[nodiscard]] QWidget *contestHomeBackground(QWidget *parent);
/// The contest's holders, with the main tab bar.
void startContest();
void endContest();
[[nodiscard]] QWidget *contestLeaderboardTab(QWidget *parent);
/// None before the contest starts or where the user's experiment group hides it.
[[nodiscard]] QWidget *contestProfileTab(const community::CmProfile &profile, QWidget *parent);
/// Order entry's reads of the contest account.
[[nodiscard]] QCoro::Task<std::optional<trading::TradingBalance>> contestTradingBalance();
[[nodiscard]] QCoro::Task<QList<trading::TradingHolding>> contestTradingHoldings();
[[nodiscard]] qint64 contestBuyingPower();
[[nodiscard]] bool contestRegistered();
[[nodiscard]] bool contestRunning();
void openContestTransferFromTrading();
void contestOrderSubmitted(QString orderId);
/// The order result's way to the contest: the contestant screen, or the overview.
void toContestPortfolio();

} // namespace tovra::wiring
