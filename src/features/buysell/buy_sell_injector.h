#pragma once

#include "core/bases/core_injector.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tovra {
class Container;
namespace firestore {
class DocumentClient;
}
namespace market {
struct Wallet;
}
} // namespace tovra

namespace tovra::buysell {

struct Order;

/// The own container of this feature.
[[nodiscard]] Container &buySellInjector();

/// What the order feature takes from the application and its neighbours; set before the first
/// lookup.
struct BuySellAppHooks
{
    std::function<firestore::DocumentClient &()> documents;
    /// The signed-in user's id, none when signed out.
    std::function<std::optional<QString>()> userId;
    /// The portfolio's current own wallet, none before its first load.
    std::function<std::optional<market::Wallet>()> currentWallet;
    /// The order detail's button that shares a filled order to the community; null when the
    /// user may not post.
    std::function<QWidget *(const Order &order, QWidget *parent)> shareOrderButton;
};

void configureBuySell(BuySellAppHooks hooks);
[[nodiscard]] const BuySellAppHooks &buySellAppHooks();

class BuySellInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return buySellInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
    /// Drops the notification service and repository, which belong to the signed-in user.
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

} // namespace tovra::buysell
