/*
 * Drives the sandbox's account endpoints over HTTP and checks their answers: sign-up, sign-in,
 * token refresh, lookup, update, deletion and password reset, including the HTML page that a
 * mailed reset link opens. Each test builds its own SandboxFixture and talks to the server through
 * that fixture's client. Tokens and one-time codes taken from one reply go into later requests, so
 * the order of calls inside a test matters. Where time has to pass, the sandbox's clock is moved
 * and the test does not wait. Replies are read as JSON, or as UTF-8 text where a page is expected.
 */
#include "sandbox_test_client.h"

#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

// A test appends the operation, such as accounts:lookup, to get the request path. It begins with a
// slash because the service's host name is here part of the path on the sandbox.
const QString kIdentity = QStringLiteral("/identitytoolkit.googleapis.com/v1/");

// Reads a JWT's claims without checking its signature: the token is split at its dots, and the
// second part, the payload, is decoded from base64url and parsed. parts.value(1) gives an empty
// array when there is no dot, where indexing would go out of range.
Json identityJwtClaims(const std::string &token)
{
    const QList<QByteArray> parts = QByteArray::fromStdString(token).split('.');
    return tovra::json::parse(
        QByteArray::fromBase64(parts.value(1), QByteArray::Base64UrlEncoding));
}

// Follows one new account through its tokens: the localId given at sign-up has to come back from
// the sign-in, the token's claims, the refresh and the lookup.
TEST(SandboxIdentity, SignUpSignInRefreshAndLookup)
{
    SandboxFixture f;
    const Json created =
        f.client->signUp(QStringLiteral("lan@tovra.vn"), QStringLiteral("Secret#123"));
    // The next steps read fields of this reply, so a failed sign-up ends the test here and prints
    // the reply.
    ASSERT_TRUE(created.contains("idToken")) << created.dump();
    const std::string uid = created["localId"];

    // The capitals differ from the address signed up with, so this sign-in works only if case is
    // ignored. The email claim is expected in lower case.
    const Json signedIn =
        f.client->signIn(QStringLiteral("LAN@tovra.vn"), QStringLiteral("Secret#123"));
    // value with a default turns a reply without localId into an empty string, so an error reply
    // fails the comparison and is printed.
    ASSERT_EQ(signedIn.value("localId", ""), uid) << signedIn.dump();
    const Json claims = identityJwtClaims(signedIn["idToken"]);
    EXPECT_EQ(claims["user_id"], uid);
    EXPECT_EQ(claims["sub"], uid);
    EXPECT_EQ(claims["email"], "lan@tovra.vn");
    EXPECT_GT(claims["exp"].get<qint64>(), claims["iat"].get<qint64>());

    // The fields go as a form here, so the refresh token is percent-encoded; a bare & in it would
    // end the field and a + could be read as a space.
    const Reply refreshed =
        f.client->send("POST", QStringLiteral("/securetoken.googleapis.com/v1/token?key=test"),
                       "grant_type=refresh_token&refresh_token=" +
                           QUrl::toPercentEncoding(
                               QString::fromStdString(signedIn["refreshToken"].get<std::string>())),
                       {{"content-type", "application/x-www-form-urlencoded"}});
    ASSERT_EQ(refreshed.status, 200) << refreshed.body.toStdString();
    // This endpoint names its fields id_token and user_id, where the other account replies have
    // idToken and localId.
    const std::string freshToken = refreshed.json()["id_token"];
    EXPECT_EQ(refreshed.json()["user_id"], uid);

    // Using the refreshed token, not the first one, shows that it is accepted as a credential.
    const Reply lookup = f.client->postJson(kIdentity + QStringLiteral("accounts:lookup"),
                                            Json{{"idToken", freshToken}});
    ASSERT_EQ(lookup.status, 200);
    EXPECT_EQ(lookup.json()["users"][0]["localId"], uid);
    EXPECT_EQ(lookup.json()["users"][0]["email"], "lan@tovra.vn");
    EXPECT_FALSE(lookup.json()["users"][0]["emailVerified"].get<bool>());
}

// Sends a table of bad requests and expects 400 with the right code for each. EXPECT lets the loop
// go on, so one failing row does not hide the others.
TEST(SandboxIdentity, RefusalsCarryTheServiceErrorCodes)
{
    SandboxFixture f;
    struct Case
    {
        const char *operation;
        Json body;
        // Compared with the whole of error.message, so a code followed by an explanation, as for
        // the weak password, has to be given in full.
        std::string code;
    };
    // The rows rely on accounts present from the start: demo must exist, locked must be disabled
    // and nobody must be absent. The password 12345 has five characters, one short of the six the
    // message asks for. The number 12345 sent as an email shows that a value of the wrong JSON
    // type is refused like a malformed address.
    const std::vector<Case> cases = {
        {"accounts:signInWithPassword",
         {{"email", "demo@tovra.vn"}, {"password", "wrong-one"}},
         "INVALID_PASSWORD"},
        {"accounts:signInWithPassword",
         {{"email", "nobody@tovra.vn"}, {"password", "Tovra@2026"}},
         "EMAIL_NOT_FOUND"},
        {"accounts:signInWithPassword",
         {{"email", "locked@tovra.vn"}, {"password", "Tovra@2026"}},
         "USER_DISABLED"},
        {"accounts:signUp",
         {{"email", "demo@tovra.vn"}, {"password", "Tovra@2026"}},
         "EMAIL_EXISTS"},
        {"accounts:signUp",
         {{"email", "short@tovra.vn"}, {"password", "12345"}},
         "WEAK_PASSWORD : Password should be at least 6 characters"},
        {"accounts:signUp",
         {{"email", "not-an-email"}, {"password", "Tovra@2026"}},
         "INVALID_EMAIL"},
        {"accounts:signUp", {{"email", 12345}}, "INVALID_EMAIL"},
        {"accounts:lookup", {{"idToken", "abc.def.ghi"}}, "INVALID_ID_TOKEN"},
        {"accounts:signInWithCustomToken", {{"token", "forged"}}, "INVALID_CUSTOM_TOKEN"},
        {"accounts:sendOobCode",
         {{"requestType", "PASSWORD_RESET"}, {"email", "nobody@tovra.vn"}},
         "EMAIL_NOT_FOUND"},
    };
    for (const auto &c : cases) {
        const Reply reply = f.client->postJson(kIdentity + QLatin1String(c.operation), c.body);
        EXPECT_EQ(reply.status, 400) << c.operation;
        EXPECT_EQ(reply.json()["error"]["message"], c.code)
            << c.operation << " " << reply.body.toStdString();
    }
}

// After five wrong passwords even the right one is refused, until the clock has moved on.
TEST(SandboxIdentity, RepeatedWrongPasswordsLockTheAccountForAWhile)
{
    SandboxFixture f;
    // The replies do not matter here, only the failures they stand for. The sixth sign-in below
    // sends the right password, so its refusal comes from the lock and not from the password.
    for (int i = 0; i < 5; ++i)
        (void)f.client->signIn(QStringLiteral("new@tovra.vn"), QStringLiteral("wrong-one"));
    const Json locked =
        f.client->signIn(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    // The start of the message is compared, so any explanation after the code makes no difference.
    EXPECT_TRUE(QString::fromStdString(locked["error"]["message"])
                    .startsWith(QLatin1String("TOO_MANY_ATTEMPTS_TRY_LATER")));
    // Six minutes, 6 * 60 * 1000 = 360,000 ms, have to be enough to lift the lock; its exact
    // length is not pinned down.
    f.client->shiftClock(6 * 60 * 1000);
    EXPECT_TRUE(f.client->signIn(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"))
                    .contains("idToken"));
}

// Two matters share one account: a token past its lifetime is refused, and a code from the outbox
// resets the password. The clock stays shifted for the second part, so the code is requested after
// the shift; requested before, it would have aged along with the token.
TEST(SandboxIdentity, ExpiredTokensAreRefusedAndPasswordResetGoesThroughTheOutbox)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    // One second more than an hour: 3601 * 1000 = 3,601,000 ms. The token was issued before the
    // shift, so it is at least that old at the lookup.
    f.client->shiftClock(3601 * 1000);
    const Reply expired = f.client->postJson(kIdentity + QStringLiteral("accounts:lookup"),
                                             Json{{"idToken", token.toStdString()}});
    EXPECT_EQ(expired.json()["error"]["message"], "TOKEN_EXPIRED");

    ASSERT_EQ(f.client
                  ->postJson(kIdentity + QStringLiteral("accounts:sendOobCode"),
                             Json{{"requestType", "PASSWORD_RESET"}, {"email", "new@tovra.vn"}})
                  .status,
              200);
    const QString code = f.client->lastCode(QStringLiteral("new@tovra.vn"));
    // With an empty code the reset would fail for a reason that has nothing to do with resets, so
    // the test stops here.
    ASSERT_FALSE(code.isEmpty());
    const Reply reset =
        f.client->postJson(kIdentity + QStringLiteral("accounts:resetPassword"),
                           Json{{"oobCode", code.toStdString()}, {"newPassword", "Fresh#2027"}});
    ASSERT_EQ(reset.status, 200) << reset.body.toStdString();
    // The old password has to stop working and the new one has to start; either check alone would
    // miss half of the change.
    EXPECT_EQ(f.client->signIn(QStringLiteral("new@tovra.vn"),
                               QStringLiteral("Tovra@2026"))["error"]["message"],
              "INVALID_PASSWORD");
    EXPECT_TRUE(f.client->signIn(QStringLiteral("new@tovra.vn"), QStringLiteral("Fresh#2027"))
                    .contains("idToken"));
    // A code works once.
    EXPECT_EQ(f.client
                  ->postJson(kIdentity + QStringLiteral("accounts:resetPassword"),
                             Json{{"oobCode", code.toStdString()}, {"newPassword", "Other#2027"}})
                  .json()["error"]["message"],
              "INVALID_OOB_CODE");
}

// Covers provider sign-in, then the update and deletion of one account. The token taken midway
// serves the refused claims update, the rename and the deletion, so it has to stay valid across
// the claims change between them. The deletion comes last because nobody can sign in to the
// account afterwards.
TEST(SandboxIdentity, ProviderSignInUpdateCustomClaimsAndDelete)
{
    SandboxFixture f;
    // The provider's token travels in postBody, a form-encoded string inside the JSON. It has to
    // lead to an account that already exists, hence isNewUser is expected to be false.
    const Reply idp =
        f.client->postJson(kIdentity + QStringLiteral("accounts:signInWithIdp"),
                           Json{{"postBody", "id_token=sandbox-google-demo&providerId=google.com"},
                                {"requestUri", "http://localhost"},
                                {"returnSecureToken", true}});
    ASSERT_EQ(idp.status, 200) << idp.body.toStdString();
    EXPECT_EQ(idp.json()["email"], "google.demo@tovra.vn");
    EXPECT_FALSE(idp.json()["isNewUser"].get<bool>());
    EXPECT_EQ(f.client
                  ->postJson(kIdentity + QStringLiteral("accounts:signInWithIdp"),
                             Json{{"postBody", "id_token=real-google-token&providerId=google.com"}})
                  .status,
              400);

    // Custom claims are set by the sandbox only.
    const QByteArray token =
        f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    // With the user's own idToken the request speaks for the user, and setting claims gets 403.
    // customAttributes is a JSON object written as a string, hence the escaped quotes.
    EXPECT_EQ(f.client
                  ->postJson(kIdentity + QStringLiteral("accounts:update"),
                             Json{{"idToken", token.toStdString()},
                                  {"customAttributes", "{\"extend_time\":5}"}})
                  .status,
              403);
    // The account is picked by localId and no idToken is sent, and now the claims are accepted.
    // kNewUid has to be the uid of the account that signs in below, or the new claim would not
    // show up in its token.
    ASSERT_EQ(f.client
                  ->postJson(kIdentity + QStringLiteral("accounts:update"),
                             Json{{"localId", kNewUid},
                                  {"customAttributes", "{\"recurring_billing\":true}"}})
                  .status,
              200);
    // Claims are written into a token when it is issued, so the earlier token cannot show the
    // change and a new sign-in is needed.
    const Json claims = identityJwtClaims(
        f.client->signIn(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"))["idToken"]);
    EXPECT_EQ(claims["recurring_billing"], true);

    // The name holds a letter outside ASCII, so it comes back equal only if UTF-8 survives both
    // the request and the reply.
    const Reply renamed =
        f.client->postJson(kIdentity + QStringLiteral("accounts:update"),
                           Json{{"idToken", token.toStdString()}, {"displayName", "Chị Lan"}});
    EXPECT_EQ(renamed.json()["displayName"], "Chị Lan");
    ASSERT_EQ(f.client
                  ->postJson(kIdentity + QStringLiteral("accounts:delete"),
                             Json{{"idToken", token.toStdString()}})
                  .status,
              200);
    // A deleted account answers like an address that was never signed up, with the code the table
    // of refusals expects for nobody.
    EXPECT_EQ(f.client->signIn(QStringLiteral("new@tovra.vn"),
                               QStringLiteral("Tovra@2026"))["error"]["message"],
              "EMAIL_NOT_FOUND");
}

// A token's iat counts whole seconds, so tokens issued just before and just after a password
// change can carry the same value. The test forces both into one second: the old tokens must be
// refused and the new ones accepted, which a comparison of iat with the time of the change cannot
// decide.
TEST(SandboxIdentity, APasswordChangeRevokesTokensOfTheSameSecond)
{
    SandboxFixture f;
    const auto atSecond = [&] {
        // The start of the next whole second, so that both steps below fall into it.
        const qint64 now =
            f.client->get(QStringLiteral("/__sandbox/clock")).json()["nowMs"].get<qint64>();
        // The division drops the milliseconds: 5,250 gives (5 + 1) * 1000 = 6,000, and 5,000 gives
        // 6,000 as well, so the result lies after the time that was read.
        return (now / 1000 + 1) * 1000;
    };
    const qint64 second = atSecond();
    ASSERT_EQ(
        f.client->postJson(QStringLiteral("/__sandbox/clock"), Json{{"nowMs", second}}).status,
        200);
    const Json old =
        f.client->signIn(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    ASSERT_TRUE(old.contains("idToken"));
    // Setting the same time again takes back whatever the clock gained during the sign-in; without
    // it the password change could fall into the next second.
    ASSERT_EQ(
        f.client->postJson(QStringLiteral("/__sandbox/clock"), Json{{"nowMs", second}}).status,
        200);
    // returnSecureToken asks for new tokens in the reply, and these are set against the old pair
    // below.
    const Reply changed = f.client->postJson(kIdentity + QStringLiteral("accounts:update"),
                                             Json{{"idToken", old["idToken"]},
                                                  {"password", "Changed#2026"},
                                                  {"returnSecureToken", true}});
    ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
    const Json fresh = changed.json();
    // Guards the setup: with different iat values the refusals below could come from a plain
    // comparison of times and would prove nothing about a shared second.
    ASSERT_EQ(identityJwtClaims(old["idToken"])["iat"], identityJwtClaims(fresh["idToken"])["iat"])
        << "both tokens of the same second";

    const auto lookup = [&](const Json &token) {
        return f.client->postJson(kIdentity + QStringLiteral("accounts:lookup"),
                                  Json{{"idToken", token}});
    };
    // Both pairs are tried in both uses, the id token at the lookup and the refresh token at the
    // token endpoint. The change has to end the old pair in each.
    EXPECT_EQ(lookup(old["idToken"]).json()["error"]["message"], "INVALID_ID_TOKEN");
    EXPECT_EQ(lookup(fresh["idToken"]).status, 200);
    // The token endpoint gets its fields as JSON here and as a form in the first test; both ways
    // have to work.
    const auto refresh = [&](const Json &token) {
        return f.client->postJson(QStringLiteral("/securetoken.googleapis.com/v1/token"),
                                  Json{{"grant_type", "refresh_token"}, {"refresh_token", token}});
    };
    EXPECT_EQ(refresh(old["refreshToken"]).status, 400);
    EXPECT_EQ(refresh(fresh["refreshToken"]).status, 200);
}

// The bodies are well-formed JSON with a value of the wrong type: text for a flag or a number, a
// number for a path, an array in place of an object. Where a valid path stands beside the bad
// value, the bad value is what has to be refused. The body is printed on failure because several
// rows share a path.
TEST(SandboxIdentity, TestControlsAnswer400ToValuesOfTheWrongType)
{
    SandboxFixture f;
    const std::vector<std::pair<QString, Json>> cases = {
        {kIdentity + QStringLiteral("accounts:update"),
         {{"localId", kDemoUid}, {"disableUser", "yes"}}},
        {QStringLiteral("/__sandbox/script"), {{"path", "/api/x"}, {"times", "twice"}}},
        {QStringLiteral("/__sandbox/script"), {{"path", 5}}},
        {QStringLiteral("/__sandbox/script"), {{"path", "/api/x"}, {"delayMs", "soon"}}},
        {QStringLiteral("/__sandbox/script"), Json::array({1, 2})},
        {QStringLiteral("/__sandbox/clock"), {{"nowMs", "noon"}}},
    };
    for (const auto &[path, body] : cases)
        EXPECT_EQ(f.client->postJson(path, body).status, 400)
            << path.toStdString() << " " << body.dump();
}

/// The reset page's path of the link in the last mail to `email`, as a person follows it.
QString identityMailedResetPath(TestClient &client, const QString &email)
{
    (void)client.postJson(kIdentity + QStringLiteral("accounts:sendOobCode"),
                          Json{{"requestType", "PASSWORD_RESET"}, {"email", email.toStdString()}});
    // The address stands in a query, so it is percent-encoded; one test below uses an address with
    // an & in it.
    const Json mails = client
                           .get(QStringLiteral("/__sandbox/outbox?email=") +
                                QString::fromLatin1(QUrl::toPercentEncoding(email)))
                           .json()["mails"];
    // No mail gives an empty path and no failure here, so it is left to the caller's checks to
    // notice.
    if (mails.empty())
        return {};
    // The last entry is taken, so the outbox has to list mails in the order they were sent.
    const QString body = QString::fromStdString(mails.back()["body"].get<std::string>());
    // The match runs from the scheme to the next white space, so punctuation right after the link
    // in the mail would become part of it.
    const QRegularExpressionMatch link =
        QRegularExpression(QStringLiteral(R"(http://\S+)")).match(body);
    EXPECT_TRUE(link.hasMatch()) << body.toStdString();
    EXPECT_TRUE(link.captured().startsWith(client.baseUrl() + QStringLiteral("/__/auth/action?")))
        << "the link leads to this sandbox: " << link.captured().toStdString();
    // Cuts off the base URL and keeps path and query, the form in which the client's get takes it.
    return link.captured().mid(client.baseUrl().size());
}

/// The new password sent from the reset page's form, as a browser sends it.
Reply identityPostResetForm(TestClient &client, const QString &code, const QString &password)
{
    // Both values are percent-encoded before they are joined, & to %26 and + to %2B; otherwise a
    // password with these signs would be cut short or changed when the form is decoded.
    return client.send("POST", QStringLiteral("/__/auth/action"),
                       "mode=resetPassword&oobCode=" + QUrl::toPercentEncoding(code) +
                           "&newPassword=" + QUrl::toPercentEncoding(password),
                       {{"content-type", "application/x-www-form-urlencoded"}});
}

// Opens the mailed link, sends a password that is too short, then a good one, and then tries the
// used link again. One code serves all the steps, so each depends on what the earlier ones did to
// it.
TEST(SandboxPasswordResetPage, APersonSetsANewPasswordThroughTheMailedLinkOnce)
{
    SandboxFixture f;
    const QString email = QStringLiteral("new@tovra.vn");
    const QString path = identityMailedResetPath(*f.client, email);
    const QString code = f.client->lastCode(email);
    ASSERT_FALSE(code.isEmpty());

    const Reply page = f.client->get(path);
    ASSERT_EQ(page.status, 200) << page.body.toStdString();
    EXPECT_TRUE(page.contentType.startsWith("text/html"));
    // The page carries a code that can still set a password, so no cache may keep it.
    EXPECT_EQ(page.header("cache-control"), "no-store");
    const QString html = QString::fromUtf8(page.body);
    // These strings match the markup to the letter, so another order of attributes or other quotes
    // in the page would fail the test.
    EXPECT_TRUE(html.contains(QStringLiteral("<form method=\"post\" action=\"/__/auth/action\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("name=\"oobCode\" value=\"") + code + u'"'));
    EXPECT_TRUE(html.contains(email));

    // The service's own rule: too short is refused on the page, and the link still works.
    const Reply tooShort = identityPostResetForm(*f.client, code, QStringLiteral("12345"));
    // Five characters are one too few. The answer has to hold the newPassword field again, so that
    // the person can try once more from the same page.
    EXPECT_EQ(tooShort.status, 400);
    EXPECT_TRUE(QString::fromUtf8(tooShort.body).contains(QStringLiteral("ít nhất 6 ký tự")));
    EXPECT_TRUE(QString::fromUtf8(tooShort.body).contains(QStringLiteral("name=\"newPassword\"")));

    // Letters outside ASCII, a space, an & and a + all need encoding in a form. The sign-in with
    // the same text below shows that the password arrived whole.
    const QString fresh = QStringLiteral("Mới mật&khẩu+1");
    const Reply done = identityPostResetForm(*f.client, code, fresh);
    ASSERT_EQ(done.status, 200) << done.body.toStdString();
    EXPECT_TRUE(QString::fromUtf8(done.body).contains(QStringLiteral("Đã đổi mật khẩu")));
    EXPECT_EQ(f.client->signIn(email, QStringLiteral("Tovra@2026"))["error"]["message"],
              "INVALID_PASSWORD");
    EXPECT_TRUE(f.client->signIn(email, fresh).contains("idToken"));

    // Used, it opens the error page, and a second form sent with it changes nothing.
    const Reply again = f.client->get(path);
    EXPECT_EQ(again.status, 400);
    EXPECT_TRUE(QString::fromUtf8(again.body).contains(QStringLiteral("đã được dùng")));
    EXPECT_EQ(identityPostResetForm(*f.client, code, QStringLiteral("Other#2027")).status, 400);
    // The refused form's 400 alone would not show that the password was left in place; this
    // sign-in does.
    EXPECT_TRUE(f.client->signIn(email, fresh).contains("idToken"));
}

// Collects links that have to end on an error page with 400, and checks that neither the account's
// address nor a code from the query reaches a page as live markup.
TEST(SandboxPasswordResetPage, WrongExpiredOrOtherLinksOpenTheErrorPageAndNothingIsEchoedRaw)
{
    SandboxFixture f;
    // An address a browser would take for markup, were it not escaped.
    const QString email = QStringLiteral("x<b>\"y'&z@tovra.vn");
    // The account has to exist first, since a reset mail for an unknown address is refused with
    // EMAIL_NOT_FOUND.
    ASSERT_TRUE(f.client->signUp(email, QStringLiteral("Secret#123")).contains("idToken"));
    const QString path = identityMailedResetPath(*f.client, email);
    const QString html = QString::fromUtf8(f.client->get(path).body);
    // The escaped address has to be there and the raw markup must not, as a page could hold both.
    // toHtmlEscaped leaves a single quote as it is, so the page has to do the same to match.
    EXPECT_TRUE(html.contains(email.toHtmlEscaped())) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<b>\"y"))) << html.toStdString();

    // A valid code, for the row that sends it with another mode. That row must not use it up,
    // because the end of the test expects the message for an expired link.
    const QString code = f.client->lastCode(email);
    struct Case
    {
        const char *what;
        QString path;
        // UTF-8 text that the page has to contain. All rows answer 400, so this is what tells an
        // unknown code from one meant for another use.
        const char *says;
    };
    const std::vector<Case> cases = {
        {"a wrong code", QStringLiteral("/__/auth/action?mode=resetPassword&oobCode=wrong"),
         "không hợp lệ"},
        {"no code", QStringLiteral("/__/auth/action?mode=resetPassword"), "không hợp lệ"},
        {"a code for another use",
         QStringLiteral("/__/auth/action?mode=verifyEmail&oobCode=") + code,
         "không dùng để đặt lại"},
        {"markup for a code", QStringLiteral("/__/auth/action?oobCode=%3Cscript%3E"),
         "không hợp lệ"},
    };
    for (const Case &c : cases) {
        const Reply reply = f.client->get(c.path);
        EXPECT_EQ(reply.status, 400) << c.what;
        EXPECT_TRUE(QString::fromUtf8(reply.body).contains(QString::fromUtf8(c.says))) << c.what;
        // Matters for the row whose code is percent-encoded markup, which turns into a script tag
        // once the query is decoded.
        EXPECT_FALSE(reply.body.contains("<script>")) << c.what;
    }
    // It expires on the sandbox's clock, an hour on.
    f.client->shiftClock(61 * 60 * 1000);
    // The same path opened the form earlier. 61 * 60 * 1000 = 3,660,000 ms later the code is
    // unused but too old.
    const Reply expired = f.client->get(path);
    EXPECT_EQ(expired.status, 400);
    EXPECT_TRUE(QString::fromUtf8(expired.body).contains(QStringLiteral("đã hết hạn")));
    EXPECT_EQ(identityPostResetForm(*f.client, code, QStringLiteral("Other#2027")).status, 400);
    // The password from the sign-up still works, so neither the odd links nor the expired form
    // changed it.
    EXPECT_TRUE(f.client->signIn(email, QStringLiteral("Secret#123")).contains("idToken"));
}

} // namespace
} // namespace tovra::sandbox::test
