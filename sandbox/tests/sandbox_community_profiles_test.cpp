// A member's picture: set through the community profile, it is the profile's and the account
// information's, across a restart; removed the same way; a body without it changes nothing. A
// newcomer's is the one in their own document.

#include "sandbox_test_client.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

TEST(SandboxCommunityProfiles, TheAvatarIsTheProfilesAndTheAccountsAcrossARestart)
{
    QTemporaryDir data;
    SandboxFixture f(data.path());
    const auto token = [&] {
        return f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    };
    const auto avatars = [&] {
        const QByteArray signedIn = token();
        const Json profile =
            f.client->api("GET", u"community/users/"_qs + QLatin1String(kDemoUid), signedIn)
                .json()["data"];
        const Json info =
            f.client->api("GET", QStringLiteral("ekyc/v2/user/info"), signedIn).json()["data"];
        return std::pair{profile.value("avatar_url", std::string("absent")),
                         info.value("avatar_url", std::string("absent"))};
    };
    const std::string url = "http://127.0.0.1/v0/b/tovra.appspot.com/o/users%2Fdemo%2Favatar.jpg";
    const auto put = [&](const Json &body) {
        return f.client->api("PUT", QStringLiteral("community/users/update-avatar"), token(), &body)
            .status;
    };

    ASSERT_EQ(put({{"avatar_url", url}}), 200);
    EXPECT_EQ(avatars(), std::pair(url, url));
    f.restart();
    EXPECT_EQ(avatars(), std::pair(url, url)) << "after a restart";

    EXPECT_EQ(put(Json::object()), 400);
    EXPECT_EQ(put({{"avatar_url", 7}}), 400);
    EXPECT_EQ(avatars(), std::pair(url, url)) << "a refused body changes nothing";

    ASSERT_EQ(put({{"avatar_url", ""}}), 200);
    EXPECT_EQ(avatars(), std::pair(std::string(), std::string()));

    // Someone who has not joined the community has no profile to set it on.
    const QByteArray newcomer =
        f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    const Json body{{"avatar_url", url}};
    const Reply refused =
        f.client->api("PUT", QStringLiteral("community/users/update-avatar"), newcomer, &body);
    EXPECT_EQ(refused.status, 404);
    EXPECT_EQ(refused.json()["status"], 115001);

    // Their picture is the one the app wrote into their own document.
    ASSERT_EQ(f.client
                  ->postJson(QStringLiteral("/__sandbox/documents"),
                             Json{{"path", std::string("users/") + kNewUid},
                                  {"fields", {{"avatar_url", url}}}})
                  .status,
              200);
    f.restart();
    const QByteArray again =
        f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    EXPECT_EQ(f.client->api("GET", QStringLiteral("ekyc/v2/user/info"), again)
                  .json()["data"]
                  .value("avatar_url", std::string("absent")),
              url);
}

} // namespace
} // namespace tovra::sandbox::test
