/*
 * Opens the chat by starting the client's initialisation and pushing the chat route, without
 * waiting for the first before the second.
 */
#include "features/support_chat/navigation/support_chat_navigator.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/support_chat/data/support_chat_client.h"
#include "features/support_chat/support_chat_injector.h"
#include "features/support_chat/support_chat_routes.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::support_chat {

namespace {

// Catches everything because nobody awaits the outcome; the error goes to tracking instead of
// leaving the coroutine.
QCoro::Task<> initializeRecorded(SupportChatClient &client, QString channelKey)
{
    try {
        auto initializing = client.initialize(std::move(channelKey));
        co_await std::move(initializing);
    } catch (...) {
        TrackingService::shared().recordError(std::current_exception());
    }
}

} // namespace

void SupportChatNavigatorImpl::toChatWithTovra()
{
    // Comes first on purpose: the coroutine starts at once and stores the channel key before it
    // first suspends, so the window's first poll already finds it.
    launch(nullptr, initializeRecorded(supportChatInjector().get<SupportChatClient>(),
                                       Config::supportChatChannelKey()));
    launch(nullptr, m_navigation.push(support_chat::kSupportChatRoute));
}

} // namespace tovra::support_chat
