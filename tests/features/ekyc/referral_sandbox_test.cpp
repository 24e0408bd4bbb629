// The referral client against the sandbox's seeded referees, leaderboard and campaigns.
#include "core/clock.h"
#include "features/ekyc/campaign/domain/invitation_rules.h"
#include "features/ekyc/data/ekyc_promotion_api_service.h"
#include "platform/api/api_exception.h"
#include "platform/identity/identity_client.h"
#include "shared/config/config.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <gtest/gtest.h>

namespace tovra::ekyc {
namespace {

// Runs the real API client against a sandbox with the demo user signed in. The session is declared
// before the client, so it outlives the client whose callback reads the session.
class ReferralSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.signIn(QStringLiteral("demo@tovra.vn"));
        // The uid is looked up whenever the client calls back, not fixed at construction, so
        // signing out later in a test takes effect on the same client.
        api = std::make_unique<EkycPromotionApiServiceImpl>(Config::baseUrl(), [this] {
            const auto user = session.identity().currentUser();
            return user ? std::optional<QString>(user->uid) : std::nullopt;
        });
    }

    // Builds a first-page request in the shape the invitations page uses: the window ends with the
    // current local day, starts kInvitationWindowSeconds earlier, and the oldest invitation comes
    // first.
    [[nodiscard]] GetInvitationsParams params(const char *status) const
    {
        const QDateTime to = getEndDate(clock().now().toLocalTime());
        const QDateTime from = to.addSecs(-kInvitationWindowSeconds);
        return {{{{QStringLiteral("from"), getDateTimeString(from)},
                  {QStringLiteral("to"), getDateTimeString(to)}}},
                QStringLiteral("created_at"),
                QStringLiteral("asc"),
                1,
                QLatin1String(status)};
    }

    tovra::test::SandboxSession session;
    std::unique_ptr<EkycPromotionApiServiceImpl> api;
};

// The names are compared in order, because the request sorts by creation time ascending. The size
// is asserted before the steps are read by index.
TEST_F(ReferralSandboxTest, SeededRefereesListWithTheStepsTheyReached)
{
    const QList<Invitation> open = tovra::test::runTask(api->getInvitations(params("new")));
    QStringList names;
    for (const Invitation &invitation : open)
        names << invitation.name;
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Phạm Anh Tuấn"), QStringLiteral("Lê Thanh Hoa"),
                           QStringLiteral("Trần Quốc Minh"), QStringLiteral("Nguyễn Thị Lan")}));
    ASSERT_EQ(open.size(), 4);
    EXPECT_EQ(open[1].userSteps,
              (QStringList{QStringLiteral("verified"), QStringLiteral("deposited")}));
    EXPECT_EQ(open[3].userSteps, QStringList{QStringLiteral("new")});
    const QList<Invitation> done = tovra::test::runTask(api->getInvitations(params("successful")));
    ASSERT_EQ(done.size(), 2);
    EXPECT_TRUE(done[0].isCompleted());
    // The same request for page 2 is empty, since all four open referees already came with page 1.
    // An empty page is also what makes the notifier stop loading more.
    auto second = params("new");
    second.page = 2;
    EXPECT_TRUE(tovra::test::runTask(api->getInvitations(second)).isEmpty());
}

// The marker names the user signed in to the identity service; with nobody signed in it is
// not sent at all.
TEST_F(ReferralSandboxTest, TheFirstTradeMarkerSendsTheSignedInUid)
{
    tovra::test::runTask(api->markFistTrade()); // the seeded demo user has bought
    // A second client whose callback has no uid to give. The session is still signed in, so the
    // exception depends on the callback alone.
    EkycPromotionApiServiceImpl nobody(Config::baseUrl(), [] { return std::optional<QString>(); });
    EXPECT_THROW(tovra::test::runTask(nobody.markFistTrade()), std::runtime_error);
}

// Six rows with the user last is the case in which leaderRows shows the first five and then the
// user's row in its own style.
TEST_F(ReferralSandboxTest, TheLeaderboardEndsWithTheUsersOwnRow)
{
    const ReferralStats stats = tovra::test::runTask(api->getReferralStats());
    EXPECT_EQ(stats.myAchievement, (MyAchievement{2, 6}));
    ASSERT_EQ(stats.top.size(), 6);
    EXPECT_EQ(stats.top.last().userId, QStringLiteral("demo0000000000000000000001"));
    EXPECT_EQ(stats.top.first().successfulInvite, 14);
}

// The limit holds per friend: two reminders pass and the third is refused. An id that is not one
// of the user's friends is refused too. Reminding everyone still goes through after one friend's
// limit is used up.
TEST_F(ReferralSandboxTest, AFriendIsRemindedTwiceAWeek)
{
    const QString friendId = QStringLiteral("ref0000000000000000000001");
    tovra::test::runTask(api->remind(friendId));
    tovra::test::runTask(api->remind(friendId));
    EXPECT_THROW(tovra::test::runTask(api->remind(friendId)), ApiException);
    EXPECT_THROW(tovra::test::runTask(api->remind(QStringLiteral("someone-else"))), ApiException);
    tovra::test::runTask(api->remindAll());
}

// The order matters: the two refused codes come first and must not use up the single change.
// SHORT12 has 7 characters, one too few, while ref00002 has a valid 8 and fails for being taken.
TEST_F(ReferralSandboxTest, TheCodeChangesOnceWithinItsRule)
{
    EXPECT_THROW(tovra::test::runTask(api->updateReferralCode(QStringLiteral("SHORT12"))),
                 ApiException);
    EXPECT_THROW(tovra::test::runTask(api->updateReferralCode(QStringLiteral("ref00002"))),
                 ApiException)
        << "not the code of another user, in any case";
    tovra::test::runTask(api->updateReferralCode(QStringLiteral("NGUYEN-VAN-DEMO")));
    // This code has 12 characters, so its length is fine; it is refused because the change has
    // already been made.
    EXPECT_THROW(tovra::test::runTask(api->updateReferralCode(QStringLiteral("DEMO-AGAIN-1"))),
                 ApiException);
}

TEST_F(ReferralSandboxTest, InviteMeCampaignsAndOneById)
{
    const QList<Campaign> campaigns = tovra::test::runTask(api->getCampaignShowInviteMeV2());
    ASSERT_EQ(campaigns.size(), 2);
    EXPECT_FALSE(campaigns[0].headerImage.isEmpty());
    const Campaign campaign =
        tovra::test::runTask(api->getCampaignById(QStringLiteral("cmp_invite_friends")));
    // The call to action is a JSON object, and the empty fallback makes a missing title fail the
    // comparison instead of throwing.
    EXPECT_EQ(campaign.callToAction.value("title", ""), "Mời ngay");
    EXPECT_EQ(campaign.steps().size(), 3);
    ASSERT_TRUE(campaign.from && campaign.to);
    EXPECT_THROW(tovra::test::runTask(api->getCampaignById(QStringLiteral("nothing"))),
                 ApiException);
}

// After the sign-out the fixture's callback returns no uid, so the client throws a runtime_error
// of its own accord instead of sending the reminder.
TEST_F(ReferralSandboxTest, SignedOutCallsFailBeforeSending)
{
    tovra::test::runTask(session.identity().signOut());
    EXPECT_THROW(tovra::test::runTask(api->remindAll()), std::runtime_error);
}

} // namespace
} // namespace tovra::ekyc
