/*
 * Gives each contest event its fixed name and parameter keys and hands it to the shared
 * TrackingService. The public methods build the event and pass it to send(), which reports to
 * Firebase; two button taps go through sendAlsoSocial() instead, which reports to Facebook as
 * well. Nothing is stored here, so the calls may come in any order.
 */
#include "features/mox/domain/mox_tracking.h"

#include "core/tracking_service.h"

namespace tovra::mox {

namespace {

// Events without parameters go out with an empty map.
void send(const QString &name, const QVariantMap &parameters = {})
{
    TrackingService::shared().trackFirebaseEvent(name, parameters);
}

// Both services get the same event name, so renaming the event here changes it in both.
void sendAlsoSocial(const QString &name)
{
    send(name);
    TrackingService::shared().trackFacebookEvent(name);
}

// Keeps the "from" key in one place for events whose only parameter is where the tap came from.
QVariantMap from(const QString &source)
{
    return {{QStringLiteral("from"), source}};
}

} // namespace

// The map goes out as the caller built it, so its keys are the caller's to choose.
void MoxTracking::actionTapTradeButtonInCmProfileTab(const QVariantMap &parameters)
{
    send(QStringLiteral("mox_tap_trade_button_in_cm_profile_tab"), parameters);
}

void MoxTracking::actionTapViewRule(const QString &source)
{
    send(QStringLiteral("mox_action_tap_view_rule"), from(source));
}

void MoxTracking::actionTapViewCmProfile(const QString &uid, bool hasCmProfile,
                                         const QString &source)
{
    // The origin is written out here instead of through from(), because that helper returns a map
    // with a single entry.
    send(QStringLiteral("mox_action_tap_view_cm_profile"),
         {{QStringLiteral("uid"), uid},
          {QStringLiteral("has_cm_profile"), hasCmProfile},
          {QStringLiteral("from"), source}});
}

void MoxTracking::actionTapViewLeaderboard(const QString &source)
{
    send(QStringLiteral("mox_action_tap_view_leaderboard"), from(source));
}

void MoxTracking::actionRegister(qint64 amount, bool hasCmProfile)
{
    // The amount stays an integer and the flag a boolean inside the variants; neither is turned
    // into text.
    send(QStringLiteral("mox_action_register"),
         {{QStringLiteral("amount"), amount}, {QStringLiteral("has_cm_profile"), hasCmProfile}});
}

void MoxTracking::actionTapMoxHomeButton()
{
    sendAlsoSocial(QStringLiteral("mox_action_tap_home_button"));
}

void MoxTracking::actionCopyTradeInCmProfileTab(const QVariantMap &parameters)
{
    send(QStringLiteral("mox_copy_trade_in_cm_profile_tab"), parameters);
}

void MoxTracking::impressionMoxHomeButton()
{
    send(QStringLiteral("mox_impression_home_button"));
}

void MoxTracking::actionTransfer(qint64 amount, const QString &source)
{
    send(QStringLiteral("mox_action_transfer"),
         {{QStringLiteral("amount"), amount}, {QStringLiteral("from"), source}});
}

void MoxTracking::actionTapRegisterButton()
{
    sendAlsoSocial(QStringLiteral("mox_action_tap_register_button"));
}

void MoxTracking::actionTapViewTnC(const QString &source)
{
    send(QStringLiteral("mox_action_tap_view_tnc"), from(source));
}

void MoxTracking::actionTapViewCmPolicy()
{
    send(QStringLiteral("mox_action_tap_view_cm_policy"));
}

void MoxTracking::actionSubmitOrder(const QString &orderId)
{
    send(QStringLiteral("mox_action_submit_order"), {{QStringLiteral("order_id"), orderId}});
}

} // namespace tovra::mox
