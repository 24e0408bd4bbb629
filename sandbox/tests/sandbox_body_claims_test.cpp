// What a request body may not claim: a bank account in another's name, a second referral code
// change, a new report of one item under another owner, a second copy of one order.

#include "sandbox_test_client.h"

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

constexpr char kClaimsPassword[] = "Tovra@2026";

// The order of the members matters: demo is signed in through f, so f must stay declared first.
struct ClaimsFixture
{
    SandboxFixture f;
    QByteArray demo = f.client->idToken(QStringLiteral("demo@tovra.vn"), kClaimsPassword);

    // Sends a body with an empty token replaced by the demo user's, so a request without a token
    // cannot be made through here.
    Reply call(const QByteArray &method, const QString &route, const Json &body,
               const QByteArray &token = {})
    {
        return f.client->api(method, route, token.isEmpty() ? demo : token, &body);
    }
};

TEST(SandboxBodyClaims, ABankAccountIsHeldOnlyInTheVerifiedIdentitysName)
{
    ClaimsFixture s;
    const Json banks =
        s.f.client->api("GET", u"deposit-withdraw/v1/banks"_qs, s.demo).json()["data"];
    ASSERT_FALSE(banks.empty());
    const qint64 bank = banks[0]["id"];
    const Reply other =
        s.call("POST", u"deposit-withdraw/v2/account"_qs,
               {{"bank_id", bank}, {"name", "TRẦN VĂN KHÁC"}, {"number", "0123456789"}});
    EXPECT_EQ(other.status, 400);
    EXPECT_EQ(other.json()["message"], "bank_account_holder_mismatch");
    // Listed only after the refused attempt, so that the size plus one below counts the accepted
    // account alone.
    const Json before =
        s.f.client->api("GET", u"deposit-withdraw/v1/accounts"_qs, s.demo).json()["data"];

    // The name differs from the one on record in case, outer spaces and a double space, and still
    // matches. What is stored is the record's form, not the spelling sent.
    const Reply own =
        s.call("POST", u"deposit-withdraw/v2/account"_qs,
               {{"bank_id", bank}, {"name", " nguyễn  văn demo "}, {"number", "0123456789"}});
    ASSERT_EQ(own.status, 200) << own.body.toStdString();
    const Json after =
        s.f.client->api("GET", u"deposit-withdraw/v1/accounts"_qs, s.demo).json()["data"];
    ASSERT_EQ(after.size(), before.size() + 1);
    // The list is expected to put the newest account last.
    EXPECT_EQ(after.back()["name"], "NGUYỄN VĂN DEMO");

    // An account without a name on record holds no bank account at all.
    const QByteArray unverified =
        s.f.client->idToken(QStringLiteral("new@tovra.vn"), kClaimsPassword);
    // The very name that is stored for the demo user, so the refusal comes from the account that
    // asks and not from the spelling.
    EXPECT_EQ(s.call("POST", u"deposit-withdraw/v2/account"_qs,
                     {{"bank_id", bank}, {"name", "NGUYỄN VĂN DEMO"}, {"number", "0123456789"}},
                     unverified)
                  .status,
              400);
}

TEST(SandboxBodyClaims, TheReferralCodeChangesOnce)
{
    ClaimsFixture s;
    const auto change = [&](const char *code) {
        return s.call("PATCH", u"ekyc/users/codes"_qs, {{"user_id", kDemoUid}, {"new_code", code}});
    };
    // This uses up the single change. The next call sends a different code, so its refusal cannot
    // be about a code already taken.
    EXPECT_EQ(change("DEMO-MOI-01").status, 200);
    const Reply second = change("DEMO-MOI-02");
    EXPECT_EQ(second.status, 400);
    EXPECT_EQ(second.json()["message"], "Bạn chỉ có thể thay đổi mã giới thiệu 1 lần duy nhất");
}

TEST(SandboxBodyClaims, OneReportPerUserAndItemWhateverOwnerTheBodyNames)
{
    ClaimsFixture s;
    // Gives back the status alone: 200 for a report taken, 409 for one the same user already made.
    const auto report = [&](const char *owner, Json entity) {
        return s
            .call("POST", u"community/reports"_qs,
                  {{"owner_id", owner}, {"entity_id", std::move(entity)}, {"reason", "Spam"}})
            .status;
    };
    const Json post{{"type", "post"}, {"post_id", "cm-post-001"}};
    EXPECT_EQ(report("cm-user-anh", post), 200);
    EXPECT_EQ(report("cm-user-anh", post), 409);
    EXPECT_EQ(report("cm-user-bao", post), 409) << "another owner names the same post";
    // An empty owner still gets 409, as the post and the reporter alone decide what counts as a
    // repeat.
    EXPECT_EQ(report("", post), 409);
    // A user report names its item by the owner.
    EXPECT_EQ(report("cm-user-anh", {{"type", "user"}}), 200);
    EXPECT_EQ(report("cm-user-anh", {{"type", "user"}}), 409);
    // With no id in the entity, the owner tells two user reports apart, so this one is new.
    EXPECT_EQ(report("cm-user-bao", {{"type", "user"}}), 200);
}

TEST(SandboxBodyClaims, ACopiedOrderCountsOncePerUserAndOrder)
{
    ClaimsFixture s;
    const QString post = u"community/posts/cm-post-003"_qs;
    const auto count = [&] {
        return s.f.client->api("GET", post, s.demo)
            .json()["data"]["media"]["copy_trading_count"]
            .get<qint64>();
    };
    const qint64 start = count();
    const QByteArray other = s.f.client->idToken(QStringLiteral("new@tovra.vn"), kClaimsPassword);
    // The rise is the total over the start after that row, not the step it adds. The repeat of o-1
    // stays at 1, o-2 makes 2, the other user's o-1 makes 3, and its repeat stays at 3.
    const struct
    {
        QByteArray token;
        const char *order;
        qint64 rise;
    } copies[] = {{s.demo, "o-1", 1},
                  {s.demo, "o-1", 1},
                  {s.demo, "o-2", 2},
                  {other, "o-1", 3},
                  {other, "o-1", 3}};
    for (const auto &copy : copies) {
        // A repeated copy is answered with 200 like a first one, so only the count shows that it
        // was not added again.
        ASSERT_EQ(s.call("POST", post + u"/copy-trading"_qs, {{"order_id", copy.order}}, copy.token)
                      .status,
                  200);
        EXPECT_EQ(count(), start + copy.rise) << copy.order;
    }
}

} // namespace
} // namespace tovra::sandbox::test
