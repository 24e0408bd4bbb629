#pragma once

namespace tovra {

class AppChangeNotifier;
class RouteTable;

/// Hands the features what they take from the application (its state, the platform clients)
/// and installs the page factories of their routes.
void wireFeatures(RouteTable &table, AppChangeNotifier &appState);

/// What the features keep for the signed-in user only; dropped at every sign-out.
void clearUserSessionState();

} // namespace tovra
