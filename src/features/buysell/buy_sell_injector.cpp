/*
 * Builds the object graph of the order feature inside its own container and keeps the
 * application's hooks next to it. Registration stores only builder functions, which pull their
 * dependencies from the same container when something is looked up. The hooks are read inside
 * those builders, so configureBuySell must run before the first lookup that needs them. Order
 * submission and balances go over the older HTTP client, the order book over ApiManagerV2, and
 * notifications over the document client. A reset drops just the two notification singletons; the
 * rest stays for the next user.
 */
#include "features/buysell/buy_sell_injector.h"

#include "core/registry/container.h"
#include "features/buysell/data/buy_sell_api_service.h"
#include "features/buysell/data/buy_sell_repository_impl.h"
#include "features/buysell/data/buy_sell_transaction_api_service_impl.h"
#include "features/buysell/data/firebase_notification_repository.h"
#include "features/buysell/data/firebase_notification_service.h"
#include "features/buysell/domain/buy_sell_get_user_orders_use_case.h"
#include "features/buysell/domain/get_balances_use_case.h"
#include "features/buysell/domain/notification_use_case.h"
#include "features/buysell/domain/submit_order_use_case.h"
#include "features/market/domain/model/wallet.h"
#include "platform/api/api_manager_v2.h"
#include "platform/legacy/legacy_http_client.h"
#include "shared/auth/auth_service.h"
#include "shared/config/config.h"

#include <stdexcept>

namespace tovra::buysell {

namespace {

// Created empty on first use and shared by the builders below, so until configureBuySell runs each
// hook is an empty function.
BuySellAppHooks &buySellHooks()
{
    static BuySellAppHooks hooks;
    return hooks;
}

// Takes the first header whose name matches exactly, case included; an unknown name gives a null
// string.
QString defaultHeaderValue(const QString &name)
{
    for (const auto &[key, value] : ApiManagerV2::shared().defaultHeader()) {
        if (key == name)
            return value;
    }
    return {};
}

// The older client of order submission and balances: bare ID token, the backend's headers.
std::unique_ptr<LegacyHttpClient> makeOrderHttpClient()
{
    // The token and both headers are passed as functions, not values, so building the client reads
    // none of them and a later sign-in needs no new client.
    return std::make_unique<LegacyHttpClient>(
        Config::baseUrl(), [] { return AuthService::shared().getAccessToken(); },
        HeaderInterceptor([] { return defaultHeaderValue(QStringLiteral("device-id")); },
                          [] { return defaultHeaderValue(QStringLiteral("app-version")); }));
}

// Fails early with a logic_error when a hook is unset, instead of with a bad call later. The user
// id is read once here and fixed in the service, which is why resetDI has to drop it.
std::unique_ptr<FirebaseNotificationService> makeNotificationService()
{
    const auto &hooks = buySellHooks();
    if (!hooks.documents || !hooks.userId)
        throw std::logic_error("The order feature's document client is not configured");
    return std::make_unique<FirebaseNotificationServiceImpl>(hooks.documents(),
                                                             hooks.userId().value_or(QString()));
}

} // namespace

Container &buySellInjector()
{
    static Container container;
    return container;
}

void configureBuySell(BuySellAppHooks hooks)
{
    // Replaces all hooks at once; a notification service that is already built keeps the client
    // and user id it was given.
    buySellHooks() = std::move(hooks);
}

const BuySellAppHooks &buySellAppHooks()
{
    return buySellHooks();
}

QCoro::Task<> BuySellInjector::initDI()
{
    auto &c = container();
    c.registerLazySingleton<FirebaseNotificationService>(
        &makeNotificationService, [](FirebaseNotificationService &service) { service.dispose(); });
    c.registerLazySingleton<LegacyHttpClient>(&makeOrderHttpClient);
    // The captured reference leads to the static container, not to this coroutine's frame, so the
    // builder can run long after initDI has finished.
    c.registerLazySingleton<BuySellApiService>([&c]() -> std::unique_ptr<BuySellApiService> {
        return std::make_unique<BuySellLegacyApiService>(c.get<LegacyHttpClient>());
    });
    c.registerLazySingleton<BuySellTransactionApiService>(
        []() -> std::unique_ptr<BuySellTransactionApiService> {
            return std::make_unique<BuySellTransactionApiServiceImpl>(ApiManagerV2::shared(),
                                                                      Config::baseUrl());
        });
    c.registerLazySingleton<BuySellRepository>([&c]() -> std::unique_ptr<BuySellRepository> {
        return std::make_unique<BuySellRepositoryImpl>(c.get<BuySellApiService>(),
                                                       c.get<BuySellTransactionApiService>());
    });
    c.registerLazySingleton<FirebaseNotificationRepository>(
        [&c]() -> std::unique_ptr<FirebaseNotificationRepository> {
            return std::make_unique<FirebaseNotificationRepositoryImpl>(
                c.get<FirebaseNotificationService>());
        },
        [](FirebaseNotificationRepository &repository) { repository.dispose(); });
    c.registerFactory<GetBalancesUseCase>(
        [&c] { return std::make_unique<GetBalancesUseCase>(c.get<LegacyHttpClient>()); });
    // The wallet hook is picked up when a use case is built, so hooks configured after initDI but
    // before the lookup still count.
    c.registerFactory<SubmitOrderUseCase>([&c] {
        return std::make_unique<SubmitOrderUseCase>(c.get<BuySellRepository>(),
                                                    buySellHooks().currentWallet);
    });
    c.registerFactory<NotificationUseCase>([&c] {
        return std::make_unique<NotificationUseCase>(c.get<FirebaseNotificationRepository>());
    });
    c.registerFactory<BuySellGetUserOrdersUseCase>(
        [&c] { return std::make_unique<BuySellGetUserOrdersUseCase>(c.get<BuySellRepository>()); });
    c.registerFactory<GetFinancialNotifysUseCase>([&c] {
        return std::make_unique<GetFinancialNotifysUseCase>(
            c.get<FirebaseNotificationRepository>());
    });
    co_await c.allReady();
}

QCoro::Task<> BuySellInjector::resetDI()
{
    // Both go together: a repository left behind would keep a reference to the service that was
    // dropped.
    container().resetLazySingleton<FirebaseNotificationService>();
    container().resetLazySingleton<FirebaseNotificationRepository>();
    co_return;
}

} // namespace tovra::buysell
