/*
 * Wires the feature together in a container of its own: the client gets its address and token
 * source, the navigator the app-wide navigation service.
 */
#include "features/support_chat/support_chat_injector.h"

#include "core/registry/container.h"
#include "features/support_chat/data/support_chat_client.h"
#include "features/support_chat/navigation/support_chat_navigator.h"
#include "shared/auth/auth_service.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::support_chat {

Container &supportChatInjector()
{
    // Built on the first call and shared by all later ones.
    static Container container;
    return container;
}

QCoro::Task<> SupportChatInjector::initDI()
{
    Container &c = container();
    c.registerLazySingleton<SupportChatClient>([]() -> std::unique_ptr<SupportChatClient> {
        // The token is asked for through a function, not stored, so each request uses what the
        // auth service gives at that moment.
        return std::make_unique<SupportChatClientImpl>(
            Config::supportChatUrl(), [] { return AuthService::shared().getAccessToken(); });
    });
    c.registerLazySingleton<SupportChatNavigator>([]() -> std::unique_ptr<SupportChatNavigator> {
        return std::make_unique<SupportChatNavigatorImpl>(locator().get<NavigationServiceType>());
    });
    co_await c.allReady();
}

QCoro::Task<> SupportChatInjector::resetDI()
{
    // The navigator stays, as it holds nothing of the user. A newly built client has an empty
    // channel key until `initialize` runs again.
    container().resetLazySingleton<SupportChatClient>();
    co_return;
}

} // namespace tovra::support_chat
