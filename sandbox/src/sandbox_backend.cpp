/*
 * Answers the application's backend API inside the sandbox: account registration, provider
 * sign-in, user records, e-mail codes, referrals and Smart OTP. handleBackendRequest is the entry
 * point: it strips the path to a route, serves the sign-up and provider routes, which need no ID
 * token, and then authenticates the rest. A signed-in request is offered to four route handlers in
 * turn, and backendSignedIn takes what they leave, passing TOTP routes on to backendTotp.
 * Accounts, codes and TOTP rows live in the SandboxContext, so a flow such as sending and then
 * checking a code spans several requests joined by account uid and purpose. Handlers work on a
 * copy of the account, and a change lasts only once saveAccount is called.
 */
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_identity_provider.h"
#include "sandbox_jwt.h"
#include "sandbox_password.h"
#include "sandbox_routes.h"
#include "sandbox_totp.h"

#include "core/json/json_reader.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// Fifteen minutes is 900 seconds, so a token issued at second 1000 carries exp 1900. The OTP,
// confirmation and transaction tokens all take this lifetime through backendSignedToken.
constexpr qint64 kBackendTokenLifetimeS = 15 * 60;

HttpResponse backendOk(const J &data)
{
    return HttpResponse::json(200, J{{"status", 200}, {"data", data}, {"message", "OK"}});
}

// The body's status can differ from the HTTP status. Leaving status at 0 repeats the HTTP code,
// while backendFail(404, text, 115001) sends HTTP 404 with 115001 in the body. The text goes into
// both data and message.
HttpResponse backendFail(int httpStatus, const std::string &text, int status = 0)
{
    return HttpResponse::json(
        httpStatus, J{{"status", status ? status : httpStatus}, {"data", text}, {"message", text}});
}

HttpResponse backendUnauthorized()
{
    return HttpResponse::json(401,
                              J{{"status", 401}, {"data", nullptr}, {"message", "Unauthorized"}});
}

// An expired token is reported under HTTP 200, with 4001 in the body. A client that looks only at
// the HTTP status takes this for success, so the body's status has to be read to tell expiry from
// the plain 401 above.
HttpResponse backendExpired()
{
    return HttpResponse::json(200,
                              J{{"status", 4001}, {"data", nullptr}, {"message", "Token expired"}});
}

// A missing key, a value that is not a string and a body that is not an object all give an empty
// string. Callers therefore test for empty and need not handle a JSON type error.
std::string backendText(const J &body, const char *key)
{
    return body.is_object() && body.contains(key) && body[key].is_string()
               ? body[key].get<std::string>()
               : std::string();
}

bool backendValidEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    return pattern.match(email).hasMatch();
}

QString backendReferralCode()
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString code;
    for (int i = 0; i < 8; ++i)
        code.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(32)]));
    return code;
}

QByteArray backendSignedToken(SandboxContext &context, const char *audience, const QString &uid,
                              J extra)
{
    // The sandbox clock counts milliseconds, but JWT times are in whole seconds, so 1,000,999 ms
    // becomes iat 1000.
    const qint64 now = context.nowMs() / 1000;
    J claims = {{"aud", audience},
                {"iss", "tovra-sandbox"},
                {"sub", uid.toStdString()},
                {"iat", now},
                {"exp", now + kBackendTokenLifetimeS}};
    // The extra claims are merged last, so one named like a standard claim would replace it.
    // Callers here add only email, purpose, unique_key and method.
    claims.update(extra);
    return signJwt(claims, context.jwtKey);
}

J backendOtpAnswer(SandboxContext &context, const SandboxAccount &account, const QString &email,
                   const QString &purpose)
{
    // createOtp fills in the expiry through the pointer. The code is stored under uid and purpose,
    // and a later checkOtp must be given the same pair.
    qint64 expires = 0;
    const QString code = context.createOtp(account.uid, email, purpose, &expires);
    context.sendMail(
        email, QStringLiteral("Mã xác thực Tovra"),
        QStringLiteral("Mã xác thực của bạn là %1. Mã có hiệu lực trong 5 phút.").arg(code), code);
    // The caller gets this token and the expiry but not the code, which travels by mail. The
    // sandbox-otp audience is what handleBackendRequest looks for when the code is confirmed
    // without an ID token.
    const QByteArray token =
        backendSignedToken(context, "sandbox-otp", account.uid,
                           J{{"email", email.toStdString()}, {"purpose", purpose.toStdString()}});
    return J{{"otp_expired_at", isoFromMs(expires).toStdString()}, {"token", token.toStdString()}};
}

// An empty result means the code was accepted and the caller may go on. Otherwise it holds the
// finished 400 answer, which callers return unchanged before they alter the account.
std::optional<HttpResponse> backendOtpRefusal(SandboxContext::OtpCheck check)
{
    switch (check) {
    case SandboxContext::OtpCheck::Accepted:
        return std::nullopt;
    case SandboxContext::OtpCheck::Wrong:
        return backendFail(400, "Mã OTP không chính xác");
    case SandboxContext::OtpCheck::Expired:
        return backendFail(400, "Mã OTP đã hết hạn");
    case SandboxContext::OtpCheck::Missing:
        return backendFail(400, "Vui lòng yêu cầu mã OTP mới");
    }
    return std::nullopt;
}

// Null counts as missing here and gives the fallback. Any other stored value is passed through
// with its own JSON type, so the result is not necessarily a string.
J backendProfileText(const J &profile, const char *key, const char *fallback = "")
{
    return profile.contains(key) && !profile[key].is_null() ? profile[key] : J(fallback);
}

// Builds the v2 user record from the account's own fields and its free-form profile. The JSON type
// keeps insertion order, so the order of the statements is the order of keys in the answer.
J backendUserInfoV2(const SandboxAccount &account)
{
    const J &p = account.profile;
    J info = {{"id", account.uid.toStdString()},
              {"email", account.email.toStdString()},
              {"phone", backendProfileText(p, "phone")},
              {"full_name",
               p.contains("full_name") ? p["full_name"] : J(account.displayName.toStdString())},
              {"ekyc_status", backendProfileText(p, "ekyc_status", "incomplete")},
              {"user_step", p.value("user_step", 0)},
              {"avatar_url",
               p.contains("avatar_url") ? p["avatar_url"] : J(account.photoUrl.toStdString())},
              {"first_time_step", backendProfileText(p, "first_time_step", "ekyc")},
              {"code", backendProfileText(p, "code")}};
    // These keys appear only when the profile has them. A client sees a missing key instead of
    // null, unlike the text fields above, which are always present with a fallback.
    if (p.contains("partnership"))
        info["partnership"] = p["partnership"];
    if (p.contains("community"))
        info["community"] = p["community"];
    if (p.contains("source"))
        info["source"] = p["source"];
    info["created_at"] = isoFromMs(account.createdMs).toStdString();
    if (p.contains("last_sign_contract"))
        info["last_sign_contract"] = p["last_sign_contract"];
    info["preview_contract_url"] = backendProfileText(p, "preview_contract_url");
    info["preview_saving_contract"] = backendProfileText(p, "preview_saving_contract");
    info["preview_registration_saving_contract"] =
        backendProfileText(p, "preview_registration_saving_contract");
    // The defaults are an empty array and an empty object, so a client can walk both without
    // testing for null.
    info["feature_registrations"] = p.value("feature_registrations", J::array());
    info["user_properties"] = p.value("user_properties", J::object());
    return info;
}

// Starts from a full record of blanks, so every key is present even before the user has submitted
// any identity data, and then lays the stored identity over it.
J backendUserBackend(const SandboxAccount &account)
{
    const J &p = account.profile;
    J record = {{"id", account.uid.toStdString()},
                {"no", ""},
                {"email", account.email.toStdString()},
                {"phone", backendProfileText(p, "phone")},
                {"email_verified", account.emailVerified},
                {"full_name",
                 p.contains("full_name") ? p["full_name"] : J(account.displayName.toStdString())},
                {"date_of_birth", nullptr},
                {"gender", ""},
                {"nationality", ""},
                {"nation", ""},
                {"religion", ""},
                {"place_of_origin", ""},
                {"place_of_residence", ""},
                {"date_of_expiry", nullptr},
                {"personal_identication", ""},
                {"date_of_issue", nullptr},
                {"place_of_issue", ""},
                {"front_image", ""},
                {"back_image", ""},
                {"face_photo", ""},
                {"address_contact", ""},
                {"ekyc_status", backendProfileText(p, "ekyc_status", "incomplete")},
                {"code", backendProfileText(p, "code")}};
    // Identity values replace the blanks above key by key, and keys the blanks lack, such as
    // province_id, are appended. ekycUpdateInfo keeps id, email, email_verified, ekyc_status and
    // code out of the identity, so a record it wrote does not override those here.
    if (p.contains("identity") && p["identity"].is_object())
        record.update(p["identity"]);
    return record;
}

// Reads the accounts one by one and returns the first whose profile code matches, ignoring case,
// so abcd2345 finds ABCD2345. The code must not be empty: an account without a code reads as an
// empty string and would match. Both callers test for that first.
std::optional<SandboxAccount> backendAccountByReferral(const SandboxContext &context,
                                                       const QString &code)
{
    auto statement = context.store.prepare("SELECT uid, profile FROM accounts");
    while (statement.step()) {
        // A profile that does not parse, or whose code is not a string, throws. The catch inside
        // the loop skips that one account so that the search goes on with the next.
        try {
            const J profile = json::parse(statement.text(1).toUtf8());
            if (profile.is_object() && QString::fromStdString(profile.value("code", ""))
                                               .compare(code, Qt::CaseInsensitive) == 0)
                return context.accountByUid(statement.text(0));
        } catch (const std::exception &) {
        }
    }
    return std::nullopt;
}

QString backendDevice(const HttpRequest &request, const J &body)
{
    // The device id in the body wins over the device-id header. With neither, the result is an
    // empty string, which backendTotp then uses as the device.
    if (body.is_object() && body.contains("device_id") && body["device_id"].is_string())
        return QString::fromStdString(body["device_id"].get<std::string>());
    return QString::fromUtf8(request.header("device-id"));
}

/// Routes that carry a provider's token instead of an ID token.
HttpResponse backendProviderRoute(SandboxContext &context, const HttpRequest &request,
                                  bool registering)
{
    const auto identity = parseProviderToken(request.bearerToken());
    const QString provider = QString::fromUtf8(request.header("provider")).toLower();
    // The provider header must name the same provider as the token. Only the header is lowercased,
    // so Google matches an identity whose provider is google, and a missing header leads to a 401.
    if (!identity || (provider != identity->provider))
        return backendUnauthorized();
    bool isNew = false;
    // The registering flag is passed on, and isNew reports whether this call created the account.
    // Registering with an identity that already has an account therefore works as a sign-in and
    // leaves its referral code as it is.
    const auto account = providerAccount(context, *identity, registering, &isNew);
    if (!account)
        return backendFail(404, "Tài khoản không tồn tại");
    if (account->disabled)
        return backendFail(403, "Tài khoản đã bị khóa");
    if (registering && isNew) {
        SandboxAccount updated = *account;
        updated.profile["code"] = backendReferralCode().toStdString();
        const J body = request.jsonBody();
        const QString referral =
            QString::fromStdString(backendText(body, "referral_code")).trimmed();
        // A referral code that matches nobody is ignored here and the registration still succeeds.
        // The separate referral-codes route answers 400 in the same case.
        if (!referral.isEmpty()) {
            if (const auto referrer = backendAccountByReferral(context, referral))
                updated.profile["referred_by"] = referrer->uid.toStdString();
        }
        context.saveAccount(updated);
    }
    // The data is the bare token string, whereas backendRegister wraps its token in an object
    // under custom_token.
    return backendOk(issueCustomToken(context, account->uid).toStdString());
}

HttpResponse backendRegister(SandboxContext &context, const J &body)
{
    // The e-mail is trimmed but the password is not, so spaces in a password count towards its
    // length and its hash.
    const QString email = QString::fromStdString(backendText(body, "email")).trimmed();
    const QString password = QString::fromStdString(backendText(body, "password"));
    if (!backendValidEmail(email))
        return backendFail(400, "Email không hợp lệ");
    if (password.size() < 6)
        return backendFail(400, "Mật khẩu phải có ít nhất 6 ký tự");
    // The address is looked up before the account is built, so a refused registration stores
    // nothing.
    if (context.accountByEmail(email))
        return backendFail(400, "Email đã được sử dụng");
    SandboxAccount account;
    account.uid = randomId(28);
    account.email = email;
    account.passwordHash = hashPassword(password);
    account.provider = QStringLiteral("password");
    account.createdMs = context.nowMs();
    // The account starts out as incomplete and with its own referral code, which
    // backendAccountByReferral can find once it is saved.
    account.profile = {{"ekyc_status", "incomplete"},
                       {"code", backendReferralCode().toStdString()}};
    context.saveAccount(account);
    return backendOk(J{{"custom_token", issueCustomToken(context, account.uid).toStdString()}});
}

// Serves the Smart OTP steps named by the last part of the route. An enrolment goes through
// verify/registration, which stores a secret as pending, then verify/first, which proves that the
// device produces valid codes. Only then do verify/pin and verify work for that device.
HttpResponse backendTotp(SandboxContext &context, const HttpRequest &request,
                         const SandboxAccount &account, const QString &what)
{
    const J body = request.jsonBody();
    const QString device = backendDevice(request, body);
    // A block applies to the whole account: one blocked row is enough, whichever device it belongs
    // to.
    const auto blocked = [&] {
        auto statement = context.store.prepare("SELECT 1 FROM totp WHERE uid = ? AND blocked = 1");
        statement.bind(1, account.uid);
        return statement.step();
    };
    // Finds this device's row in the requested state, false for pending and true for enrolled, and
    // returns the PIN value followed by the secret.
    const auto row = [&](bool enrolled) -> std::optional<std::pair<QString, QString>> {
        auto statement = context.store.prepare(
            "SELECT pin_hash, secret FROM totp WHERE uid = ? AND device_id = ? AND enrolled = ?");
        statement.bind(1, account.uid).bind(2, device).bind(3, qint64(enrolled));
        if (!statement.step())
            return std::nullopt;
        return std::make_pair(statement.text(0), statement.text(1));
    };
    const qint64 nowS = context.nowMs() / 1000;

    if (what == QLatin1String("check/registration")) {
        auto statement =
            context.store.prepare("SELECT device_id FROM totp WHERE uid = ? AND enrolled = 1");
        statement.bind(1, account.uid);
        bool registered = false, sameDevice = false;
        while (statement.step()) {
            registered = true;
            sameDevice = sameDevice || statement.text(0) == device;
        }
        // With nothing registered, is_same_device is true, so a first-time user is not told that
        // another device is in use. It is false only when enrolled rows exist and none is for this
        // device.
        return backendOk(J{{"did_register", registered},
                           {"is_same_device", !registered || sameDevice},
                           {"is_blocked", blocked()}});
    }
    if (what == QLatin1String("verify/registration")) {
        const QString pin = QString::fromStdString(backendText(body, "pin"));
        if (pin.isEmpty())
            return backendFail(400, "Mã PIN không hợp lệ");
        const QString code = QString::fromStdString(backendText(body, "email_otp"));
        // The purpose must equal the one the code was sent under. The send route falls back to
        // transaction when it gets no action, so a client relying on the default here has to
        // request its code with the action register-totp-pin.
        QString purpose = QString::fromStdString(backendText(body, "action"));
        if (purpose.isEmpty())
            purpose = QStringLiteral("register-totp-pin");
        if (const auto refusal = backendOtpRefusal(context.checkOtp(account.uid, purpose, code)))
            return *refusal;
        // The random token is decoded from Base64url to raw bytes and written again as Base32, the
        // usual text form of a TOTP secret.
        const QString secret =
            base32Encode(QByteArray::fromBase64(randomToken(20), QByteArray::Base64UrlEncoding));
        // Every earlier row of the account goes, whatever its device, and one pending row takes
        // their place. The transaction joins the two statements, so that the old enrolment is not
        // given up without a new row.
        SandboxTransaction transaction(context.store);
        context.store.prepare("DELETE FROM totp WHERE uid = ?").bind(1, account.uid).run();
        context.store
            .prepare("INSERT INTO totp(uid, device_id, pin_hash, secret, enrolled, blocked) "
                     "VALUES(?,?,?,?,0,0)")
            .bind(1, account.uid)
            .bind(2, device)
            .bind(3, pin)
            .bind(4, secret)
            .run();
        transaction.commit();
        HttpResponse response = backendOk(secret.toStdString());
        response.secretBody = true;
        return response;
    }
    const QString otp = QString::fromStdString(backendText(body, "otp"));
    if (what == QLatin1String("verify/first")) {
        // Only a pending row is accepted. Once it is enrolled, repeating verify/first finds none
        // and answers false. A wrong code also gives HTTP 200 with false, not an error, and leaves
        // the row pending for another try.
        const auto pending = row(false);
        if (!pending || !totpAccepts(pending->second, otp, nowS))
            return backendOk(false);
        context.store.prepare("UPDATE totp SET enrolled = 1 WHERE uid = ? AND device_id = ?")
            .bind(1, account.uid)
            .bind(2, device)
            .run();
        return backendOk(true);
    }
    if (what == QLatin1String("block")) {
        context.store.prepare("UPDATE totp SET blocked = 1 WHERE uid = ?")
            .bind(1, account.uid)
            .run();
        return backendOk(nullptr);
    }
    // The steps above must work without an enrolment, so they come before this test. From here on
    // the calling device needs an enrolled row, and one enrolled on another device does not count.
    const auto enrolled = row(true);
    if (!enrolled)
        return backendFail(400, "Thiết bị chưa đăng ký Smart OTP");
    if (blocked())
        return backendFail(400, "Smart OTP đã bị khóa");
    // A wrong PIN is a normal answer with data false, while a wrong code in the verify step below
    // is a 400.
    if (what == QLatin1String("verify/pin"))
        return backendOk(QString::fromStdString(backendText(body, "pin")) == enrolled->first);
    if (what == QLatin1String("verify")) {
        if (!totpAccepts(enrolled->second, otp, nowS))
            return backendFail(400, "Mã OTP không chính xác");
        // The signed token is the caller's proof that a Smart OTP code was accepted, and it names
        // the method used.
        return backendOk(backendSignedToken(context, "sandbox-transaction", account.uid,
                                            J{{"method", "smart-otp"}})
                             .toStdString());
    }
    return backendFail(404, "Not found");
}

// The account is taken by value, so the edits below touch a local copy until saveAccount stores
// it. Route and method must both match: a known route with the wrong method falls through to the
// 404 at the end.
HttpResponse backendSignedIn(SandboxContext &context, const HttpRequest &request,
                             const QString &route, SandboxAccount account)
{
    const QByteArray &method = request.method;
    if (route == QLatin1String("ekyc/v2/user/info") && method == "GET")
        return backendOk(backendUserInfoV2(account));
    if (route == QLatin1String("ekyc/v1/user/info") && method == "GET")
        return backendOk(backendUserBackend(account));
    if (route.startsWith(QLatin1String("community/users/")) && method == "GET") {
        // The rest of the route after the prefix is the other user's uid. An unknown user and one
        // without community data get the same answer, with 115001 as the body's status.
        const auto other =
            context.accountByUid(route.mid(QStringLiteral("community/users/").size()));
        if (!other || !other->profile.contains("community"))
            return backendFail(404, "Không tìm thấy người dùng", 115001);
        return backendOk(other->profile["community"]);
    }
    if (route == QLatin1String("ekyc/users/email-verification-otps") && method == "POST") {
        if (account.email.isEmpty())
            return backendFail(400, "Tài khoản chưa có email");
        return backendOk(backendOtpAnswer(context, account, account.email,
                                          QStringLiteral("email-verification")));
    }
    if (route == QLatin1String("ekyc/users/email-verification-otps") && method == "PUT") {
        const J body = request.jsonBody();
        const QString code = QString::fromStdString(backendText(body, "otp"));
        // This step can also be reached with the token from the POST above in place of an ID
        // token, as handleBackendRequest arranges.
        if (const auto refusal = backendOtpRefusal(
                context.checkOtp(account.uid, QStringLiteral("email-verification"), code)))
            return *refusal;
        account.emailVerified = true;
        context.saveAccount(account);
        return backendOk(backendSignedToken(context, "sandbox-confirmation", account.uid,
                                            J{{"unique_key", backendText(body, "unique_key")}})
                             .toStdString());
    }
    if (route == QLatin1String("ekyc/users/update-email") && method == "PUT") {
        const QString email =
            QString::fromStdString(backendText(request.jsonBody(), "email")).trimmed();
        if (!backendValidEmail(email))
            return backendFail(400, "Email không hợp lệ");
        const auto other = context.accountByEmail(email);
        // Finding the caller's own account is not a conflict, so sending the current address again
        // is allowed. It still clears the verified flag, as any use of this route does.
        if (other && other->uid != account.uid)
            return backendFail(400, "Email đã được sử dụng");
        account.email = email;
        account.emailVerified = false;
        context.saveAccount(account);
        return backendOk(nullptr);
    }
    if (route == QLatin1String("ekyc/users/referral-codes") && method == "POST") {
        const QString code =
            QString::fromStdString(backendText(request.jsonBody(), "referral_code")).trimmed();
        const auto referrer =
            code.isEmpty() ? std::nullopt : backendAccountByReferral(context, code);
        // The empty code was turned into no referrer above, so empty, unknown and the user's own
        // code all end in the same refusal.
        if (!referrer || referrer->uid == account.uid)
            return backendFail(400, "Mã giới thiệu không hợp lệ");
        account.profile["referred_by"] = referrer->uid.toStdString();
        context.saveAccount(account);
        return backendOk("OK");
    }
    if (route == QLatin1String("ekyc/v1/user/email/send/otp") && method == "POST") {
        const J body = request.jsonBody();
        const QString email = QString::fromStdString(backendText(body, "email")).trimmed();
        const QString action = QString::fromStdString(backendText(body, "action"));
        // Without an address in the body the code goes to the account's own. An account that has
        // none either fails the check below with a 400.
        const QString target = email.isEmpty() ? account.email : email;
        if (!backendValidEmail(target))
            return backendFail(400, "Email không hợp lệ");
        // A code for a profile change is bound to the address it was sent to.
        QString purpose = action.isEmpty() ? QStringLiteral("transaction") : action;
        if (action == QLatin1String("update-info"))
            purpose += QLatin1Char(':') + target.toLower();
        return backendOk(backendOtpAnswer(context, account, target, purpose));
    }
    if (route == QLatin1String("ekyc/v1/user/email/verify/otp") && method == "POST") {
        const J body = request.jsonBody();
        const QString code = QString::fromStdString(backendText(body, "otp"));
        const QString email = QString::fromStdString(backendText(body, "email")).trimmed();
        const QString action = QString::fromStdString(backendText(body, "action"));
        QString purpose = action.isEmpty() ? QStringLiteral("transaction") : action;
        if (action == QLatin1String("update-info"))
            purpose += QLatin1Char(':') + (email.isEmpty() ? account.email : email).toLower();
        if (const auto refusal = backendOtpRefusal(context.checkOtp(account.uid, purpose, code)))
            return *refusal;
        // Only update-info with an explicit address changes the account. The new address is marked
        // verified at once, because the accepted code was mailed to it, in contrast to
        // update-email above.
        if (action == QLatin1String("update-info") && !email.isEmpty()) {
            const auto other = context.accountByEmail(email);
            if (other && other->uid != account.uid)
                return backendFail(400, "Email đã được sử dụng");
            account.email = email;
            account.emailVerified = true;
            context.saveAccount(account);
        }
        return backendOk(backendSignedToken(context, "sandbox-confirmation", account.uid,
                                            J{{"unique_key", backendText(body, "unique_key")}})
                             .toStdString());
    }
    if (route.startsWith(QLatin1String("ekyc/totp/")) && method == "POST")
        return backendTotp(context, request, account,
                           route.mid(QStringLiteral("ekyc/totp/").size()));
    return backendFail(404, "Not found");
}

} // namespace

// Entry point for backend requests. The path must begin with /api/, since that many characters are
// cut off without a test. Trailing slashes go too, so /api/ekyc/users/ becomes ekyc/users.
HttpResponse handleBackendRequest(SandboxContext &context, const HttpRequest &request)
{
    QString route = request.path.mid(QStringLiteral("/api/").size());
    while (route.endsWith(QLatin1Char('/')))
        route.chop(1);
    if (route == QLatin1String("ekyc/users") && request.method == "POST")
        return backendRegister(context, request.jsonBody());
    if (route == QLatin1String("ekyc/user/register-providers") && request.method == "POST")
        return backendProviderRoute(context, request, true);
    if (route == QLatin1String("ekyc/user/login-providers") && request.method == "POST")
        return backendProviderRoute(context, request, false);

    QByteArray token = request.bearerToken();
    SandboxAuth auth = context.verifyIdToken(token);
    // The registration code check carries the code answer's token instead of an ID token.
    if (!auth.ok() && route == QLatin1String("ekyc/users/email-verification-otps") &&
        request.method == "PUT") {
        // The audience and expiry are compared here on the decoded claims. The time test is
        // strict: with exp 1000 the token works at second 999 and no longer at 1000. This runs
        // before the expiry answer below, so a valid code token replaces the failed ID token
        // result.
        const auto claims = verifyJwt(token, context.jwtKey);
        if (claims && claims->value("aud", "") == "sandbox-otp" &&
            claims->value("exp", qint64(0)) > context.nowMs() / 1000) {
            auth.state = SandboxAuth::State::Valid;
            auth.uid = QString::fromStdString(claims->value("sub", ""));
        }
    }
    if (auth.state == SandboxAuth::State::Expired)
        return backendExpired();
    if (!auth.ok())
        return backendUnauthorized();
    // A token can outlive its account or be held by someone since disabled, so the account is
    // loaded afresh for each request.
    auto account = context.accountByUid(auth.uid);
    if (!account || account->disabled)
        return backendUnauthorized();
    // The first handler to return an answer ends the request. handleEkycRoute has to stay first,
    // because it also completes a verification whose review time is over, and the later handlers
    // see that change through the shared account object.
    if (auto answer = handleEkycRoute(context, request, route, *account))
        return std::move(*answer);
    if (auto answer = handleEkycRewardRoute(context, request, route, *account))
        return std::move(*answer);
    if (auto answer = handleEkycAccountRoute(context, request, route, *account))
        return std::move(*answer);
    if (auto answer = handleMarketRoute(context, request, route, *account))
        return std::move(*answer);
    return backendSignedIn(context, request, route, *account);
}

} // namespace tovra::sandbox
