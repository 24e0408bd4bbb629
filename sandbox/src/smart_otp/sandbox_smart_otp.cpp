/*
 * Serves the Smart OTP calls of a signed-in user: enrolling a device with a PIN, confirming it
 * with a first code, then checking PINs and codes. Registration stores a pending row in `totp`
 * with a fresh secret; the first accepted code turns it into an enrolled one, which the later
 * checks require. Wrong PINs and wrong codes add to one stored count per user, and reaching the
 * limit blocks that user's rows. A new registration replaces the rows and so lifts the block.
 */
#include "sandbox_smart_otp.h"

#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_jwt.h"
#include "sandbox_request_body.h"
#include "sandbox_totp.h"

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// Wrong PINs or codes in a row that block the user's Smart OTP, as the application does.
constexpr int kSmartOtpMaxFailures = 5;

// A "device_id" string in the body wins over the "device-id" header. The type checks come first
// because the body may be something other than an object.
QString smartOtpDevice(const HttpRequest &request, const J &body)
{
    if (body.is_object() && body.contains("device_id") && body["device_id"].is_string())
        return QString::fromStdString(body["device_id"].get<std::string>());
    return QString::fromUtf8(request.header("device-id"));
}

// The block belongs to the user, not to one device: a single blocked row is enough, pending or
// enrolled.
bool smartOtpBlocked(const SandboxContext &context, const QString &uid)
{
    auto statement = context.store.prepare("SELECT 1 FROM totp WHERE uid = ? AND blocked = 1");
    statement.bind(1, uid);
    return statement.step();
}

void smartOtpForgetFailures(SandboxContext &context, const QString &uid)
{
    context.store.prepare("DELETE FROM totp_failures WHERE uid = ?").bind(1, uid).run();
}

// Blocks whatever rows the user has and drops the count, which has done its work by then. A user
// without a row stays unblocked.
void smartOtpBlock(SandboxContext &context, const QString &uid)
{
    context.store.prepare("UPDATE totp SET blocked = 1 WHERE uid = ?").bind(1, uid).run();
    smartOtpForgetFailures(context, uid);
}

/// Counts a check; the fifth wrong one in a row blocks. Returns `right`. The count is stored,
/// so a restart does not wipe it.
bool smartOtpCount(SandboxContext &context, const QString &uid, bool right)
{
    if (right) {
        smartOtpForgetFailures(context, uid);
        return true;
    }
    // One statement both counts and reports: the first wrong check inserts 1, later ones add 1 and
    // return the new value, so the fifth returns 5 and blocks.
    auto count =
        context.store.prepare("INSERT INTO totp_failures(uid, count) VALUES(?, 1) "
                              "ON CONFLICT(uid) DO UPDATE SET count = count + 1 RETURNING count");
    count.bind(1, uid);
    // If no count comes back, the check is taken as having reached the limit, so a count that
    // cannot be read blocks.
    const qint64 failures = count.step() ? count.integer(0) : kSmartOtpMaxFailures;
    count.run(); // done, so that the write lands
    if (failures >= kSmartOtpMaxFailures)
        smartOtpBlock(context, uid);
    return false;
}

/// (PIN hash, secret) of the user's enrolment on `device`.
std::optional<std::pair<QString, QString>> smartOtpEnrolment(const SandboxContext &context,
                                                             const QString &uid,
                                                             const QString &device, bool enrolled)
{
    // `enrolled` picks the stage: 0 finds a registration still waiting for its first code, 1 a
    // confirmed one. A row at the other stage counts as absent.
    auto statement = context.store.prepare(
        "SELECT pin_hash, secret FROM totp WHERE uid = ? AND device_id = ? AND enrolled = ?");
    statement.bind(1, uid).bind(2, device).bind(3, qint64(enrolled));
    if (!statement.step())
        return std::nullopt;
    return std::make_pair(statement.text(0), statement.text(1));
}

// Tells the application whether the user has a confirmed enrolment and whether it is on the asking
// device. A pending registration does not count as registered, though its block would show.
HttpResponse smartOtpCheckRegistration(SandboxContext &context, const HttpRequest &request,
                                       SandboxAccount &account)
{
    const QString device = smartOtpDevice(request, RequestBody(request).json());
    auto statement =
        context.store.prepare("SELECT device_id FROM totp WHERE uid = ? AND enrolled = 1");
    statement.bind(1, account.uid);
    bool registered = false, sameDevice = false;
    while (statement.step()) {
        registered = true;
        sameDevice = sameDevice || statement.text(0) == device;
    }
    // With nothing registered no other device stands in the way, so "is_same_device" is then true.
    return backendOk(J{{"did_register", registered},
                       {"is_same_device", !registered || sameDevice},
                       {"is_blocked", smartOtpBlocked(context, account.uid)}});
}

// Starts an enrolment: checks the mailed code, then answers the secret from which the device
// computes its codes. The row stays pending until `smartOtpVerifyFirst` accepts one of them.
HttpResponse smartOtpRegister(SandboxContext &context, const HttpRequest &request,
                              SandboxAccount &account)
{
    const J body = RequestBody(request).json();
    const QString pin = QString::fromStdString(backendText(body, "pin"));
    // An empty PIN is refused before the mailed code is looked at.
    if (pin.isEmpty())
        return backendFail(400, "Mã PIN không hợp lệ");
    // Only a code of this purpose went to the account's own address.
    const QString code = QString::fromStdString(backendText(body, "email_otp"));
    if (const auto refusal = backendOtpRefusal(
            context.checkOtp(account.uid, QStringLiteral("register-totp-pin"), code)))
        return *refusal;
    // The random token is base64url text, so it is decoded first and the secret encodes the bytes
    // themselves.
    const QString secret =
        base32Encode(QByteArray::fromBase64(randomToken(20), QByteArray::Base64UrlEncoding));
    // The delete and the insert are committed together, so the old enrolment is not given up
    // without the new row in its place.
    SandboxTransaction transaction(context.store);
    context.store.prepare("DELETE FROM totp WHERE uid = ?").bind(1, account.uid).run();
    context.store
        .prepare("INSERT INTO totp(uid, device_id, pin_hash, secret, enrolled, blocked) "
                 "VALUES(?,?,?,?,0,0)")
        .bind(1, account.uid)
        .bind(2, smartOtpDevice(request, body))
        .bind(3, pin)
        .bind(4, secret)
        .run();
    transaction.commit();
    // Failures against the old PIN or secret must not count against the new ones.
    smartOtpForgetFailures(context, account.uid);
    HttpResponse response = backendOk(secret.toStdString());
    response.secretBody = true;
    return response;
}

// Confirms a pending registration. No pending row and a wrong code both answer false; a wrong code
// also counts towards the block.
HttpResponse smartOtpVerifyFirst(SandboxContext &context, const HttpRequest &request,
                                 SandboxAccount &account)
{
    const J body = RequestBody(request).json();
    const QString device = smartOtpDevice(request, body);
    if (smartOtpBlocked(context, account.uid))
        return backendFail(400, "Smart OTP đã bị khóa");
    const auto pending = smartOtpEnrolment(context, account.uid, device, false);
    if (!pending)
        return backendOk(false);
    const bool right = totpAccepts(
        pending->second, QString::fromStdString(backendText(body, "otp")), context.nowMs() / 1000);
    if (!smartOtpCount(context, account.uid, right))
        return backendOk(false);
    context.store.prepare("UPDATE totp SET enrolled = 1 WHERE uid = ? AND device_id = ?")
        .bind(1, account.uid)
        .bind(2, device)
        .run();
    return backendOk(true);
}

// Compares the PIN with the text stored at registration, so the client must send it in the same
// form both times. The block is tested first: once blocked, even the right PIN neither passes nor
// clears anything.
HttpResponse smartOtpVerifyPin(SandboxContext &context, const HttpRequest &request,
                               SandboxAccount &account)
{
    const J body = RequestBody(request).json();
    const auto enrolled =
        smartOtpEnrolment(context, account.uid, smartOtpDevice(request, body), true);
    if (!enrolled)
        return backendFail(400, "Thiết bị chưa đăng ký Smart OTP");
    if (smartOtpBlocked(context, account.uid))
        return backendFail(400, "Smart OTP đã bị khóa");
    const bool right = QString::fromStdString(backendText(body, "pin")) == enrolled->first;
    return backendOk(smartOtpCount(context, account.uid, right));
}

// Turns a right code into a signed token for a transaction. It shares the count with
// `smartOtpVerifyPin`: three wrong PINs and then two wrong codes block, while a right one of
// either kind starts the count again.
HttpResponse smartOtpVerify(SandboxContext &context, const HttpRequest &request,
                            SandboxAccount &account)
{
    const J body = RequestBody(request).json();
    const auto enrolled =
        smartOtpEnrolment(context, account.uid, smartOtpDevice(request, body), true);
    if (!enrolled)
        return backendFail(400, "Thiết bị chưa đăng ký Smart OTP");
    if (smartOtpBlocked(context, account.uid))
        return backendFail(400, "Smart OTP đã bị khóa");
    const bool right = totpAccepts(
        enrolled->second, QString::fromStdString(backendText(body, "otp")), context.nowMs() / 1000);
    if (!smartOtpCount(context, account.uid, right))
        return backendFail(400, "Mã OTP không chính xác");
    return backendOk(
        backendSignedToken(context, "sandbox-transaction", account.uid, J{{"method", "smart-otp"}})
            .toStdString());
}

} // namespace

// Each handler goes through `signedInRoute`, which hands it the account, so the handlers take the
// user from there and not from the body.
void addSmartOtpRoutes(SandboxRouteTable &table)
{
    table.add("POST", QStringLiteral("/api/ekyc/totp/check/registration"),
              signedInRoute(smartOtpCheckRegistration));
    table.add("POST", QStringLiteral("/api/ekyc/totp/verify/registration"),
              signedInRoute(smartOtpRegister));
    table.add("POST", QStringLiteral("/api/ekyc/totp/verify/first"),
              signedInRoute(smartOtpVerifyFirst));
    table.add("POST", QStringLiteral("/api/ekyc/totp/verify"), signedInRoute(smartOtpVerify));
    table.add("POST", QStringLiteral("/api/ekyc/totp/verify/pin"),
              signedInRoute(smartOtpVerifyPin));
    table.add(
        "POST", QStringLiteral("/api/ekyc/totp/block"),
        signedInRoute([](SandboxContext &context, const HttpRequest &, SandboxAccount &account) {
            smartOtpBlock(context, account.uid);
            return backendOk(nullptr);
        }));
}

} // namespace tovra::sandbox
