/*
 * Registers the factory that builds the chat window with its notifier, joining the feature's
 * client to the app's navigation service.
 */
#include "features/support_chat/support_chat_pages.h"

#include "core/registry/container.h"
#include "features/support_chat/data/support_chat_client.h"
#include "features/support_chat/support_chat_injector.h"
#include "features/support_chat/support_chat_routes.h"
#include "features/support_chat/ui/support_chat_notifier.h"
#include "features/support_chat/ui/support_chat_window.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::support_chat {

void registerSupportChatPages(RouteTable &table)
{
    table.registerPage(kSupportChatRoute, []() -> QWidget * {
        // The lambdas below capture the service behind this reference, not a local object, so they
        // remain usable after the factory returns, as long as the service lives.
        NavigationServiceType &navigation = locator().get<NavigationServiceType>();
        // The window takes ownership of the notifier, while the client stays with the container
        // and outlasts a closed window.
        return new SupportChatWindow(
            std::make_unique<SupportChatNotifier>(
                supportChatInjector().get<SupportChatClient>(),
                [&navigation](std::exception_ptr error) { navigation.showExceptionDialog(error); }),
            [&navigation] { navigation.pop(); });
    });
}

} // namespace tovra::support_chat
