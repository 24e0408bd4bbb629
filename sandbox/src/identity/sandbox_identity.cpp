/*
 * Answers sign-in requests in the shape of Google's Identity Toolkit and its secure token
 * exchange, using the sandbox's own accounts. A request is parsed once and sent to a handler by
 * the last segment of its path. Sign-ins end in identityTokens, which stamps the login time, saves
 * the account and issues a token pair, while requests for a signed-in user begin with
 * identityAccountOfToken. Mailed codes and refresh tokens are looked up by hash. Handlers change
 * an account in memory and save it last, so a refusal on the way stores nothing.
 */
#include "sandbox_identity.h"

#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_identity_provider.h"
#include "sandbox_json_body.h"
#include "sandbox_jwt.h"
#include "sandbox_oob_codes.h"
#include "sandbox_password.h"
#include "sandbox_request_body.h"

#include "core/json/json_reader.h"

#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// Failed passwords older than this, 300000 ms, stop counting towards the lock.
constexpr qint64 kLockWindowMs = 5 * 60 * 1000;
// The fifth failure within the window still gets the ordinary wrong-password answer; the attempt
// after it is the first to meet the lock.
constexpr int kLockAttempts = 5;
// The reset mail tells the user the link lasts one hour, so its text has to change together with
// this value.
constexpr qint64 kOobLifetimeMs = 60 * 60 * 1000;
// In seconds, unlike the two times in milliseconds above, because it is compared with the
// auth_time claim.
constexpr qint64 kRecentSignInS = 5 * 60;

// The error's name travels in message, where clients of this API look for it, and the HTTP status
// is repeated as code.
HttpResponse identityError(const std::string &code, int status = 400)
{
    return HttpResponse::json(
        status,
        J{{"error",
           {{"code", status},
            {"message", code},
            {"errors",
             J::array({{{"message", code}, {"domain", "global"}, {"reason", "invalid"}}})}}}});
}

// An absent key and a value of another type both read as empty text. A caller that must tell them
// apart has to test the body itself, as identitySignUp does for the e-mail.
std::string identityText(const J &body, const char *key)
{
    return body.contains(key) && body[key].is_string() ? body[key].get<std::string>()
                                                       : std::string();
}

bool identityValidEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    return pattern.match(email).hasMatch();
}

// The table holds hashes, so the code is hashed again to find its row. Deleting the row is what
// makes a code work only once.
void identityUseUpCode(SandboxContext &context, const QString &code)
{
    context.store.prepare("DELETE FROM oob_codes WHERE code_hash = ?")
        .bind(1, sha256Hex(code.toUtf8()))
        .run();
}

// Saves the account as a side effect, so changes the caller has not stored yet are stored here as
// well. The provider names the way of this sign-in and may differ from the account's own, as
// "custom" does.
J identityTokens(SandboxContext &context, SandboxAccount &account, const QString &provider)
{
    account.lastLoginMs = context.nowMs();
    context.saveAccount(account);
    return J{{"idToken", context.issueIdToken(account, provider).toStdString()},
             {"refreshToken", context.issueRefreshToken(account.uid).toStdString()},
             {"expiresIn", "3600"}};
}

// Optional texts are left out when empty, not sent as empty strings.
J identityUserJson(const SandboxAccount &account)
{
    J user = {{"localId", account.uid.toStdString()}};
    if (!account.email.isEmpty())
        user["email"] = account.email.toStdString();
    user["emailVerified"] = account.emailVerified;
    if (!account.displayName.isEmpty())
        user["displayName"] = account.displayName.toStdString();
    if (!account.photoUrl.isEmpty())
        user["photoUrl"] = account.photoUrl.toStdString();
    J providers = J::array();
    // The password entry depends on a stored hash and the other entry on a provider subject. An
    // account with both lists both, whatever its provider field says.
    if (!account.passwordHash.isEmpty())
        providers.push_back({{"providerId", "password"},
                             {"email", account.email.toStdString()},
                             {"federatedId", account.email.toStdString()},
                             {"rawId", account.email.toStdString()}});
    if (!account.providerSubject.isEmpty())
        providers.push_back({{"providerId", account.provider.toStdString()},
                             {"federatedId", account.providerSubject.toStdString()},
                             {"rawId", account.providerSubject.toStdString()},
                             {"email", account.email.toStdString()}});
    user["providerUserInfo"] = providers;
    // The times are sent as text, as this API does with 64-bit numbers; validSince is in seconds
    // and the two below are in milliseconds.
    user["validSince"] = std::to_string(account.validSinceS);
    user["disabled"] = account.disabled;
    user["lastLoginAt"] = std::to_string(account.lastLoginMs);
    user["createdAt"] = std::to_string(account.createdMs);
    // Claims are sent as JSON text inside the JSON answer. Null claims and an empty object both
    // count as empty and are left out.
    if (!account.claims.empty())
        user["customAttributes"] = json::write(account.claims);
    return user;
}

// Finds the account behind the body's idToken. When the result is empty, refusal holds the answer
// to send, so it must not be null. On success it is left untouched.
std::optional<SandboxAccount> identityAccountOfToken(SandboxContext &context, const J &body,
                                                     HttpResponse *refusal)
{
    const SandboxAuth auth =
        context.verifyIdToken(QByteArray::fromStdString(identityText(body, "idToken")));
    // Tested before the general failure, so that a client can tell a token it should refresh from
    // one that was never valid.
    if (auth.state == SandboxAuth::State::Expired) {
        *refusal = identityError("TOKEN_EXPIRED");
        return std::nullopt;
    }
    if (!auth.ok()) {
        *refusal = identityError("INVALID_ID_TOKEN");
        return std::nullopt;
    }
    auto account = context.accountByUid(auth.uid);
    if (!account)
        *refusal = identityError("USER_NOT_FOUND");
    return account;
}

// With neither e-mail nor password the account becomes anonymous; one without the other is
// refused.
HttpResponse identitySignUp(SandboxContext &context, const J &body)
{
    const QString email = QString::fromStdString(identityText(body, "email")).trimmed();
    const QString password = QString::fromStdString(identityText(body, "password"));
    SandboxAccount account;
    account.uid = randomId(28);
    account.createdMs = context.nowMs();
    account.provider = QStringLiteral("password");
    // An "email" that is not a text is a bad address, not an anonymous sign-up.
    if (body.contains("email") && !body["email"].is_string())
        return identityError("INVALID_EMAIL");
    if (!email.isEmpty() || !password.isEmpty()) {
        if (email.isEmpty())
            return identityError("MISSING_EMAIL");
        if (!identityValidEmail(email))
            return identityError("INVALID_EMAIL");
        if (password.isEmpty())
            return identityError("MISSING_PASSWORD");
        if (const auto refusal = newPasswordRefusal(password))
            return identityError(*refusal);
        // Asked only after the address and password have passed their own checks, so a weak
        // password is reported before a taken address.
        if (context.accountByEmail(email))
            return identityError("EMAIL_EXISTS");
        account.email = email;
        account.passwordHash = hashPassword(password);
    } else {
        account.provider = QStringLiteral("anonymous");
    }
    account.displayName = QString::fromStdString(identityText(body, "displayName"));
    J out = {{"kind", "identitytoolkit#SignupNewUserResponse"}};
    // This call stores the new account for the first time, so its fields must be complete by now.
    // The refusals above therefore leave no account behind.
    const J tokens = identityTokens(context, account, account.provider);
    out.update(tokens);
    if (!account.email.isEmpty())
        out["email"] = account.email.toStdString();
    out["localId"] = account.uid.toStdString();
    return HttpResponse::json(200, out);
}

// Checks run from cheap to costly: the input, the account, the lock and then the password hash.
// Failures are counted per uid, so an address that has no account builds up no count.
HttpResponse identitySignInWithPassword(SandboxContext &context, const J &body)
{
    const QString email = QString::fromStdString(identityText(body, "email")).trimmed();
    const QString password = QString::fromStdString(identityText(body, "password"));
    if (email.isEmpty())
        return identityError("INVALID_EMAIL");
    if (password.isEmpty())
        return identityError("MISSING_PASSWORD");
    auto account = context.accountByEmail(email);
    if (!account)
        return identityError("EMAIL_NOT_FOUND");
    if (account->disabled)
        return identityError("USER_DISABLED");
    // A reference into the context's map, so the changes below carry over to the next request.
    auto &failures = context.failedSignIns[account->uid];
    const qint64 now = context.nowMs();
    // Drops failures that have left the window: one from 299 seconds ago still counts and one from
    // 301 seconds ago does not.
    failures.removeIf([now](qint64 at) { return now - at > kLockWindowMs; });
    // Comes before the password check, so even the right password is refused during the lock. A
    // refused attempt is not added to the list, so trying again does not lengthen the lock.
    if (failures.size() >= kLockAttempts)
        return identityError("TOO_MANY_ATTEMPTS_TRY_LATER : Access to this account has been "
                             "temporarily disabled due to many failed login attempts.");
    // An account made through another provider may have no hash. That counts as a wrong password
    // and is never passed to checkPassword.
    if (account->passwordHash.isEmpty() || !checkPassword(password, account->passwordHash)) {
        failures.append(now);
        return identityError("INVALID_PASSWORD");
    }
    // A good sign-in clears the count, so earlier typing mistakes do not add up with later ones.
    failures.clear();
    J out = {{"kind", "identitytoolkit#VerifyPasswordResponse"},
             {"localId", account->uid.toStdString()},
             {"email", account->email.toStdString()},
             {"displayName", account->displayName.toStdString()},
             {"registered", true}};
    out.update(identityTokens(context, *account, QStringLiteral("password")));
    return HttpResponse::json(200, out);
}

// The token must be signed with the sandbox's key, carry the custom-token audience and hold a uid
// as text. An absent exp counts as 0 and so as expired, and a token whose exp equals the current
// second is refused as well.
HttpResponse identitySignInWithCustomToken(SandboxContext &context, const J &body)
{
    const auto claims =
        verifyJwt(QByteArray::fromStdString(identityText(body, "token")), context.jwtKey);
    if (!claims || claims->value("aud", "") != "sandbox-custom-token" ||
        !(*claims)["uid"].is_string() || claims->value("exp", qint64(0)) <= context.nowMs() / 1000)
        return identityError("INVALID_CUSTOM_TOKEN");
    // The account must already exist; none is created for an unknown uid.
    auto account =
        context.accountByUid(QString::fromStdString((*claims)["uid"].get<std::string>()));
    if (!account)
        return identityError("USER_NOT_FOUND");
    if (account->disabled)
        return identityError("USER_DISABLED");
    J out = {{"kind", "identitytoolkit#VerifyCustomTokenResponse"}};
    out.update(identityTokens(context, *account, QStringLiteral("custom")));
    out["isNewUser"] = account->lastLoginMs == 0;
    return HttpResponse::json(200, out);
}

HttpResponse identitySignInWithIdp(SandboxContext &context, const J &body)
{
    // The credential arrives as form text inside a JSON string, so it is parsed a second time.
    const auto form = parseFormText(QByteArray::fromStdString(identityText(body, "postBody")));
    QString providerId, token;
    // The form may carry an id_token, an access_token or both; when both are sent, the later one
    // is used.
    for (const auto &[name, value] : form) {
        if (name == QLatin1String("providerId"))
            providerId = value;
        else if (name == QLatin1String("id_token") || name == QLatin1String("access_token"))
            token = value;
    }
    const auto identity = parseProviderToken(token.toUtf8());
    // A providerId in the form must agree with the one in the token. Without it, the token alone
    // decides.
    if (!identity || (!providerId.isEmpty() && providerId != identity->providerId))
        return identityError(
            "INVALID_IDP_RESPONSE : The supplied auth credential is malformed or has expired.");
    bool isNew = false;
    SandboxAccount account = providerAccount(context, *identity, true, &isNew).value();
    // Tested before identityTokens, so a disabled account gets neither a new login time nor
    // tokens.
    if (account.disabled)
        return identityError("USER_DISABLED");
    J out = {{"kind", "identitytoolkit#VerifyAssertionResponse"},
             {"federatedId", identity->subject.toStdString()},
             {"providerId", identity->providerId.toStdString()},
             {"localId", account.uid.toStdString()},
             {"email", account.email.toStdString()},
             {"emailVerified", account.emailVerified}};
    out.update(identityTokens(context, account, identity->providerId));
    out["isNewUser"] = isNew;
    return HttpResponse::json(200, out);
}

// A reset is asked for by address, since a user who forgot the password cannot sign in. A
// verification needs the user's idToken and goes to the address of that account, not to one named
// in the body.
HttpResponse identitySendOobCode(SandboxContext &context, const J &body)
{
    const std::string type = identityText(body, "requestType");
    std::optional<SandboxAccount> account;
    if (type == "PASSWORD_RESET") {
        const QString email = QString::fromStdString(identityText(body, "email")).trimmed();
        if (!identityValidEmail(email))
            return identityError("INVALID_EMAIL");
        account = context.accountByEmail(email);
        if (!account)
            return identityError("EMAIL_NOT_FOUND");
    } else if (type == "VERIFY_EMAIL") {
        HttpResponse refusal;
        account = identityAccountOfToken(context, body, &refusal);
        if (!account)
            return refusal;
    } else {
        return identityError("INVALID_REQ_TYPE : Unsupported request parameters.");
    }
    // The plain code goes into the mail, while the table gets only its hash.
    const QString code = QString::fromLatin1(randomToken(24));
    context.store
        .prepare(
            "INSERT OR REPLACE INTO oob_codes(code_hash, uid, kind, expires_ms) VALUES(?,?,?,?)")
        .bind(1, sha256Hex(code.toUtf8()))
        .bind(2, account->uid)
        .bind(3, QString::fromStdString(type))
        .bind(4, context.nowMs() + kOobLifetimeMs)
        .run();
    if (type == "PASSWORD_RESET")
        // The link opens the sandbox's own reset page.
        context.sendMail(account->email, QStringLiteral("Đặt lại mật khẩu Tovra"),
                         QStringLiteral("Mở liên kết để đặt lại mật khẩu: ") + context.baseUrl +
                             QStringLiteral("/__/auth/action?mode=resetPassword&oobCode=") +
                             QString::fromLatin1(QUrl::toPercentEncoding(code)) +
                             QStringLiteral("\nLiên kết dùng được một lần, trong một giờ."),
                         code);
    else
        context.sendMail(
            account->email, QStringLiteral("Xác thực email Tovra"),
            QStringLiteral("Mở liên kết để xác thực email: mode=verifyEmail&oobCode=") + code,
            code);
    return HttpResponse::json(200, J{{"kind", "identitytoolkit#GetOobConfirmationCodeResponse"},
                                     {"email", account->email.toStdString()}});
}

// The flag says which operation was called, and the kind of the code must match it. A VERIFY_EMAIL
// code sent to the reset operation is refused and stays unused, so it still works where it
// belongs.
HttpResponse identityUseOobCode(SandboxContext &context, const J &body, bool resetPassword)
{
    const QString code = QString::fromStdString(identityText(body, "oobCode"));
    OobCode found = findOobCode(context, code);
    if (found.state == OobCode::State::Invalid)
        return identityError("INVALID_OOB_CODE");
    if (found.state == OobCode::State::Expired)
        return identityError("EXPIRED_OOB_CODE");
    // A valid code may outlive its account, so this has to be tested before the reference below is
    // taken.
    if (!found.account)
        return identityError("USER_NOT_FOUND");
    SandboxAccount &account = *found.account;
    const QString &kind = found.kind;
    if (resetPassword && kind == QLatin1String("PASSWORD_RESET")) {
        if (!body.contains("newPassword")) // a check of the code only
            return HttpResponse::json(
                200, J{{"email", account.email.toStdString()}, {"requestType", "PASSWORD_RESET"}});
        const QString password = QString::fromStdString(identityText(body, "newPassword"));
        // A weak password is refused before the code is used up, so the user can try again with
        // the same link.
        if (const auto refusal = newPasswordRefusal(password))
            return identityError(*refusal);
        resetPasswordWithCode(context, code, account, password);
    } else if (!resetPassword && kind == QLatin1String("VERIFY_EMAIL")) {
        account.emailVerified = true;
        identityUseUpCode(context, code);
        context.saveAccount(account);
    } else {
        return identityError("INVALID_OOB_CODE");
    }
    return HttpResponse::json(200, J{{"email", account.email.toStdString()},
                                     {"requestType", kind.toStdString()},
                                     {"localId", account.uid.toStdString()}});
}

} // namespace

// Only looks the code up and never uses it up. An empty or unknown code gives the result as
// constructed. An expired code carries its kind but no account, and a valid one may have no
// account when its uid is gone, which callers must test for.
OobCode findOobCode(SandboxContext &context, const QString &code)
{
    OobCode found;
    if (code.isEmpty())
        return found;
    auto statement =
        context.store.prepare("SELECT uid, kind, expires_ms FROM oob_codes WHERE code_hash = ?");
    statement.bind(1, sha256Hex(code.toUtf8()));
    if (!statement.step())
        return found;
    found.kind = statement.text(1);
    // A code that expires at this very millisecond already counts as expired.
    if (statement.integer(2) <= context.nowMs()) {
        found.state = OobCode::State::Expired;
        return found;
    }
    found.state = OobCode::State::Valid;
    found.account = context.accountByUid(statement.text(0));
    return found;
}

// One rule for sign-up, reset and update, so the three cannot drift apart. Five characters such as
// "abcde" are refused and "abcdef" passes; length is counted in UTF-16 units.
std::optional<std::string> newPasswordRefusal(const QString &password)
{
    if (password.size() < 6)
        return "WEAK_PASSWORD : Password should be at least 6 characters";
    return std::nullopt;
}

// The code must have been checked with findOobCode first, as nothing is checked here. The account
// is a copy, so the caller's own keeps the old hash.
void resetPasswordWithCode(SandboxContext &context, const QString &code, SandboxAccount account,
                           const QString &password)
{
    account.passwordHash = hashPassword(password);
    // Runs before the save, so that any change it makes to the account is stored together with the
    // new hash.
    context.revokeTokens(account);
    identityUseUpCode(context, code);
    context.saveAccount(account);
}

namespace {

// Answers for the token's own account only, as a list of one, because the API's shape allows
// several users.
HttpResponse identityLookup(SandboxContext &context, const J &body)
{
    HttpResponse refusal;
    const auto account = identityAccountOfToken(context, body, &refusal);
    if (!account)
        return refusal;
    return HttpResponse::json(200, J{{"kind", "identitytoolkit#GetAccountInfoResponse"},
                                     {"users", J::array({identityUserJson(*account)})}});
}

// All changes are made on one copy of the account and stored by the save near the end. A bad
// e-mail after good claims therefore leaves the claims unchanged in the store.
HttpResponse identityUpdate(SandboxContext &context, const J &body)
{
    std::optional<SandboxAccount> account;
    bool bySandbox = false;
    // With test controls on and no idToken, the body may name an account by localId. Such a
    // request counts as the sandbox's own: it may set claims and the disabled flag, and it skips
    // the recent sign-in test.
    if (!body.contains("idToken") && context.options.testControls && body.contains("localId")) {
        account = context.accountByUid(QString::fromStdString(identityText(body, "localId")));
        if (!account)
            return identityError("USER_NOT_FOUND");
        bySandbox = true;
    } else {
        HttpResponse refusal;
        account = identityAccountOfToken(context, body, &refusal);
        if (!account)
            return refusal;
    }
    if (body.contains("customAttributes")) {
        // A signed-in user who sends claims is refused outright, whereas a disableUser from the
        // same user is ignored below.
        if (!bySandbox)
            return identityError("PERMISSION_DENIED", 403);
        try {
            // The claims come as JSON text inside the body. Text that does not parse and JSON that
            // is not an object get the same error. The new claims replace the old ones and are not
            // merged with them.
            const J claims =
                parseClientJson(QByteArray::fromStdString(identityText(body, "customAttributes")));
            if (!claims.is_object())
                return identityError("INVALID_CLAIMS");
            account->claims = claims;
        } catch (const std::exception &) {
            return identityError("INVALID_CLAIMS");
        }
    }
    if (bySandbox && body.contains("disableUser")) {
        if (!body["disableUser"].is_boolean())
            return identityError("INVALID_DISABLE_USER");
        account->disabled = body["disableUser"].get<bool>();
    }
    if (body.contains("email")) {
        const QString email = QString::fromStdString(identityText(body, "email")).trimmed();
        if (!identityValidEmail(email))
            return identityError("INVALID_EMAIL");
        const auto other = context.accountByEmail(email);
        // Finding the user's own account is no clash, so sending the current address again is
        // accepted.
        if (other && other->uid != account->uid)
            return identityError("EMAIL_EXISTS");
        account->email = email;
        // Verification belonged to the earlier address, so the user has to verify again.
        account->emailVerified = false;
    }
    bool newTokens = false;
    if (body.contains("password")) {
        const QString password = QString::fromStdString(identityText(body, "password"));
        if (const auto refusal = newPasswordRefusal(password))
            return identityError(*refusal);
        if (!bySandbox) {
            // The token is verified a second time because identityAccountOfToken returns only the
            // account, and auth_time is in the claims.
            const SandboxAuth current =
                context.verifyIdToken(QByteArray::fromStdString(identityText(body, "idToken")));
            const qint64 authTime =
                current.claims ? current.claims->value("auth_time", qint64(0)) : 0;
            // A sign-in 300 seconds ago is still accepted and one 301 seconds ago is not. An
            // absent auth_time counts as 0 and is refused, so the user has to sign in again.
            if (context.nowMs() / 1000 - authTime > kRecentSignInS)
                return identityError("CREDENTIAL_TOO_OLD_LOGIN_AGAIN");
        }
        account->passwordHash = hashPassword(password);
        // Earlier tokens stop working with the password change. newTokens makes the answer carry a
        // fresh pair, so the client that made the change stays signed in. No refusal follows this
        // step.
        context.revokeTokens(*account);
        newTokens = true;
    }
    if (body.contains("displayName"))
        account->displayName = QString::fromStdString(identityText(body, "displayName"));
    if (body.contains("photoUrl"))
        account->photoUrl = QString::fromStdString(identityText(body, "photoUrl"));
    // Handled after the new values, so a request that both sets and deletes an attribute ends with
    // it deleted.
    for (const auto &attribute : body.value("deleteAttribute", J::array())) {
        if (attribute == "DISPLAY_NAME")
            account->displayName.clear();
        else if (attribute == "PHOTO_URL")
            account->photoUrl.clear();
    }
    context.saveAccount(*account);
    // Built before new tokens are issued, so lastLoginAt in the answer is the time of the earlier
    // login.
    J out = identityUserJson(*account);
    out["kind"] = "identitytoolkit#SetAccountInfoResponse";
    if (newTokens || RequestBody(body).flag("returnSecureToken"))
        out.update(identityTokens(context, *account, QStringLiteral("password")));
    return HttpResponse::json(200, out);
}

HttpResponse identityDelete(SandboxContext &context, const J &body)
{
    HttpResponse refusal;
    const auto account = identityAccountOfToken(context, body, &refusal);
    if (!account)
        return refusal;
    // The uid comes from the verified token, so the body cannot name another account to delete.
    context.deleteAccount(account->uid);
    return HttpResponse::json(200, J{{"kind", "identitytoolkit#DeleteAccountResponse"}});
}

} // namespace

HttpResponse handleIdentityRequest(SandboxContext &context, const HttpRequest &request)
{
    if (request.method != "POST")
        return identityError("METHOD_NOT_ALLOWED", 405);
    J body;
    try {
        body = RequestBody(request).json();
    } catch (const std::exception &) {
        return identityError("INVALID_JSON");
    }
    // Valid JSON such as a list or a number is refused too, since the handlers set out from an
    // object.
    if (!body.is_object())
        return identityError("INVALID_JSON");
    // Only the text after the last slash counts: /v1/accounts:signUp gives accounts:signUp,
    // whatever version or prefix comes before it.
    const QString operation = request.path.mid(request.path.lastIndexOf(QLatin1Char('/')) + 1);
    if (operation == QLatin1String("accounts:signUp"))
        return identitySignUp(context, body);
    if (operation == QLatin1String("accounts:signInWithPassword"))
        return identitySignInWithPassword(context, body);
    if (operation == QLatin1String("accounts:signInWithCustomToken"))
        return identitySignInWithCustomToken(context, body);
    if (operation == QLatin1String("accounts:signInWithIdp"))
        return identitySignInWithIdp(context, body);
    if (operation == QLatin1String("accounts:sendOobCode"))
        return identitySendOobCode(context, body);
    if (operation == QLatin1String("accounts:resetPassword"))
        return identityUseOobCode(context, body, true);
    if (operation == QLatin1String("accounts:update")) {
        // Confirming an e-mail shares this operation with profile changes. It brings a code in
        // place of an idToken, so it has to be split off before identityUpdate asks for one.
        if (body.contains("oobCode"))
            return identityUseOobCode(context, body, false);
        return identityUpdate(context, body);
    }
    if (operation == QLatin1String("accounts:lookup"))
        return identityLookup(context, body);
    if (operation == QLatin1String("accounts:delete"))
        return identityDelete(context, body);
    return identityError("NOT_FOUND", 404);
}

// Trades a refresh token for a new ID token. Unlike a sign-in, it does not go through
// identityTokens, so the last login time stays as it was.
HttpResponse handleSecureTokenRequest(SandboxContext &context, const HttpRequest &request)
{
    if (request.method != "POST")
        return identityError("METHOD_NOT_ALLOWED", 405);
    QString grantType, refreshToken;
    // Clients may send JSON or a form. Anything not marked as JSON is read as a form, and fields
    // that are missing stay empty and are refused below.
    if (request.header("content-type").startsWith("application/json")) {
        try {
            const J body = RequestBody(request).json();
            grantType = QString::fromStdString(identityText(body, "grant_type"));
            refreshToken = QString::fromStdString(identityText(body, "refresh_token"));
        } catch (const std::exception &) {
            return identityError("INVALID_JSON");
        }
    } else {
        for (const auto &[name, value] : parseFormText(request.body)) {
            if (name == QLatin1String("grant_type"))
                grantType = value;
            else if (name == QLatin1String("refresh_token"))
                refreshToken = value;
        }
    }
    if (grantType != QLatin1String("refresh_token"))
        return identityError("INVALID_GRANT_TYPE");
    if (refreshToken.isEmpty())
        return identityError("MISSING_REFRESH_TOKEN");
    auto statement =
        context.store.prepare("SELECT uid, created_ms FROM refresh_tokens WHERE hash = ?");
    statement.bind(1, sha256Hex(refreshToken.toUtf8()));
    if (!statement.step())
        return identityError("INVALID_REFRESH_TOKEN");
    const QString uid = statement.text(0);
    const qint64 createdMs = statement.integer(1);
    auto account = context.accountByUid(uid);
    if (!account)
        return identityError("USER_NOT_FOUND");
    if (account->disabled)
        return identityError("USER_DISABLED");
    // Compares whole seconds. A token made at 1700000000999 ms counts as 1700000000, so it passes
    // when validSinceS is that same second and is refused when it is 1700000001.
    if (createdMs / 1000 < account->validSinceS)
        return identityError("TOKEN_EXPIRED");
    // The stored row gives only the uid and the creation time, so the provider is taken from the
    // account, not from the sign-in that made the token.
    const QByteArray idToken = context.issueIdToken(*account, account->provider);
    // The same refresh token is handed back and stays usable. The new ID token is sent under two
    // names, access_token and id_token.
    return HttpResponse::json(200, J{{"access_token", idToken.toStdString()},
                                     {"expires_in", "3600"},
                                     {"token_type", "Bearer"},
                                     {"refresh_token", refreshToken.toStdString()},
                                     {"id_token", idToken.toStdString()},
                                     {"user_id", uid.toStdString()},
                                     {"project_id", "tovra"}});
}

} // namespace tovra::sandbox
