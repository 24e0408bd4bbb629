#pragma once

#include <QString>
#include <QVariantMap>

namespace tovra::mox {

/// The contest's analytics events, one operation each. The home button's tap and the register
/// button's tap also go to the social app-events service, without parameters.
class MoxTracking
{
public:
    MoxTracking() = delete;

    static void actionTapTradeButtonInCmProfileTab(const QVariantMap &parameters);
    /// `from`: "contestant-screen", "community-tab-top-right" or "community-tab-register-button".
    static void actionTapViewRule(const QString &from);
    /// `from`: "leaderboard" or "followee-board".
    static void actionTapViewCmProfile(const QString &uid, bool hasCmProfile, const QString &from);
    /// `from`: "overview-screen-bottom-button", "overview-screen-leaderboard" or
    /// "contestant-screen".
    static void actionTapViewLeaderboard(const QString &from);
    static void actionRegister(qint64 amount, bool hasCmProfile);
    static void actionTapMoxHomeButton();
    static void actionCopyTradeInCmProfileTab(const QVariantMap &parameters);
    static void impressionMoxHomeButton();
    /// `from`: "contestant-screen" or "trading-screen".
    static void actionTransfer(qint64 amount, const QString &from);
    static void actionTapRegisterButton();
    /// `from`: "overview-screen" or "register-screen".
    static void actionTapViewTnC(const QString &from);
    static void actionTapViewCmPolicy();
    static void actionSubmitOrder(const QString &orderId);
};

} // namespace tovra::mox
