/*
 * Checks the sandbox's account and Smart OTP routes as a client meets them: tests send requests,
 * read the sent codes back through the test client and compare statuses and the "data" of the
 * replies. Time is read and moved through the sandbox's own clock, so expiry and time-based codes
 * need no waiting. Each backend test builds its own fixture, directly or inside SmartOtpUser,
 * which comes with the enrolment done. The steps of a test share that fixture's state, so their
 * order matters. The code arithmetic is also checked alone, against published values.
 */
#include "sandbox_test_client.h"
#include "sandbox_totp.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace tovra::sandbox::test {
namespace {

// Trades the custom token of a registration or provider login for an ID token, which the other
// routes take. A reply without "idToken" gives an empty result instead of an exception, so a
// caller that depends on the token should check it.
QByteArray backendSignInWithCustomToken(TestClient &client, const std::string &customToken)
{
    const Reply reply = client.postJson(
        QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signInWithCustomToken?key=k"),
        Json{{"token", customToken}, {"returnSecureToken", true}});
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    return QByteArray::fromStdString(reply.json().value("idToken", ""));
}

// Walks one new account through registration, sign-in, a wrong code, the right code and the same
// code again. The steps build on each other: the account's state at the end shows that the
// verification was recorded.
TEST(SandboxBackend, RegistrationVerifiesTheEmailWithARealCode)
{
    SandboxFixture f;
    const Json body = {{"email", "minh@tovra.vn"}, {"password", "Secret#123"}};
    const Reply registered = f.client->api("POST", QStringLiteral("ekyc/users"), {}, &body);
    ASSERT_EQ(registered.status, 200) << registered.body.toStdString();
    const QByteArray token =
        backendSignInWithCustomToken(*f.client, registered.json()["data"]["custom_token"]);
    ASSERT_FALSE(token.isEmpty());
    // The same body a second time: the address is now taken.
    EXPECT_EQ(f.client->api("POST", QStringLiteral("ekyc/users"), {}, &body).json()["data"],
              "Email đã được sử dụng");

    const Reply requested =
        f.client->api("POST", QStringLiteral("ekyc/users/email-verification-otps"), token);
    ASSERT_EQ(requested.status, 200) << requested.body.toStdString();
    const Json data = requested.json()["data"];
    // The app has to be able to parse the expiry, so the test asks for a valid ISO date and not
    // for a certain moment.
    const QDateTime expires =
        QDateTime::fromString(QString::fromStdString(data["otp_expired_at"]), Qt::ISODateWithMs);
    EXPECT_TRUE(expires.isValid());
    // The code is confirmed with this token from the request's reply, not with the ID token that
    // asked for it.
    const QByteArray otpToken = QByteArray::fromStdString(data["token"].get<std::string>());
    const QString code = f.client->lastCode(QStringLiteral("minh@tovra.vn"));
    ASSERT_EQ(code.size(), 6);

    // The guess must differ from the real code, which could happen to be 000000; then 111111 is
    // sent.
    const Json wrong = {{"otp", code == QLatin1String("000000") ? "111111" : "000000"}};
    EXPECT_EQ(
        f.client->api("PUT", QStringLiteral("ekyc/users/email-verification-otps"), otpToken, &wrong)
            .json()["data"],
        "Mã OTP không chính xác");
    // Sent after the wrong guess, so this also shows that one miss does not use up the code.
    const Json right = {{"otp", code.toStdString()}};
    const Reply verified = f.client->api(
        "PUT", QStringLiteral("ekyc/users/email-verification-otps"), otpToken, &right);
    ASSERT_EQ(verified.status, 200) << verified.body.toStdString();
    EXPECT_TRUE(verified.json()["data"].is_string());
    EXPECT_EQ(
        f.client->api("PUT", QStringLiteral("ekyc/users/email-verification-otps"), otpToken, &right)
            .status,
        400)
        << "a code works once";

    // The older client sends the bare token.
    const Reply info = f.client->send("GET", QStringLiteral("/api/ekyc/v1/user/info"), {},
                                      {{"authorization", token}});
    ASSERT_EQ(info.status, 200);
    // Confirming the address changes only this flag here; the identity check is still to be done.
    EXPECT_EQ(info.json()["data"]["email_verified"], true);
    EXPECT_EQ(info.json()["data"]["ekyc_status"], "incomplete");
}

// The seeded records say the gender as the app's identity form writes and its screens show it.
TEST(SandboxBackend, SeededIdentitiesNameTheGenderAsTheFormWritesIt)
{
    SandboxFixture f;
    const std::pair<const char *, const char *> cases[] = {{"demo@tovra.vn", "Nam"},
                                                           {"review@tovra.vn", "Nữ"}};
    // Each account signs in for itself, as the route reports the identity of the token's owner.
    for (const auto &[email, gender] : cases) {
        const QByteArray token =
            f.client->idToken(QString::fromLatin1(email), QStringLiteral("Tovra@2026"));
        const Reply info = f.client->api("GET", QStringLiteral("ekyc/v1/user/info"), token);
        ASSERT_EQ(info.status, 200) << email;
        EXPECT_EQ(info.json()["data"]["gender"], gender) << email;
    }
}

// Covers two lifetimes with one sign-in: first that of the emailed code, then that of the ID
// token. The clock only moves forward, so the shifts add up.
TEST(SandboxBackend, CodesExpireAndTokensAreChecked)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    ASSERT_EQ(f.client->api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), token).status,
              200);
    const QString code = f.client->lastCode(QStringLiteral("demo@tovra.vn"));
    // Five minutes and one second. The ID token must outlive this shift, or the reply would be
    // about the token and not about the code.
    f.client->shiftClock(5 * 60 * 1000 + 1000);
    const Json body = {{"otp", code.toStdString()}, {"unique_key", "order-1"}};
    const Reply late =
        f.client->api("POST", QStringLiteral("ekyc/v1/user/email/verify/otp"), token, &body);
    EXPECT_EQ(late.json()["data"], "Mã OTP đã hết hạn");

    struct Case
    {
        // Names the case in a failure message.
        const char *what;
        QByteArray token;
        // The HTTP status and the "status" inside the JSON body are separate: an expired token
        // gets 200 outside and 4001 inside, the other two get 401 in both.
        int httpStatus;
        int envelopeStatus;
    };
    f.client->shiftClock(3600 * 1000); // the demo token is now expired
    const std::vector<Case> cases = {
        {"expired token", token, 200, 4001},
        {"no token", {}, 401, 401},
        {"bad signature", token.left(token.size() - 2) + "xx", 401, 401},
    };
    for (const auto &c : cases) {
        const Reply reply = f.client->api("GET", QStringLiteral("ekyc/v2/user/info"), c.token);
        EXPECT_EQ(reply.status, c.httpStatus) << c.what;
        EXPECT_EQ(reply.json()["status"], c.envelopeStatus) << c.what;
    }
}

// The confirmation is itself a signed token, and the test reads its claims without checking the
// signature.
TEST(SandboxBackend, AnOrderConfirmationNamesItsUserSoTheNextOrderMayReuseIt)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    ASSERT_EQ(f.client->api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), token).status,
              200);
    const Json body = {{"otp", f.client->lastCode(QStringLiteral("demo@tovra.vn")).toStdString()},
                       {"unique_key", "order-1"}};
    const Reply reply =
        f.client->api("POST", QStringLiteral("ekyc/v1/user/email/verify/otp"), token, &body);
    ASSERT_EQ(reply.status, 200);
    // Header, claims and signature, parted by dots; the claims are the middle part.
    const QList<QByteArray> parts =
        QByteArray::fromStdString(reply.json()["data"].get<std::string>()).split('.');
    ASSERT_EQ(parts.size(), 3);
    const Json claims =
        Json::parse(QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding |
                                                         QByteArray::OmitTrailingEquals)
                        .toStdString());
    // Asserted before the lookups below, because reading a missing key of a const object is
    // undefined in nlohmann::json.
    ASSERT_TRUE(claims.contains("id"));
    EXPECT_EQ(claims["id"], claims["sub"]);
    EXPECT_FALSE(claims["id"].get<std::string>().empty());
}

// Follows a provider's user from unknown to registered to signed in, then uses the resulting ID
// token on the referral and community routes.
TEST(SandboxBackend, ProvidersReferralsAndCommunityProfiles)
{
    SandboxFixture f;
    // The provider's token goes in as the bearer and the provider's name in a header of its own,
    // so a test can make the two disagree.
    const auto providerPost = [&](const char *route, const QByteArray &providerToken,
                                  const QByteArray &provider, const Json &body) {
        return f.client->send(
            "POST", QStringLiteral("/api/ekyc/user/") + QLatin1String(route),
            tovra::json::writeBytes(body),
            {{"authorization", "Bearer " + providerToken}, {"Provider", provider}});
    };
    // Must come before the registration below, as the same login succeeds after it.
    EXPECT_EQ(
        providerPost("login-providers", "sandbox-google-nobody", "google", Json::object()).status,
        404);
    const Reply registered = providerPost("register-providers", "sandbox-google-nobody", "google",
                                          Json{{"referral_code", "DEMO2026"}});
    ASSERT_EQ(registered.status, 200) << registered.body.toStdString();
    const Reply login =
        providerPost("login-providers", "sandbox-google-nobody", "google", Json::object());
    ASSERT_EQ(login.status, 200);
    // Here "data" is the custom token itself, while the email registration nests it under
    // "custom_token".
    const QByteArray token = backendSignInWithCustomToken(*f.client, login.json()["data"]);
    // The token of one provider is refused under the name of another, even though its user is now
    // registered.
    EXPECT_EQ(
        providerPost("login-providers", "sandbox-google-nobody", "facebook", Json::object()).status,
        401);

    const Json info =
        f.client->api("GET", QStringLiteral("ekyc/v2/user/info"), token).json()["data"];
    // The address shows the user's part of the provider token, "nobody", and the provider's name.
    EXPECT_EQ(info["email"], "nobody@google.tovra.test");
    EXPECT_EQ(info["feature_registrations"], Json::array());

    // The code given at registration again, in lower case: the same referrer is accepted whatever
    // the case.
    const Json good = {{"referral_code", "demo2026"}};
    EXPECT_EQ(f.client->api("POST", QStringLiteral("ekyc/users/referral-codes"), token, &good)
                  .json()["data"],
              "OK");
    const Json bad = {{"referral_code", "NOPE1234"}};
    EXPECT_EQ(
        f.client->api("POST", QStringLiteral("ekyc/users/referral-codes"), token, &bad).status,
        400);

    // The demo user has a community profile and the new user has none. The missing one gives 404
    // outside and a code of its own, 115001, inside the body.
    const Reply demo =
        f.client->api("GET", QStringLiteral("community/users/") + QLatin1String(kDemoUid), token);
    EXPECT_EQ(demo.json()["data"]["nickname"], "demo");
    const Reply none =
        f.client->api("GET", QStringLiteral("community/users/") + QLatin1String(kNewUid), token);
    EXPECT_EQ(none.status, 404);
    EXPECT_EQ(none.json()["status"], 115001);
}

// All codes are entered by one user, so each row of the table meets the state the rows before it
// left.
TEST(SandboxBackend, AReferrerOnceNamedStaysAndNobodyRefersThemselves)
{
    SandboxFixture f;
    const QString password = QStringLiteral("Tovra@2026");
    const QByteArray fresh = f.client->idToken(QStringLiteral("new@tovra.vn"), password);
    const auto refer = [&](const char *code) {
        const Json body = {{"referral_code", code}};
        return f.client->api("POST", QStringLiteral("ekyc/users/referral-codes"), fresh, &body);
    };
    struct Case
    {
        const char *code;
        int status;
        Json data;
    };
    // The own code comes first, while no referrer is set, so its refusal cannot be put down to an
    // earlier choice. The unknown code comes last and still gets the "not valid" text, not the
    // "already entered" one, so validity is judged before the referrer already set.
    const std::vector<Case> cases = {
        {"NEWUSER1", 400, "Bạn không thể dùng mã giới thiệu của chính mình"},
        {"DEMO2026", 200, "OK"},
        {"demo2026", 200, "OK"}, // the same referrer again
        {"REF00001", 400, "Bạn đã nhập mã giới thiệu trước đó"},
        {"NOPE1234", 400, "Mã giới thiệu không hợp lệ"},
    };
    for (const Case &c : cases) {
        const Reply reply = refer(c.code);
        EXPECT_EQ(reply.status, c.status) << c.code;
        EXPECT_EQ(reply.json()["data"], c.data) << c.code;
    }
    // Signs in with the given email and collects the user ids on the first page of that user's
    // list of new referees.
    const auto refereesOf = [&](const QString &email, const char *uid) {
        const Json body = {{"status", "new"}, {"page", 1}};
        const Json listed = f.client
                                ->api("POST",
                                      QStringLiteral("ekyc/users/") + QLatin1String(uid) +
                                          QStringLiteral("/referees"),
                                      f.client->idToken(email, password), &body)
                                .json()["data"]["items"];
        std::vector<std::string> ids;
        for (const Json &item : listed)
            ids.push_back(item["user_id"]);
        return ids;
    };
    // The accepted code must show on the referrer's side as well, not just in the reply to the
    // user who entered it.
    const auto demos = refereesOf(QStringLiteral("demo@tovra.vn"), kDemoUid);
    EXPECT_NE(std::find(demos.begin(), demos.end(), kNewUid), demos.end());
    // An empty list here shows that the refused attempts did not add a referee.
    EXPECT_TRUE(
        refereesOf(QStringLiteral("lan.nguyen@tovra.vn"), "ref0000000000000000000001").empty());
}

// Goes through the whole life of a Smart OTP: not registered, enrolled, first code, PIN and code
// checks, then blocked. Each check needs the state made by the one before it.
TEST(SandboxBackend, SmartOtpEnrolmentPinAndCodes)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const Json device = {{"device_id", ""}};
    const auto check = [&] {
        return f.client->api("POST", QStringLiteral("ekyc/totp/check/registration"), token, &device)
            .json()["data"];
    };
    // With nothing enrolled there is no other device to differ from, so is_same_device is already
    // true.
    EXPECT_EQ(check(),
              (Json{{"did_register", false}, {"is_same_device", true}, {"is_blocked", false}}));

    // The code is requested for the same action that the enrolment below names.
    const Json send = {{"email", "demo@tovra.vn"}, {"action", "register-totp-pin"}};
    ASSERT_EQ(
        f.client->api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), token, &send).status,
        200);
    const std::string pinHash = "$2b$10$abcdefghijklmnopqrstuuQ3dJ0m1yY2c8y9jK8Xo0O0aVq6yC5uG";
    const Json enrol = {
        {"email_otp", f.client->lastCode(QStringLiteral("demo@tovra.vn")).toStdString()},
        {"pin", pinHash},
        {"device_id", ""},
        {"action", "register-totp-pin"}};
    const Reply enrolled =
        f.client->api("POST", QStringLiteral("ekyc/totp/verify/registration"), token, &enrol);
    ASSERT_EQ(enrolled.status, 200) << enrolled.body.toStdString();
    const QString secret = QString::fromStdString(enrolled.json()["data"]);
    // Base32 puts five bits in a character, so 32 characters carry 160 bits, or 20 bytes.
    EXPECT_EQ(secret.size(), 32);

    // The codes depend on time, so it is read from the sandbox's clock and not the machine's, and
    // turned from milliseconds into seconds.
    const qint64 now =
        f.client->get(QStringLiteral("/__sandbox/clock")).json()["nowMs"].get<qint64>() / 1000;
    // Five minutes ahead is ten steps of 30 seconds, well past the drift that is allowed.
    const Json wrongFirst = {{"otp", totpCode(secret, now + 300).toStdString()}};
    EXPECT_EQ(f.client->api("POST", QStringLiteral("ekyc/totp/verify/first"), token, &wrongFirst)
                  .json()["data"],
              false);
    const Json first = {{"otp", totpCode(secret, now).toStdString()}};
    EXPECT_EQ(f.client->api("POST", QStringLiteral("ekyc/totp/verify/first"), token, &first)
                  .json()["data"],
              true);
    // The check that said false at the start now sees the registration.
    EXPECT_EQ(check()["did_register"], true);

    // The PIN travels as its hash; a check sends the same string as the enrolment did.
    const Json pin = {{"pin", pinHash}};
    const Json wrongPin = {{"pin", "$2b$10$other"}};
    EXPECT_EQ(
        f.client->api("POST", QStringLiteral("ekyc/totp/verify/pin"), token, &pin).json()["data"],
        true);
    EXPECT_EQ(f.client->api("POST", QStringLiteral("ekyc/totp/verify/pin"), token, &wrongPin)
                  .json()["data"],
              false);
    // The code already used for the first check is taken again here, so that check does not use it
    // up.
    const Reply confirmed =
        f.client->api("POST", QStringLiteral("ekyc/totp/verify"), token, &first);
    EXPECT_TRUE(confirmed.json()["data"].is_string()) << confirmed.body.toStdString();
    // A wrong code gives 400 on this route, while the first check above answers with false in
    // "data".
    EXPECT_EQ(f.client->api("POST", QStringLiteral("ekyc/totp/verify"), token, &wrongFirst).status,
              400);

    ASSERT_EQ(f.client->api("POST", QStringLiteral("ekyc/totp/block"), token).status, 200);
    EXPECT_EQ(check()["is_blocked"], true);
    // A code that was accepted a moment ago is now refused, so the block outweighs a right answer.
    EXPECT_EQ(f.client->api("POST", QStringLiteral("ekyc/totp/verify"), token, &first).status, 400);
}

TEST(SandboxTotp, MatchesTheRfc6238Vectors)
{
    // RFC 6238 SHA-1 secret "12345678901234567890"; six-digit tails of its eight-digit vectors.
    const QString secret = base32Encode(QByteArrayLiteral("12345678901234567890"));
    EXPECT_EQ(secret, QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ"));
    // Second 59 lies in step 1, as 59 / 30 rounds down to 1.
    EXPECT_EQ(totpCode(secret, 59), QStringLiteral("287082"));
    // This code starts with a zero, which would be lost if codes were handled as plain numbers.
    EXPECT_EQ(totpCode(secret, 1111111109), QStringLiteral("081804"));
    EXPECT_EQ(totpCode(secret, 2000000000), QStringLiteral("279037"));
    // Second 89 is in step 2, one after the code's step 1, so the code still counts. Second 149
    // below is in step 4, three steps on, and it does not.
    EXPECT_TRUE(totpAccepts(secret, QStringLiteral("287082"), 59 + 30));
    EXPECT_FALSE(totpAccepts(secret, QStringLiteral("287082"), 59 + 90));
}

/// The demo user enrolled in Smart OTP; the fixture keeps the secret and the PIN hash.
struct SmartOtpUser
{
    // Declared first, so the client exists before the constructor's body uses it and goes away
    // after the other members.
    SandboxFixture f;
    QByteArray token;
    QString secret;
    std::string pinHash = "$2b$10$abcdefghijklmnopqrstuuQ3dJ0m1yY2c8y9jK8Xo0O0aVq6yC5uG";

    // Repeats the enrolment in its required order: sign in, request a code, enrol with it, confirm
    // a first code. It uses EXPECT because GoogleTest's ASSERT macros return from the function,
    // which a constructor does not allow. A data directory is passed in by the test that restarts
    // the sandbox.
    explicit SmartOtpUser(const QString &dataDir = {}) : f(dataDir)
    {
        token = f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
        // No address is given here, and the code is then read from the demo user's own.
        const Json send = {{"action", "register-totp-pin"}};
        EXPECT_EQ(f.client->api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), token, &send)
                      .status,
                  200);
        const Json enrol = {
            {"email_otp", f.client->lastCode(QStringLiteral("demo@tovra.vn")).toStdString()},
            {"pin", pinHash},
            {"device_id", ""},
            {"action", "register-totp-pin"}};
        secret = QString::fromStdString(
            f.client->api("POST", QStringLiteral("ekyc/totp/verify/registration"), token, &enrol)
                .json()["data"]);
        const Json first = {{"otp", totpCode(secret, nowS()).toStdString()}};
        EXPECT_EQ(f.client->api("POST", QStringLiteral("ekyc/totp/verify/first"), token, &first)
                      .json()["data"],
                  true);
    }
    // Asks the sandbox on each call, so the result stays right after a test has set its clock.
    qint64 nowS()
    {
        return f.client->get(QStringLiteral("/__sandbox/clock")).json()["nowMs"].get<qint64>() /
               1000;
    }
    Reply call(const char *route, const Json &body)
    {
        return f.client->api("POST", QLatin1String(route), token, &body);
    }
};

// Each of the three other actions is tried with a foreign address: the request succeeds, but the
// code must land at the signed-in user's own address.
TEST(SandboxBackend, OnlyAProfileChangeCodeGoesToTheAddressTheBodyNames)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const auto sendTo = [&](const char *email, const char *action) {
        Json send = {{"email", email}};
        // An empty string leaves the field out altogether, as an order's request does.
        if (*action)
            send["action"] = action;
        return f.client->api("POST", QStringLiteral("ekyc/v1/user/email/send/otp"), token, &send)
            .status;
    };
    // An order's code (no action) places orders; the enrolment's makes a Smart OTP.
    for (const char *action : {"", "register-totp-pin", "something-else"}) {
        (void)f.client->postJson(QStringLiteral("/__sandbox/reset"), Json::object());
        // The token was issued before the reset above and must still be accepted after it.
        ASSERT_EQ(sendTo("attacker@evil.test", action), 200) << action;
        EXPECT_TRUE(f.client->lastCode(QStringLiteral("attacker@evil.test")).isEmpty()) << action;
        // Relies on the reset at the start of the round; without it a code from the round before
        // could satisfy this check.
        EXPECT_FALSE(f.client->lastCode(QStringLiteral("demo@tovra.vn")).isEmpty()) << action;
    }
    ASSERT_EQ(sendTo("new.address@tovra.test", "update-info"), 200);
    EXPECT_FALSE(f.client->lastCode(QStringLiteral("new.address@tovra.test")).isEmpty());
}

// Runs the same sequence on the PIN route and on the code route, since either one can block the
// user.
TEST(SandboxBackend, FiveWrongSmartOtpTriesInARowBlock)
{
    const std::vector<std::pair<const char *, const char *>> checks = {
        {"ekyc/totp/verify/pin", "pin"}, {"ekyc/totp/verify", "otp"}};
    for (const auto &[route, key] : checks) {
        // A new user for each route, so the block from the first round does not reach the second.
        SmartOtpUser u;
        // std::string makes this compare the text; two char pointers would compare addresses.
        const Json wrong = {{key, key == std::string("pin") ? "$2b$10$wrong" : "000000"}};
        const Json right = key == std::string("pin")
                               ? Json{{"pin", u.pinHash}}
                               : Json{{"otp", totpCode(u.secret, u.nowS()).toStdString()}};
        // A right answer between wrong ones starts the count again.
        for (int i = 0; i < 4; ++i)
            (void)u.call(route, wrong);
        // Four misses are still below the limit, so the right answer must be taken.
        EXPECT_EQ(u.call(route, right).status, 200) << route;
        // Now five in a row, with no right answer between them, which reaches the limit.
        for (int i = 0; i < 5; ++i)
            (void)u.call(route, wrong);
        // The same answer that got 200 above is refused, so the 400 comes from the block and not
        // from the answer.
        const Reply afterwards = u.call(route, right);
        EXPECT_EQ(afterwards.status, 400) << route << " " << afterwards.body.toStdString();
        EXPECT_EQ(u.call("ekyc/totp/check/registration", Json{{"device_id", ""}})
                      .json()["data"]["is_blocked"],
                  true)
            << route;
    }
}

// Four misses before the restart and one after it make five. Were the count lost with the restart,
// the last miss would be the first of a new row and the right PIN would still pass.
TEST(SandboxBackend, WrongSmartOtpPinsAreCountedAcrossARestart)
{
    // Declared before the user, so the directory is removed only after the sandbox that works in
    // it is gone.
    QTemporaryDir data;
    SmartOtpUser u(data.path());
    const Json wrong = {{"pin", "$2b$10$wrong"}};
    for (int i = 0; i < 4; ++i)
        (void)u.call("ekyc/totp/verify/pin", wrong);
    u.f.restart();
    (void)u.call("ekyc/totp/verify/pin", wrong);
    EXPECT_EQ(u.call("ekyc/totp/verify/pin", Json{{"pin", u.pinHash}}).status, 400);
    // The block is also reported by the registration check, not just felt as a refused PIN.
    EXPECT_EQ(u.call("ekyc/totp/check/registration", Json{{"device_id", ""}})
                  .json()["data"]["is_blocked"],
              true);
}

TEST(SandboxBackend, SmartOtpCodesAcceptOneStepOfDriftAtMost)
{
    SmartOtpUser u;
    // The middle of a 30-second step, so that the checks below stay inside it.
    const qint64 now = (u.nowS() / 30 + 1) * 30 + 15;
    // The route takes milliseconds. From second 1000, in step 33, the clock goes to 34 * 30 + 15 =
    // 1035; the jump is 16 to 45 seconds forward, so the sign-in is hardly aged by it.
    ASSERT_EQ(u.f.client->postJson(QStringLiteral("/__sandbox/clock"), Json{{"nowMs", now * 1000}})
                  .status,
              200);
    for (const auto &[shift, accepted] :
         std::vector<std::pair<qint64, bool>>{{-30, true}, {30, true}, {-60, false}, {60, false}}) {
        // Wrong answers in between must not block the user: a right one resets the count.
        const Json code = {{"otp", totpCode(u.secret, now + shift).toStdString()}};
        // A shift of 30 seconds gives the code of the step before or after, which passes; 60
        // seconds is two steps away and must fail. The comparison turns the status into a yes or
        // no to match the table.
        EXPECT_EQ(u.call("ekyc/totp/verify", code).status == 200, accepted) << shift;
        (void)u.call("ekyc/totp/verify", Json{{"otp", totpCode(u.secret, now).toStdString()}});
    }
}

} // namespace
} // namespace tovra::sandbox::test
