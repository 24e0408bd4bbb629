/*
 * The user side of the sandbox's /api/ekyc routes is answered here: registration, provider
 * sign-in, user records, email codes and referrals. addBackendRoutes ties each path to a handler;
 * those wrapped in signedInRoute are given the caller's account by reference, and what they change
 * lasts through context.saveAccount. Email codes work in pairs: one route issues a code under a
 * purpose, and the matching route must build the same purpose to check it before it answers with a
 * signed confirmation. Free-form user data sits in the account's JSON profile, while some answers
 * also draw on the user's own document or the ledger.
 */
#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_ekyc.h"
#include "sandbox_http.h"
#include "sandbox_identity_provider.h"
#include "sandbox_jwt.h"
#include "sandbox_ledger.h"
#include "sandbox_password.h"
#include "sandbox_request_body.h"

#include "core/json/json_reader.h"

#include <QRandomGenerator>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

QString backendReferralCode()
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString code;
    for (int i = 0; i < 8; ++i)
        code.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(32)]));
    return code;
}

// A missing key and an explicit null both give the fallback. A value that is present is returned
// as it is, whatever its JSON type.
J backendProfileText(const J &profile, const char *key, const char *fallback = "")
{
    return profile.contains(key) && !profile[key].is_null() ? profile[key] : J(fallback);
}

// The checklist step lives in the user's own document, where the app writes it.
J backendFirstTimeStep(const SandboxContext &context, const SandboxAccount &account)
{
    // The document wins over the profile, and "ekyc" is the answer when neither has a step. Each
    // level is tested with contains before it is read, since a const JSON object may not be
    // indexed by an absent key.
    const DocumentPtr document = readDocument(context, QStringLiteral("users/") + account.uid);
    if (document && document->fields.contains("first_time_step") &&
        document->fields["first_time_step"].contains("stringValue"))
        return document->fields["first_time_step"]["stringValue"];
    return backendProfileText(account.profile, "first_time_step", "ekyc");
}

// The picture set through the community is the profile's; one who has not joined keeps theirs
// in their own document, where the app writes it.
J backendAvatarUrl(const SandboxContext &context, const SandboxAccount &account)
{
    const J &p = account.profile;
    // Testing for a string lets a null in the profile fall through to the document, and from there
    // to the account's photo.
    if (p.contains("avatar_url") && p["avatar_url"].is_string())
        return p["avatar_url"];
    const DocumentPtr document = readDocument(context, QStringLiteral("users/") + account.uid);
    if (document && document->fields.contains("avatar_url") &&
        document->fields["avatar_url"].contains("stringValue"))
        return document->fields["avatar_url"]["stringValue"];
    return J(account.photoUrl.toStdString());
}

// Once the user has money in (a deposit, or seeded cash), the step carries the bits of the
// app's deposit test (step & step << 2): 5 = 0b101.
qint64 backendUserStep(const SandboxContext &context, const SandboxAccount &account)
{
    constexpr qint64 kDepositedStep = 5;
    const qint64 step = account.profile.value("user_step", qint64(0));
    // Without a ledger part there is no money to look at, so the stored step is returned
    // unchanged.
    if (!context.findPart<SandboxLedger>())
        return step;
    const LedgerAccount ledger = context.part<SandboxLedger>().account(account.uid);
    // The log is searched as well as the balance, so a user who deposited and has since spent
    // everything still counts as deposited.
    const bool deposited =
        ledger.cash > 0 ||
        std::any_of(ledger.cashLog.begin(), ledger.cashLog.end(), [](const LedgerCashEntry &entry) {
            return entry.kind == QLatin1String("deposit");
        });
    // Or-ing keeps the bits already set: step 0 becomes 5, and 2 becomes 7. With 5 the app's test
    // gives 5 & 20 = 4, which is not zero, while with 1 it gives 1 & 4 = 0.
    return deposited ? step | kDepositedStep : step;
}

// Builds the v2 answer from the account, the ledger and the user's document. Most keys are present
// with a fallback, so the app can count on them.
J backendUserInfoV2(const SandboxContext &context, const SandboxAccount &account)
{
    const J &p = account.profile;
    J info = {{"id", account.uid.toStdString()},
              {"email", account.email.toStdString()},
              {"phone", backendProfileText(p, "phone")},
              {"full_name",
               p.contains("full_name") ? p["full_name"] : J(account.displayName.toStdString())},
              {"ekyc_status", backendProfileText(p, "ekyc_status", "incomplete")},
              {"user_step", backendUserStep(context, account)},
              {"avatar_url", backendAvatarUrl(context, account)},
              {"first_time_step", backendFirstTimeStep(context, account)},
              {"code", backendProfileText(p, "code")}};
    // This key, like "community", "source" and "last_sign_contract" below, is left out altogether
    // when the profile lacks it, rather than sent empty.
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
    info["feature_registrations"] = p.value("feature_registrations", J::array());
    info["user_properties"] = p.value("user_properties", J::object());
    return info;
}

// Reads every account's profile until one has the code, ignoring letter case, and then loads that
// account. A profile without a code reads as an empty text and would match an empty `code`, so
// callers must rule that out first, as both do here.
std::optional<SandboxAccount> backendAccountByReferral(const SandboxContext &context,
                                                       const QString &code)
{
    auto statement = context.store.prepare("SELECT uid, profile FROM accounts");
    while (statement.step()) {
        // A profile that does not parse, or whose code is not a text, throws; the row is then
        // passed over so that one bad record does not end the search.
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

/// Routes that carry a provider's token instead of an ID token.
HttpResponse backendProviderRoute(SandboxContext &context, const HttpRequest &request,
                                  bool registering)
{
    const auto identity = parseProviderToken(request.bearerToken());
    // The provider named in the header must be the one the token itself names. The header is
    // lowercased before the comparison, the token's name is not.
    const QString provider = QString::fromUtf8(request.header("provider")).toLower();
    if (!identity || (provider != identity->provider))
        return backendUnauthorized();
    bool isNew = false;
    const auto account = providerAccount(context, *identity, registering, &isNew);
    if (!account)
        return backendFail(404, "Tài khoản không tồn tại");
    if (account->disabled)
        return backendFail(403, "Tài khoản đã bị khóa");
    // Only a newly created account gets a referral code and a referrer. Registering again with the
    // same provider identity skips this, so the code the user may have handed out stays the same.
    if (registering && isNew) {
        SandboxAccount updated = *account;
        updated.profile["code"] = backendReferralCode().toStdString();
        const J body = RequestBody(request).json();
        const QString referral =
            QString::fromStdString(backendText(body, "referral_code")).trimmed();
        if (!referral.isEmpty()) {
            // An unknown referral code is passed over and the registration still succeeds, whereas
            // backendUseReferralCode refuses it.
            if (const auto referrer = backendAccountByReferral(context, referral))
                updated.profile["referred_by"] = referrer->uid.toStdString();
        }
        context.saveAccount(updated);
    }
    // The token is the whole answer here, while backendRegister puts it in an object under
    // "custom_token".
    return backendOk(issueCustomToken(context, account->uid).toStdString());
}

// Creates a password account and signs it in at once by returning a custom token. The checks run
// before anything is saved, so a refused request leaves no account behind, and the first one that
// fails decides the message.
HttpResponse backendRegister(SandboxContext &context, const J &body)
{
    const QString email = QString::fromStdString(backendText(body, "email")).trimmed();
    const QString password = QString::fromStdString(backendText(body, "password"));
    if (!backendValidEmail(email))
        return backendFail(400, "Email không hợp lệ");
    if (password.size() < 6)
        return backendFail(400, "Mật khẩu phải có ít nhất 6 ký tự");
    if (context.accountByEmail(email))
        return backendFail(400, "Email đã được sử dụng");
    SandboxAccount account;
    account.uid = randomId(28);
    account.email = email;
    // Only the hash is stored on the account, not the password.
    account.passwordHash = hashPassword(password);
    account.provider = QStringLiteral("password");
    account.createdMs = context.nowMs();
    account.profile = {{"ekyc_status", "incomplete"},
                       {"code", backendReferralCode().toStdString()}};
    context.saveAccount(account);
    return backendOk(J{{"custom_token", issueCustomToken(context, account.uid).toStdString()}});
}

// The code goes to the account's own address. The purpose text must stay the same as in
// backendCheckRegistrationCode, or codes sent here would not be found there.
HttpResponse backendSendRegistrationCode(SandboxContext &context, const HttpRequest &,
                                         SandboxAccount &account)
{
    if (account.email.isEmpty())
        return backendFail(400, "Tài khoản chưa có email");
    return backendOk(
        backendOtpAnswer(context, account, account.email, QStringLiteral("email-verification")));
}

HttpResponse backendCheckRegistrationCode(SandboxContext &context, const HttpRequest &request,
                                          SandboxAccount &account)
{
    const J body = RequestBody(request).json();
    const QString code = QString::fromStdString(backendText(body, "otp"));
    // A filled result is the finished error response; an empty one means that the code was
    // accepted.
    if (const auto refusal = backendOtpRefusal(
            context.checkOtp(account.uid, QStringLiteral("email-verification"), code)))
        return *refusal;
    account.emailVerified = true;
    context.saveAccount(account);
    // The confirmation repeats the body's "unique_key" and carries the account's token generation
    // as it stands at signing.
    return backendOk(backendSignedToken(context, "sandbox-confirmation", account.uid,
                                        J{{"unique_key", backendText(body, "unique_key")},
                                          {"id", account.uid.toStdString()},
                                          {"token_generation", account.tokenGeneration}})
                         .toStdString());
}

HttpResponse backendUpdateEmail(SandboxContext &context, const HttpRequest &request,
                                SandboxAccount &account)
{
    const QString email =
        QString::fromStdString(backendText(RequestBody(request).json(), "email")).trimmed();
    if (!backendValidEmail(email))
        return backendFail(400, "Email không hợp lệ");
    const auto other = context.accountByEmail(email);
    // The user's own address is not a conflict, so sending it again is accepted.
    if (other && other->uid != account.uid)
        return backendFail(400, "Email đã được sử dụng");
    account.email = email;
    // The flag vouched for the previous address, so it is cleared even when the address stays the
    // same.
    account.emailVerified = false;
    context.saveAccount(account);
    return backendOk(nullptr);
}

/// Names the user's referrer once: the same referrer again is taken, another one is not, and
/// nobody refers themselves.
HttpResponse backendUseReferralCode(SandboxContext &context, const HttpRequest &request,
                                    SandboxAccount &account)
{
    const QString code =
        QString::fromStdString(backendText(RequestBody(request).json(), "referral_code")).trimmed();
    // An empty code is turned away before the search, where it would match a profile that has no
    // code.
    const auto referrer = code.isEmpty() ? std::nullopt : backendAccountByReferral(context, code);
    if (!referrer)
        return backendFail(400, "Mã giới thiệu không hợp lệ");
    if (referrer->uid == account.uid)
        return backendFail(400, "Bạn không thể dùng mã giới thiệu của chính mình");
    const std::string referred = referrer->uid.toStdString();
    const auto named = account.profile.find("referred_by");
    const std::string current =
        named != account.profile.end() && named->is_string() ? named->get<std::string>() : "";
    // This must come before the refusal below. With referrer A on record, A's code answers OK
    // without saving again and B's code gets the 400; in the other order a repeated request for A
    // would fail.
    if (current == referred)
        return backendOk("OK");
    if (!current.empty())
        return backendFail(400, "Bạn đã nhập mã giới thiệu trước đó");
    account.profile["referred_by"] = referred;
    context.saveAccount(account);
    return backendOk("OK");
}

// The action picks both the mailbox and the purpose. No action means the account's address and
// "transaction"; "update-info" means the address in the body, or the account's when there is none;
// another action keeps its own name as purpose and goes to the account's address.
HttpResponse backendSendEmailCode(SandboxContext &context, const HttpRequest &request,
                                  SandboxAccount &account)
{
    const J body = RequestBody(request).json();
    const QString email = QString::fromStdString(backendText(body, "email")).trimmed();
    const QString action = QString::fromStdString(backendText(body, "action"));
    // Only a profile change proves a new address; every other code (an order's, the Smart OTP
    // enrolment's) goes to the account's own mailbox, wherever the body points.
    const QString target =
        email.isEmpty() || action != QLatin1String("update-info") ? account.email : email;
    if (!backendValidEmail(target))
        return backendFail(400, "Email không hợp lệ");
    // A code for a profile change is bound to the address it was sent to.
    QString purpose = action.isEmpty() ? QStringLiteral("transaction") : action;
    // Lowercasing lets the checking request spell the address in another letter case.
    if (action == QLatin1String("update-info"))
        purpose += QLatin1Char(':') + target.toLower();
    return backendOk(backendOtpAnswer(context, account, target, purpose));
}

HttpResponse backendCheckEmailCode(SandboxContext &context, const HttpRequest &request,
                                   SandboxAccount &account)
{
    const J body = RequestBody(request).json();
    const QString code = QString::fromStdString(backendText(body, "otp"));
    const QString email = QString::fromStdString(backendText(body, "email")).trimmed();
    const QString action = QString::fromStdString(backendText(body, "action"));
    QString purpose = action.isEmpty() ? QStringLiteral("transaction") : action;
    // Must build the same text as backendSendEmailCode, including the fallback to the account's
    // address, since the code is looked up by it. A code sent to one address therefore does not
    // confirm another.
    if (action == QLatin1String("update-info"))
        purpose += QLatin1Char(':') + (email.isEmpty() ? account.email : email).toLower();
    if (const auto refusal = backendOtpRefusal(context.checkOtp(account.uid, purpose, code)))
        return *refusal;
    // Without an address in the body the account is left as it is and only the confirmation is
    // issued.
    if (action == QLatin1String("update-info") && !email.isEmpty()) {
        // The sending route does not look for another holder of the address, so the conflict is
        // caught here, before the account is changed.
        const auto other = context.accountByEmail(email);
        if (other && other->uid != account.uid)
            return backendFail(400, "Email đã được sử dụng");
        account.email = email;
        account.emailVerified = true;
        context.saveAccount(account);
    }
    // "id" names the user, so that the app may reuse the confirmation for the user's next order.
    return backendOk(backendSignedToken(context, "sandbox-confirmation", account.uid,
                                        J{{"unique_key", backendText(body, "unique_key")},
                                          {"id", account.uid.toStdString()},
                                          {"token_generation", account.tokenGeneration}})
                         .toStdString());
}

} // namespace

// Builds the v1 record with all its keys in place: texts not known start as "" and dates as null.
// It needs the account alone, unlike backendUserInfoV2, which also reads the ledger and the user's
// document.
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
    // Laid over the record last, so that a field in the identity replaces the blank of the same
    // name, a "gender" for instance. Keys the record lacks are added, and filled ones such as
    // "full_name" are replaced as well.
    if (p.contains("identity") && p["identity"].is_object())
        record.update(p["identity"]);
    return record;
}

// Registration and the two provider routes are added without signedInRoute, because their callers
// have no signed-in account yet; the rest go through it.
void addBackendRoutes(SandboxRouteTable &table)
{
    table.add("POST", QStringLiteral("/api/ekyc/users"),
              [](SandboxContext &context, const HttpRequest &request) {
                  return backendRegister(context, RequestBody(request).json());
              });
    table.add("POST", QStringLiteral("/api/ekyc/user/register-providers"),
              [](SandboxContext &context, const HttpRequest &request) {
                  // The last argument tells registering from logging in; both routes otherwise
                  // share one handler.
                  return backendProviderRoute(context, request, true);
              });
    table.add("POST", QStringLiteral("/api/ekyc/user/login-providers"),
              [](SandboxContext &context, const HttpRequest &request) {
                  return backendProviderRoute(context, request, false);
              });
    table.add(
        "GET", QStringLiteral("/api/ekyc/v2/user/info"),
        signedInRoute([](SandboxContext &context, const HttpRequest &, SandboxAccount &account) {
            return backendOk(backendUserInfoV2(context, account));
        }));
    table.add("GET", QStringLiteral("/api/ekyc/v1/user/info"),
              signedInRoute([](SandboxContext &, const HttpRequest &, SandboxAccount &account) {
                  return backendOk(backendUserBackend(account));
              }));
    table.add("POST", QStringLiteral("/api/ekyc/users/email-verification-otps"),
              signedInRoute(backendSendRegistrationCode));
    // Shares its path with the route above and differs by method. It is the one route here that
    // names the kind of token it takes; the others use signedInRoute's default.
    table.add("PUT", QStringLiteral("/api/ekyc/users/email-verification-otps"),
              signedInRoute(backendCheckRegistrationCode, BackendToken::IdOrCodeToken));
    table.add("PUT", QStringLiteral("/api/ekyc/users/update-email"),
              signedInRoute(backendUpdateEmail));
    table.add("POST", QStringLiteral("/api/ekyc/users/referral-codes"),
              signedInRoute(backendUseReferralCode));
    table.add("POST", QStringLiteral("/api/ekyc/v1/user/email/send/otp"),
              signedInRoute(backendSendEmailCode));
    table.add("POST", QStringLiteral("/api/ekyc/v1/user/email/verify/otp"),
              signedInRoute(backendCheckEmailCode));
}

} // namespace tovra::sandbox
