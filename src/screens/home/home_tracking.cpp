/*
 * Turns user actions on the home screen into named events and passes them straight to the shared
 * tracking service, keeping no state.
 */
#include "screens/home/home_tracking.h"

#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::screens {

void HomeTracking::trackHomeScreen()
{
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("home_view"));
}

// Each step but `done` has its own event; `trade`, for instance, sends the buy-stock click.
// Without a default case, a compiler can warn when a new step is not handled.
void HomeTracking::trackStartCardClick(FirstTimeUserStep step)
{
    switch (step) {
    case FirstTimeUserStep::ekyc:
        TrackingService::shared().trackFirebaseEvent(QStringLiteral("home_startcard_kyc_click"));
        break;
    case FirstTimeUserStep::deposit:
        TrackingService::shared().trackFirebaseEvent(
            QStringLiteral("home_startcard_deposit_click"));
        break;
    case FirstTimeUserStep::trade:
        TrackingService::shared().trackFirebaseEvent(
            QStringLiteral("home_startcard_buy_stock_click"));
        break;
    case FirstTimeUserStep::done:
        break;
    }
}

void HomeTracking::trackStartCardChevronClick(const QString &stepTitle)
{
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("home_startcard_chevron_click"),
                                                 QVariantMap{{QStringLiteral("step"), stepTitle}});
}

// `name` becomes the event's own name, not a parameter, so callers pass the complete event name.
void HomeTracking::trackCampaign(const QString &name)
{
    TrackingService::shared().trackFirebaseEvent(name);
}

} // namespace tovra::screens
