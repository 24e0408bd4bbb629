#include "sandbox_test_client.h"

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

struct HomeRoutesFixture : SandboxFixture
{
    QByteArray token =
        client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));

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
    EXPECT_NE(
        banner.find("/v0/b/tovra.appspot.com/o/campaigns%2Ffirst_deposit.png?alt=media&token="),
        std::string::npos);
    EXPECT_EQ(f.client->get(QString::fromStdString(banner).mid(f.client->baseUrl().size())).status,
              200)
        << "the banner downloads with its token alone";
    EXPECT_EQ(f.data("GET", QStringLiteral("campaigns"))["total"], 4);
    EXPECT_EQ(f.data("GET", QStringLiteral("campaigns?invite-me=true"))["total"], 2);
}

TEST(SandboxHome, FirstStepsFollowTheLedgerAndTheUsersDocument)
{
    HomeRoutesFixture f;
    EXPECT_EQ(f.data("GET", QStringLiteral("deposit-withdraw/v1/deposit/first/complete")), false);
    ASSERT_EQ(f.client
                  ->postJson(QStringLiteral("/__sandbox/ledger"),
                             Json{{"uid", kNewUid}, {"amount", 5000000}})
                  .status,
              200);
    EXPECT_EQ(f.data("GET", QStringLiteral("deposit-withdraw/v1/deposit/first/complete")), true);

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
    EXPECT_EQ(f.data("GET", QStringLiteral("savings/plans?page=1")).size(), 2U);
}

} // namespace
} // namespace tovra::sandbox::test
