/*
 * Checks what the home screen reads: campaigns with their banners, the campaigns behind awards,
 * and the first-steps checklist. HomeRoutesFixture signs in once and its data helper unwraps
 * successful replies, while calls expected to fail go through the client directly. State is
 * changed through the /__sandbox/ routes, and the ordinary routes are then read to see the effect.
 */
#include "sandbox_test_client.h"

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

// Adds a signed-in token to the base fixture. Base classes are constructed first in C++, so client
// already exists when the token's initialiser uses it.
struct HomeRoutesFixture : SandboxFixture
{
    QByteArray token =
        client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));

    // Expects status 200 and returns the reply's "data" part. The expectation is non-fatal, so a
    // test goes on after a failed call. The token is read at each call, so a test may replace it
    // to act as another user.
    Json data(const QByteArray &method, const QString &route, const Json *body = nullptr)
    {
        const auto reply = client->api(method, route, token, body);
        EXPECT_EQ(reply.status, 200) << route.toStdString();
        return reply.json()["data"];
    }
};

TEST(SandboxHome, TheCarouselListsTheMarkedCampaignsWithTheirBannerAddresses)
{
    HomeRoutesFixture f;
    const Json carousel = f.data("GET", QStringLiteral("campaigns?carousel=true"));
    EXPECT_EQ(carousel["total"], 2);
    ASSERT_EQ(carousel["items"].size(), 2U);
    const std::string banner = carousel["items"][0]["small_image"];
    // Only the middle of the address is compared, since the host before it and the token after it
    // aren't fixed here.
    EXPECT_NE(
        banner.find("/v0/b/tovra.appspot.com/o/campaigns%2Ffirst_deposit.png?alt=media&token="),
        std::string::npos);
    // The banner is a full address but get takes a path, so the base address is cut off the front
    // by its length.
    EXPECT_EQ(f.client->get(QString::fromStdString(banner).mid(f.client->baseUrl().size())).status,
              200)
        << "the banner downloads with its token alone";
    // The two filters narrow the same set: 15 campaigns without a query, 2 with either one.
    EXPECT_EQ(f.data("GET", QStringLiteral("campaigns"))["total"], 15);
    EXPECT_EQ(f.data("GET", QStringLiteral("campaigns?invite-me=true"))["total"], 2);
}

// Every campaign an award names ("Xem chương trình") is there, with a banner that downloads.
TEST(SandboxHome, EveryAwardsCampaignIsSeededWithItsBanner)
{
    HomeRoutesFixture f;
    // Switches to demo, which holds enough awards to make the check meaningful.
    f.token = f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    int named = 0;
    for (const char *status : {"pending", "received"}) {
        // A limit of 50 fits each status on a single page, as demo has 11 pending and 2 received
        // awards.
        const Json awards = f.data(
            "GET", QStringLiteral("promotions/rewards?status=%1&limit=50&page=1").arg(status));
        for (const Json &award : awards["items"]) {
            const QString id = QString::fromStdString(award["campaign_id"].get<std::string>());
            if (id.isEmpty())
                continue; // an award of no campaign shows no link to one
            SCOPED_TRACE(id.toStdString());
            const Json campaign = f.data("GET", QStringLiteral("campaigns/") + id);
            EXPECT_EQ(campaign["id"], award["campaign_id"]);
            EXPECT_FALSE(campaign["title"].get<std::string>().empty());
            const QString banner = QString::fromStdString(campaign["image"].get<std::string>());
            EXPECT_EQ(f.client->get(banner.mid(f.client->baseUrl().size())).status, 200);
            ++named;
        }
    }
    // Keeps the loop from passing on nothing. With 13 awards, at most one may come without a
    // campaign.
    EXPECT_GE(named, 12);
}

TEST(SandboxHome, FirstStepsFollowTheLedgerAndTheUsersDocument)
{
    HomeRoutesFixture f;
    // Must be read before the ledger entry below, because the flag turns true once new has a
    // deposit.
    EXPECT_EQ(f.data("GET", QStringLiteral("deposit-withdraw/v1/deposit/first/complete")), false);
    ASSERT_EQ(f.client
                  ->postJson(QStringLiteral("/__sandbox/ledger"),
                             Json{{"uid", kNewUid}, {"amount", 5000000}})
                  .status,
              200);
    EXPECT_EQ(f.data("GET", QStringLiteral("deposit-withdraw/v1/deposit/first/complete")), true);

    // The user_id in the body must match the signed-in user. A mismatch gives 403, while the right
    // user with an unmet step gives 400 below.
    const Json other{{"user_id", kDemoUid}, {"user_step", "trade_success"}};
    EXPECT_EQ(f.client->api("PUT", QStringLiteral("ekyc/users/user-step"), f.token, &other).status,
              403);
    const Json mark{{"user_id", kNewUid}, {"user_step", "trade_success"}};
    EXPECT_EQ(f.client->api("PUT", QStringLiteral("ekyc/users/user-step"), f.token, &mark).status,
              400)
        << "no order has filled yet";

    // The app's own checklist write is what the user information reads.
    ASSERT_EQ(f.client
                  ->postJson(QStringLiteral("/__sandbox/documents"),
                             Json{{"path", std::string("users/") + kNewUid},
                                  {"fields", {{"first_time_step", "deposit"}}}})
                  .status,
              200);
    EXPECT_EQ(f.data("GET", QStringLiteral("ekyc/v2/user/info"))["first_time_step"], "deposit");
    // The plans come back as a bare array in "data", unlike campaigns, which wrap theirs in items
    // and total.
    EXPECT_EQ(f.data("GET", QStringLiteral("savings/plans?page=1")).size(), 2U);
}

} // namespace
} // namespace tovra::sandbox::test
