// The VIP membership as the demo investor buys it: from the dashboard to the plan page, the
// confirmation, the bill on the balance, and the membership read back from the refreshed token.

#include "e2e_pages.h"
#include "features/premium/data/subscription_service.h"
#include "features/premium/ui/current_plan_screen.h"
#include "features/premium/ui/plan_card.h"
#include "features/vip_dashboard/ui/vip_dashboard_screen.h"
#include "shared/auth/auth_service.h"
#include "shared/auth/jwt.h"
#include "support/screenshot_folder.h"
#include "widgets/dialogs/reversed_confirm_dialog_widget.h"

#include <QTimeZone>

namespace tovra::test {
namespace {

using Json = nlohmann::ordered_json;

// Walks one investor through buying the membership and checks the outcome in three places: the
// server's ledger, the claims of the access token, and the pages still open. Figures are read
// before the purchase and again after it, so the account has to start without a membership. The
// dashboard stays below the plan page throughout, and its indicator shows that it heard of the
// change.
const QString kVipDemo = QStringLiteral("demo@tovra.vn");

class PremiumE2E : public PagesE2E
{
protected:
    /// The window as the investor sees it, kept when pictures were asked for.
    void picture(const char *name) const
    {
        settleForPicture(300);
        m_app->grab().save(screenshotFolder() + QLatin1Char('/') + QLatin1String(name) +
                           QStringLiteral(".png"));
    }

    // Asks the sandbox directly, past the app, so the bill is judged by the server's books. The
    // uid in the address has to be that of the account in kVipDemo.
    [[nodiscard]] qint64 cash() const
    {
        net::HttpRequest request;
        request.url = QUrl(m_server.baseUrl() +
                           QStringLiteral("/__sandbox/ledger?uid=demo0000000000000000000001"));
        const net::HttpAnswer answer = runTask(net::send(std::move(request)));
        return Json::parse(answer.body.toStdString())["cash"].get<qint64>();
    }

    // Fetches the token at each call, so claims read after the purchase come from the token in use
    // by then.
    [[nodiscard]] static Json tokenClaims()
    {
        return Jwt::parseJwt(runTask(AuthService::shared().getAccessToken()));
    }
};

TEST_F(PremiumE2E, SubscribingFromTheDashboardBillsTheBalanceAndTheTokenCarriesTheMembership)
{
    launch(kVipDemo);
    EXPECT_FALSE(runTask(premium::SubscriptionService::getExpiredDateTime()).has_value());
    const qint64 before = cash();

    open(QStringLiteral("/vip_dashboard"));
    auto *dashboard = qobject_cast<vip_dashboard::VipDashboardScreen *>(topPage());
    ASSERT_NE(dashboard, nullptr);
    // The indicator has to be off at the start, because its appearance later is the sign that the
    // news arrived.
    EXPECT_FALSE(dashboard->isShowingIndicator()) << "the benefits show at once";
    picture("vip_dashboard");

    pagesTap(dashboard->subscribeButton());
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QStringLiteral("/premium/current-plan"); }));
    auto *plans = qobject_cast<premium::CurrentPlanScreen *>(topPage());
    ASSERT_NE(plans, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return plans->isShowingPlans(); }));
    EXPECT_EQ(plans->basicCard()->priceText(), QStringLiteral("0đ"));
    EXPECT_EQ(plans->vipCard()->priceText(), QStringLiteral("99.000đ"));
    picture("vip_current_plan");

    pagesTap(plans->upgradeButton());
    ReversedConfirmDialogWidget *dialog = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        // The overlay can be the dialog or merely hold it, so both are tried.
        QWidget *overlay = topOverlay();
        dialog = overlay ? qobject_cast<ReversedConfirmDialogWidget *>(overlay) : nullptr;
        if (!dialog && overlay)
            dialog = overlay->findChild<ReversedConfirmDialogWidget *>();
        return dialog != nullptr;
    })) << "no confirmation";
    picture("vip_confirm_upgrade");
    pagesTap(dialog->confirmButton());

    // Taken right after the confirming tap, as the start from which the expected expiry is
    // counted.
    const qint64 subscribedAt = QDateTime::currentMSecsSinceEpoch();
    // Each poll reads the ledger anew and wants the exact price gone, so a double charge fails as
    // well.
    ASSERT_TRUE(pagesWaitFor([&] { return cash() == before - 99000; })) << "not billed";
    ASSERT_TRUE(pagesWaitFor([&] { return dashboard->isShowingIndicator(); }))
        << "the dashboard below did not hear of the new membership";
    ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() == nullptr; })) << "the loading stays";
    EXPECT_EQ(topPage(), plans) << "the plan page stays open";
    EXPECT_TRUE(plans->isShowingPlans());

    const Json claims = tokenClaims();
    // The default of false makes a missing claim fail like a false one.
    EXPECT_EQ(claims.value("recurring_billing", false), true);
    const std::optional<QDateTime> expiry =
        runTask(premium::SubscriptionService::getExpiredDateTime());
    ASSERT_TRUE(expiry.has_value()) << claims.dump();
    // A calendar month is added at UTC+7, where the day can differ: 30 January 18:00 UTC is
    // already 31 January there and leads to 28 February 01:00, a day earlier than counting in UTC.
    const qint64 expected = QDateTime::fromMSecsSinceEpoch(subscribedAt, QTimeZone(7 * 3600))
                                .addMonths(1)
                                .toMSecsSinceEpoch();
    // One minute of slack covers the time between the tap and the server's own clock reading.
    EXPECT_NEAR(double(expiry->toMSecsSinceEpoch()), double(expected), 60'000.0);

    // Four seconds after the message the dashboard shows the same benefits again.
    ASSERT_TRUE(pagesWaitFor([&] { return !dashboard->isShowingIndicator(); }, 8000));
    navigation().pop();
    ASSERT_TRUE(pagesWaitFor([&] { return topPage() == dashboard; }));
    picture("vip_dashboard_after_subscription");
}

} // namespace
} // namespace tovra::test
