#pragma once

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
void wireSavings(RouteTable &table, AppChangeNotifier &appState);

} // namespace tovra::wiring
