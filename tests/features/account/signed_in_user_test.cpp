/*
 * Checks how the shared signed-in user is set, streamed and loaded. The first test sets users
 * directly and watches two streams, while the other two go through fetchUserData with stub
 * requests for the user's information and the profile. signedInUser() is state that outlives a
 * single test, so the fixture resets it before and after each one.
 */
#include "features/account/domain/signed_in_user.h"
#include "features/account/domain/user_data_load.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QStringList>

#include <stdexcept>

namespace tovra::account {
namespace {

using Json = nlohmann::ordered_json;

Json userInfoAnswer(const char *id, const char *status = "complete")
{
    return Json{{"id", id}, {"ekyc_status", status}, {"code", "CODE"}};
}

UserInfoV2 userInfo(const char *id)
{
    return UserInfoV2::fromJson(userInfoAnswer(id));
}

QCoro::Task<Json> failingRequest()
{
    throw std::runtime_error("offline");
    // Never reached, but it makes the function a coroutine, so the exception is held in the task
    // and surfaces when that is awaited, not at the call.
    co_return Json();
}

QCoro::Task<Json> unreadableAnswer()
{
    // Valid JSON without the status and code that userInfoAnswer() supplies, so the failure comes
    // from reading the answer, not from the request.
    co_return Json{{"id", "x"}};
}

/// Ends later than the information request, with no profile.
QCoro::Task<std::optional<CmProfile>> slowNoProfile(bool *done)
{
    // The suspension lets the failing request finish first, so the flag is true after the load
    // only if the load also waited for the profile.
    co_await test::sleepFor(10);
    *done = true;
    co_return std::nullopt;
}

class SignedInUserTest : public ::testing::Test
{
protected:
    void SetUp() override { signedInUser().reset(); }
    void TearDown() override { signedInUser().reset(); }
};

TEST_F(SignedInUserTest, ValueStartsWithTheCurrentUserAndChangesOnlyWithLaterOnes)
{
    signedInUser().setUserInfo(userInfo("first"));
    QStringList values;
    QStringList changes;
    const rx::Subscription valueSub =
        signedInUser().userInfoValue().listen([&](const UserInfoV2 &u) { values << u.id; });
    const rx::Subscription changeSub =
        signedInUser().userInfoChanges().listen([&](const UserInfoV2 &u) { changes << u.id; });

    signedInUser().setUserInfo(userInfo("second"));
    signedInUser().reset();

    // "first" was set before either listener existed, so only the value stream delivers it;
    // "second" reaches both.
    EXPECT_EQ(values, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(changes, QStringList{QStringLiteral("second")});
    // The reset is silent and leaves no user for a new listener.
    EXPECT_FALSE(signedInUser().userInfo().has_value());
    QStringList late;
    const rx::Subscription lateSub =
        signedInUser().userInfoValue().listen([&](const UserInfoV2 &u) { late << u.id; });
    EXPECT_TRUE(late.isEmpty());
}

TEST_F(SignedInUserTest, ALoadPublishesTheUserWithItsProfile)
{
    std::optional<UserData> published;
    const rx::Subscription sub =
        signedInUser().userDataChanges().listen([&](const UserData &data) { published = data; });

    const UserData data = test::runTask(fetchUserData({
        .userInfo = []() -> QCoro::Task<Json> { co_return userInfoAnswer("user-1", "pending"); },
        .myProfile = []() -> QCoro::Task<std::optional<CmProfile>> {
            co_return CmProfile{QStringLiteral("cm-1"), QStringLiteral("demo")};
        },
    }));

    EXPECT_EQ(data.userInfo.ekycStatus, EkycStatus::pending);
    ASSERT_TRUE(signedInUser().userInfo().has_value());
    EXPECT_EQ(signedInUser().userInfo()->id, QStringLiteral("user-1"));
    // Both optionals are tested before the next line dereferences them: the stream must have
    // fired, and with a profile.
    ASSERT_TRUE(published && published->cmProfile);
    EXPECT_EQ(published->cmProfile->id, QStringLiteral("cm-1"));
}

TEST_F(SignedInUserTest, AFailedLoadWaitsForTheProfileAndKeepsThePreviousUser)
{
    signedInUser().setUserInfo(userInfo("previous"));
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<Json>()> userInfo;
    };
    const std::vector<Case> cases{
        {"request fails", failingRequest},
        {"answer unreadable", unreadableAnswer},
    };
    for (const Case &c : cases) {
        bool profileDone = false;
        EXPECT_ANY_THROW(test::runTask(fetchUserData({
            .userInfo = c.userInfo,
            .myProfile = [&profileDone] { return slowNoProfile(&profileDone); },
        }))) << c.name;
        EXPECT_TRUE(profileDone) << c.name;
        // The stub answers carry other ids or none, so finding "previous" shows that the failed
        // load published nothing.
        EXPECT_EQ(signedInUser().userInfo()->id, QStringLiteral("previous")) << c.name;
    }
}

} // namespace
} // namespace tovra::account
