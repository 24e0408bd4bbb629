/*
 * Runs the premium API service against a sandbox backend through the life of a membership:
 * listing, purchase, renewal, lapse and a new purchase. Tests read the membership from the claims
 * of a freshly issued token, and cash, time and messages from the sandbox. signIn() has to come
 * first, because it stores the user id with which cash() asks for the ledger. Days pass by moving
 * the sandbox clock, so expiry times are compared with that clock and not with the local one.
 */
#include "features/premium/data/premium_api_service.h"
#include "features/premium/data/subscription_service.h"
#include "platform/api/api_exception.h"
#include "platform/api/api_manager_v2.h"
#include "platform/api/request_id.h"
#include "platform/net/http_transport.h"
#include "shared/auth/jwt.h"
#include "shared/config/config.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovra::premium {
namespace {

using test::runTask;
using Json = nlohmann::ordered_json;

constexpr qint64 kVipPrice = 99000;
// In milliseconds: 24 × 3,600 × 1,000.
constexpr qint64 kDay = 86'400'000;

class PremiumSandbox : public ::testing::Test
{
protected:
    void signIn(const QString &email)
    {
        session.signIn(email);
        m_uid = QString::fromStdString(Jwt::parseJwt(freshToken()).value("user_id", ""));
    }

    /// A token issued now, with the claims the backend gives it now.
    QString freshToken() const
    {
        const auto idToken = session.idToken();
        return runTask(idToken(true));
    }

    // Asks for a new token on each call, since a token issued earlier keeps the claims it was
    // issued with.
    [[nodiscard]] Json claims() const { return Jwt::parseJwt(freshToken()); }

    [[nodiscard]] qint64 cash() const
    {
        return session.control("GET", QStringLiteral("/__sandbox/ledger?uid=") + m_uid)["cash"]
            .get<qint64>();
    }

    [[nodiscard]] qint64 sandboxNow() const
    {
        return session.control("GET", QStringLiteral("/__sandbox/clock"))["nowMs"].get<qint64>();
    }

    /// The user's in-app messages about a renewal, newest last by title.
    [[nodiscard]] QStringList renewalMessages() const
    {
        // This request does not go through the API manager, so the bearer token is added by hand.
        net::HttpRequest request;
        request.url = QUrl(session.url(QStringLiteral(
            "/v1/projects/tovra/databases/(default)/documents/notifications?pageSize=300")));
        request.headers.append(
            {QStringLiteral("authorization"), QStringLiteral("Bearer ") + freshToken()});
        const net::HttpAnswer answer = runTask(net::send(std::move(request)));
        const Json listed = Json::parse(answer.body.toStdString());
        // One page of up to 300 documents is read. A further page would mean missing messages, so
        // its token fails the test.
        EXPECT_FALSE(listed.contains("nextPageToken"));
        QStringList titles;
        for (const Json &document : listed.value("documents", Json::array())) {
            // A document without this path gives null, which does not equal the type below, and is
            // passed over.
            const Json type = document.value(
                Json::json_pointer("/fields/payload/mapValue/fields/type/stringValue"), Json());
            if (type == "renew-premium")
                titles << QString::fromStdString(
                    document.value(Json::json_pointer("/fields/title/stringValue"), ""));
        }
        return titles;
    }

    // The claims must contain extend_time: the lookup on a const object does not check for a
    // missing key.
    static qint64 expiryMs(const Json &claims)
    {
        return QDateTime::fromString(
                   QString::fromStdString(claims["extend_time"].get<std::string>()),
                   Qt::ISODateWithMs)
            .toMSecsSinceEpoch();
    }

    /// The same day of the next month in Vietnam.
    static qint64 monthAfter(qint64 ms)
    {
        // The month is added in UTC+7 because the calendar day depends on the zone: 31 January
        // 18:00 UTC is already 1 February 01:00 there, so the result is 1 March 01:00 and not a
        // day at the end of February. Where the next month is shorter, addMonths() takes its last
        // day.
        return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone(7 * 3600))
            .addMonths(1)
            .toMSecsSinceEpoch();
    }

    test::SandboxSession session;
    PremiumApiServiceImpl api{ApiManagerV2::shared(), Config::baseUrl()};

private:
    QString m_uid;
};

TEST_F(PremiumSandbox, TheBackendListsTheBasicPlanThenTheVipPlan)
{
    signIn(QStringLiteral("demo@tovra.vn"));
    const QList<Plan> plans = runTask(api.getListPlan());
    ASSERT_EQ(plans.size(), 2);
    EXPECT_EQ(plans.at(0).fixedPrice, 0);
    EXPECT_EQ(plans.at(0).config.ekyc.numberFreeStockCodeReward, 0);
    EXPECT_EQ(plans.at(0).config.stockOrderMs.commission.afterCostRatio, 0.0012);
    EXPECT_EQ(plans.at(1).fixedPrice, kVipPrice);
    EXPECT_EQ(plans.at(1).config.stockOrderMs.lotSizes, 1000);
    EXPECT_EQ(plans.at(1).config.ekyc.numberFreeStockCodeReward, 1);
}

TEST_F(PremiumSandbox, ASubscriptionIsBilledAndTheNextTokenCarriesTheMembership)
{
    signIn(QStringLiteral("demo@tovra.vn"));
    EXPECT_FALSE(claims().contains("extend_time")) << "the demo is no member yet";
    // Cash and time are both read before the purchase, as the later checks measure against them.
    const qint64 before = cash();
    const qint64 now = sandboxNow();

    runTask(api.subscribeTier(2, newRequestId()));
    EXPECT_EQ(cash(), before - kVipPrice);
    const Json membership = claims();
    EXPECT_EQ(membership["recurring_billing"], true);
    // Allows 5 seconds for the time between reading the clock and the backend's handling of the
    // purchase.
    EXPECT_NEAR(double(expiryMs(membership)), double(monthAfter(now)), 5000.0);
    const std::optional<QDateTime> expiry =
        SubscriptionService::expiredDateTimeFromToken(freshToken());
    ASSERT_TRUE(expiry);
    EXPECT_EQ(expiry->toMSecsSinceEpoch(), expiryMs(membership));

    // A member cannot buy the month twice; the free plan and unknown plans are refused too.
    const auto refusal = [&](qint64 planId) {
        try {
            // A new id makes each attempt a purchase of its own, not a repeat of the one already
            // answered.
            runTask(api.subscribeTier(planId, newRequestId()));
        } catch (const ApiException &error) {
            return std::pair(error.statusCode(), error.message());
        }
        // Reached when the purchase goes through, so a missing refusal shows up as status 200 in
        // the comparison.
        return std::pair(200, QString());
    };
    EXPECT_EQ(refusal(2), std::pair(400, QStringLiteral("Bạn đang là hội viên Tovra VIP")));
    EXPECT_EQ(refusal(1).first, 400);
    EXPECT_EQ(refusal(7).first, 404);
    // Still one price below the start: the three refused attempts cost nothing.
    EXPECT_EQ(cash(), before - kVipPrice);
}

TEST_F(PremiumSandbox, TheMonthRenewsFromTheBalanceAndTheUserIsTold)
{
    signIn(QStringLiteral("demo@tovra.vn"));
    runTask(api.subscribeTier(2, newRequestId()));
    const qint64 firstEnd = expiryMs(claims());
    const qint64 paid = cash();
    EXPECT_TRUE(renewalMessages().isEmpty());

    session.shiftClock(20 * kDay);
    EXPECT_EQ(expiryMs(claims()), firstEnd) << "nothing happens before the month ends";
    // 32 days in total: past the end of a month of any length, but well short of a second one, so
    // exactly one renewal is due.
    session.shiftClock(12 * kDay);
    const Json renewed = claims();
    EXPECT_EQ(renewed["recurring_billing"], true);
    // The new month counts from the end of the first, not from the later moment at which the
    // renewal is seen.
    EXPECT_EQ(expiryMs(renewed), monthAfter(firstEnd));
    EXPECT_EQ(cash(), paid - kVipPrice);
    EXPECT_EQ(renewalMessages(), QStringList{QStringLiteral("Gia hạn Tovra VIP thành công")});
    (void)claims();
    // Reading yet another token must not bill the month again.
    EXPECT_EQ(cash(), paid - kVipPrice) << "renewed once";
}

TEST_F(PremiumSandbox, WithoutTheCashTheMembershipStopsRenewingAndCanBeBoughtAgain)
{
    signIn(QStringLiteral("new@tovra.vn"));
    // Gives the account exactly one month's price, so the purchase leaves 0 and nothing for the
    // renewal.
    session.control("POST", QStringLiteral("/__sandbox/ledger"),
                    Json{{"email", "new@tovra.vn"}, {"amount", kVipPrice}});
    runTask(api.subscribeTier(2, newRequestId()));
    EXPECT_EQ(cash(), 0);
    const qint64 end = expiryMs(claims());

    session.shiftClock(32 * kDay);
    const Json lapsed = claims();
    EXPECT_EQ(lapsed["recurring_billing"], false);
    // A failed renewal switches the billing off but leaves the old end date in place, now in the
    // past.
    EXPECT_EQ(expiryMs(lapsed), end);
    EXPECT_EQ(renewalMessages(), QStringList{QStringLiteral("Gia hạn Tovra VIP không thành công")});

    EXPECT_THROW(runTask(api.subscribeTier(2, newRequestId())), ApiException) << "still no cash";
    session.control("POST", QStringLiteral("/__sandbox/ledger"),
                    Json{{"email", "new@tovra.vn"}, {"amount", kVipPrice}});
    runTask(api.subscribeTier(2, newRequestId()));
    EXPECT_EQ(claims()["recurring_billing"], true);
    // The end date now lies ahead of the sandbox clock again, so the second purchase has really
    // extended the lapsed membership.
    EXPECT_GT(expiryMs(claims()), sandboxNow());
}

} // namespace
} // namespace tovra::premium
