/*
 * Sends the savings analytics events to the shared tracking service; the named methods fix the
 * event strings and pass them through one helper, which attaches no parameters.
 */
#pragma once

#include "core/tracking_service.h"

namespace tovra::saving_product {

/// The savings analytics events.
struct SvProductTracking
{
    static void track(const char *name)
    {
        // The name is read as Latin-1, so an event string must stay within it.
        TrackingService::shared().trackFirebaseEvent(QString::fromLatin1(name), QVariantMap());
    }
    static void trackingKeySvpCreateAction() { track("svp_create_action"); }
    static void trackingKeySvpCreateSuccess() { track("svp_create_success"); }
    static void trackingKeySvpCreateFailure() { track("svp_create_failure"); }
    static void trackingKeySvActivateAction() { track("svp_activate_action"); }
    static void trackingKeySvDeactivateAction() { track("svp_deactivate_action"); }
    static void trackingKeySvUnsubscribeAction() { track("svp_unsubscribe_action"); }
};

} // namespace tovra::saving_product
