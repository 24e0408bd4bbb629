/*
 * Provides one instance, created on the first call to share, whose event completes without
 * suspending.
 */
#include "platform/services/firebase_in_app_message_service.h"

namespace tovra {

FirebaseInAppMessageService &FirebaseInAppMessageService::share()
{
    static FirebaseInAppMessageService service;
    return service;
}

QCoro::Task<> FirebaseInAppMessageService::triggerCommunityEvent()
{
    co_return;
}

} // namespace tovra
