#pragma once

#include "features/ekyc/email_otp/ui/email_verify_otp_change_notifier.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tovra {
class AppChangeNotifier;
class MyApp;
class NavigationService;
namespace firestore {
class DocumentClient;
}
namespace live_stock {
class LiveStockBloc;
}
namespace market {
struct Portfolio;
struct Wallet;
} // namespace market
} // namespace tovra

namespace tovra::wiring {

// What the feature wirings share: the application's navigation, root and signed-in user.

[[nodiscard]] NavigationService &navigation();
/// The root object once shown; none before.
[[nodiscard]] MyApp *app();
/// The application's live prices; the root must be shown.
[[nodiscard]] live_stock::LiveStockBloc &livePrices();
[[nodiscard]] firestore::DocumentClient &documents();
/// The signed-in user's id, none when signed out.
[[nodiscard]] std::optional<QString> signedInUserId();
/// The verification gate on the signed-in user.
[[nodiscard]] std::function<bool()> verified(AppChangeNotifier &appState);
/// The user's own wallet as the portfolio's holder keeps it; none before its first load.
[[nodiscard]] std::optional<market::Wallet> currentWallet();
/// Starts the holder's first load; a loaded holder follows the portfolio by itself.
void loadWallet();
/// The user's holdings in the backend's order; none when they cannot be read.
[[nodiscard]] QCoro::Task<std::optional<market::Portfolio>> ownPortfolio();

} // namespace tovra::wiring
