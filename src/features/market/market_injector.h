#pragma once

#include "core/bases/core_injector.h"

#include <functional>
#include <memory>

namespace tovra {
class Container;
namespace firestore {
class DocumentClient;
}
} // namespace tovra

namespace tovra::market {

/// The own container of this feature.
[[nodiscard]] Container &marketInjector();

class MarketNewsSource;

/// What the market takes from the application: the document database of the signed-in user,
/// the home shell's switch to the market tab (may be empty) and the news.
struct MarketAppHooks
{
    std::function<firestore::DocumentClient &()> documents;
    std::function<void()> selectMarketTab;
    std::shared_ptr<MarketNewsSource> news;
};
void configureMarket(MarketAppHooks hooks);
/// The news the application gave; none in a test that shows no news.
[[nodiscard]] std::shared_ptr<MarketNewsSource> marketNews();

/// Registers everything lazily; `resetDI` (at logout) drops only the live-price data source, so
/// the next sign-in opens its own subscriptions. Navigators and the backend client live on.
class MarketInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return marketInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

} // namespace tovra::market
