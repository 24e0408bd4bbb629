/*
 * Serves the identity-verification endpoints of the sandbox backend: confirming a verification,
 * signing a contract as a generated PDF, updating the identity record and returning application
 * settings. The handlers work on the account's JSON profile, and those that change it save the
 * account through the context before answering. Confirming marks the profile pending and stamps it
 * with sandbox time; the review rule at the end turns it to complete once the wait has passed.
 * That status in turn decides whether an update may still change the facts of the identity
 * document.
 */
#include "sandbox_ekyc.h"

#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_pdf.h"
#include "sandbox_request_body.h"
#include "sandbox_stored_files.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using EkycJ = nlohmann::ordered_json;

// The application's default storage bucket.
constexpr char kEkycBucket[] = "tovra.appspot.com";
// How long a confirmed verification waits "in review" before it completes (sandbox clock).
constexpr qint64 kEkycReviewMs = 3000;

/// The contract: who signs it, its code and the short terms of the account.
QByteArray ekycContractPdf(const QString &code, const SandboxAccount &account, qint64 nowMs)
{
    const EkycJ &p = account.profile;
    // value() returns a copy and needs the profile to be a JSON object; it throws on other types.
    const EkycJ identity = p.value("identity", EkycJ::object());
    // contains() is false for anything but an object, so a null or mistyped identity reads as
    // empty texts instead of failing.
    const auto text = [](const EkycJ &map, const char *key) {
        return map.contains(key) && map[key].is_string()
                   ? QString::fromStdString(map[key].get<std::string>())
                   : QString();
    };
    // The name on the document wins, then the profile's name, then the display name. Testing for
    // empty rather than missing lets a stored "" fall through as well. If all three are empty, the
    // contract prints a dash.
    QString name = text(identity, "full_name");
    if (name.isEmpty())
        name = text(p, "full_name");
    if (name.isEmpty())
        name = account.displayName;
    // The date is the calendar day at UTC+7 (7 * 3600 = 25200 seconds), whatever the zone of the
    // host. A signing at 18:30 UTC on 1 March is therefore dated 02/03.
    const QString date = QDateTime::fromMSecsSinceEpoch(nowMs, QTimeZone(7 * 3600))
                             .toString(QStringLiteral("dd/MM/yyyy"));
    // The savings registration is a separate agreement with its own clauses, so it returns here
    // and shares nothing below.
    if (code == QLatin1String("contract_code_registration_saving"))
        return writeTextPdf({
            {QStringLiteral("HỢP ĐỒNG ĐĂNG KÝ DỊCH VỤ TÍCH LŨY MAVO THẦN KỲ"), 16, 0},
            {QStringLiteral("Mã hợp đồng: ") + code, 11, 14},
            {QStringLiteral("Ngày lập: ") + date, 11, 2},
            {QStringLiteral("Khách hàng: ") + (name.isEmpty() ? QStringLiteral("—") : name), 11,
             14},
            {QStringLiteral("Tài khoản: ") + account.email, 11, 2},
            {QStringLiteral("Điều 1. Tiền mặt trong tài khoản được tích lũy theo gói Mavo mỗi ngày "
                            "hoặc các hợp đồng Mavo 2 tháng khách hàng đăng ký."),
             11, 16},
            {QStringLiteral(
                 "Điều 2. Lợi nhuận được tính theo ngày trên số dư tích lũy và chịu thuế "
                 "thu nhập cá nhân 5%."),
             11, 8},
            {QStringLiteral("Điều 3. Rút trước hạn hợp đồng Mavo 2 tháng được hưởng lợi nhuận theo "
                            "lãi suất rút trước hạn."),
             11, 8},
            {QStringLiteral("Hợp đồng có hiệu lực kể từ khi khách hàng xác nhận đồng ý trên ứng "
                            "dụng Tovra."),
             11, 16},
        });
    // The other four codes share this text. They differ only in the printed code and in the clause
    // added below for contract_code_final_saving.
    QList<PdfParagraph> lines = {
        {QStringLiteral("HỢP ĐỒNG MỞ TÀI KHOẢN GIAO DỊCH CHỨNG KHOÁN"), 16, 0},
        {QStringLiteral("Mã hợp đồng: ") + code, 11, 14},
        {QStringLiteral("Ngày lập: ") + date, 11, 2},
        {QStringLiteral("Khách hàng: ") + (name.isEmpty() ? QStringLiteral("—") : name), 11, 14},
        {QStringLiteral("Số giấy tờ tùy thân: ") +
             (text(identity, "no").isEmpty() ? QStringLiteral("—") : text(identity, "no")),
         11, 2},
        {QStringLiteral("Tài khoản: ") + account.email, 11, 2},
        {QStringLiteral("Điều 1. Khách hàng mở tài khoản giao dịch chứng khoán tại Tovra để mua, "
                        "bán cổ phiếu niêm yết "
                        "và sử dụng các dịch vụ đi kèm theo quy định của pháp luật."),
         11, 16},
        {QStringLiteral("Điều 2. Khách hàng cam kết thông tin cung cấp là chính xác và tự chịu "
                        "trách nhiệm về các lệnh "
                        "giao dịch đặt trên tài khoản của mình."),
         11, 8},
        {QStringLiteral("Điều 3. Tovra bảo mật thông tin của khách hàng và chỉ cung cấp cho cơ "
                        "quan có thẩm quyền "
                        "khi pháp luật yêu cầu."),
         11, 8},
    };
    // The final contract of a user with a flexible savings account carries its terms too.
    if (code == QLatin1String("contract_code_final_saving"))
        lines.append({QStringLiteral("Điều 4. Tiền mặt trong tài khoản được tích lũy theo gói "
                                     "Mavo mỗi ngày khách hàng đã đăng ký; lợi nhuận được tính "
                                     "theo ngày trên số dư tích lũy."),
                      11, 8});
    // Appended last, so that the closing sentence follows the optional fourth clause.
    lines.append(
        {QStringLiteral(
             "Hợp đồng có hiệu lực kể từ khi khách hàng xác nhận đồng ý trên ứng dụng Tovra."),
         11, 16});
    return writeTextPdf(lines);
}

// Checks the code, stores the PDF, then records its object name in the profile and saves. Keep
// that order: a failed store returns before the profile is touched, so no new contract is recorded
// without a stored file.
HttpResponse ekycSignContract(SandboxContext &context, const HttpRequest &request,
                              SandboxAccount &account)
{
    const EkycJ body = RequestBody(request).json();
    // A body that is not an object, or a code that is missing or not a string, becomes an empty
    // text. The list below does not hold it, so all these cases end in the same 400.
    const QString code =
        body.is_object() && body.contains("contract_code") && body["contract_code"].is_string()
            ? QString::fromStdString(body["contract_code"].get<std::string>())
            : QString();
    // The code becomes part of the storage name, so only these exact values get through. A new
    // code added here also needs its place in the profile branches below, or it is recorded as a
    // final contract.
    static const QStringList known = {
        QStringLiteral("contract_code_preview"), QStringLiteral("contract_code_preview_saving"),
        QStringLiteral("contract_code_registration_saving"), QStringLiteral("contract_code_final"),
        QStringLiteral("contract_code_final_saving")};
    if (!known.contains(code))
        return backendFail(400, "Mã hợp đồng không hợp lệ");
    // For uid "u1" and contract_code_final this gives public/contracts/u1/contract_code_final.pdf.
    // The name holds no time or counter, so signing the same code again uses the same name.
    const QString name = QStringLiteral("public/contracts/") + account.uid + QLatin1Char('/') +
                         code + QStringLiteral(".pdf");
    if (!putStorageObject(context, QString::fromLatin1(kEkycBucket), name, "application/pdf",
                          ekycContractPdf(code, account, context.nowMs())))
        return HttpResponse::json(
            500, EkycJ{{"status", 500}, {"data", nullptr}, {"message", "Cannot store"}});
    EkycJ &p = account.profile;
    // Each preview code and the registration has a field of its own. The two final codes share
    // last_sign_contract, where the later signing replaces the earlier one and "code" tells which
    // it was.
    if (code == QLatin1String("contract_code_preview"))
        p["preview_contract_url"] = name.toStdString();
    else if (code == QLatin1String("contract_code_preview_saving"))
        p["preview_saving_contract"] = name.toStdString();
    else if (code == QLatin1String("contract_code_registration_saving"))
        p["preview_registration_saving_contract"] = name.toStdString();
    else
        p["last_sign_contract"] =
            EkycJ{{"code", code.toStdString()},
                  {"url", name.toStdString()},
                  {"registration_date", isoFromMs(context.nowMs()).toStdString()}};
    context.saveAccount(account);
    // The "url" is the object name inside the bucket, the same value the profile holds, not a full
    // web address.
    return backendOk(EkycJ{{"url", name.toStdString()}});
}

/// The record update: the body holds what changes, the backend keeps the rest.
HttpResponse ekycUpdateInfo(SandboxContext &context, const HttpRequest &request,
                            SandboxAccount &account)
{
    const EkycJ body = RequestBody(request).json();
    if (!body.is_object())
        return backendFail(400, "Dữ liệu không hợp lệ");
    // These keys take any JSON string, the empty one included. Phone, contact address, the
    // province, district and ward names and ekyc_accepted_at are not in the identity list below,
    // so they stay editable after verification.
    static const QStringList texts = {QStringLiteral("phone"),
                                      QStringLiteral("no"),
                                      QStringLiteral("full_name"),
                                      QStringLiteral("gender"),
                                      QStringLiteral("nationality"),
                                      QStringLiteral("nation"),
                                      QStringLiteral("religion"),
                                      QStringLiteral("place_of_origin"),
                                      QStringLiteral("place_of_residence"),
                                      QStringLiteral("personal_identication"),
                                      QStringLiteral("place_of_issue"),
                                      QStringLiteral("front_image"),
                                      QStringLiteral("back_image"),
                                      QStringLiteral("face_photo"),
                                      QStringLiteral("address_contact"),
                                      QStringLiteral("ekyc_accepted_at"),
                                      QStringLiteral("province_name"),
                                      QStringLiteral("district_name"),
                                      QStringLiteral("ward_name")};
    // Dates must be strings naming a real day as dd-MM-yyyy: "29-02-2024" passes, "31-02-2024" and
    // "2024-02-29" do not. The text is stored as sent, not converted.
    static const QStringList dates = {QStringLiteral("date_of_birth"),
                                      QStringLiteral("date_of_expiry"),
                                      QStringLiteral("date_of_issue")};
    // These must be JSON integers; "12" in quotes or 12.0 is refused.
    static const QStringList ids = {QStringLiteral("province_id"), QStringLiteral("district_id"),
                                    QStringLiteral("ward_id")};
    static const QStringList documentTypes = {QStringLiteral("cmnd"), QStringLiteral("cmnd_12"),
                                              QStringLiteral("cccd"), QStringLiteral("cccd_chip")};
    // What only the backend decides.
    static const QStringList closed = {QStringLiteral("email_verified"),
                                       QStringLiteral("ekyc_status"), QStringLiteral("code")};
    // The document's own facts: once verified, only a reviewed request may change them.
    static const QStringList identity = {QStringLiteral("no"),
                                         QStringLiteral("full_name"),
                                         QStringLiteral("gender"),
                                         QStringLiteral("nationality"),
                                         QStringLiteral("nation"),
                                         QStringLiteral("religion"),
                                         QStringLiteral("place_of_origin"),
                                         QStringLiteral("place_of_residence"),
                                         QStringLiteral("personal_identication"),
                                         QStringLiteral("place_of_issue"),
                                         QStringLiteral("front_image"),
                                         QStringLiteral("back_image"),
                                         QStringLiteral("face_photo"),
                                         QStringLiteral("date_of_birth"),
                                         QStringLiteral("date_of_expiry"),
                                         QStringLiteral("date_of_issue"),
                                         QStringLiteral("document_type")};
    // Compared, not read as a text: a mistyped stored status is simply not "complete".
    const auto status =
        account.profile.is_object() ? account.profile.find("ekyc_status") : account.profile.end();
    // The end check must come first, because an end iterator may not be dereferenced.
    const bool verified = status != account.profile.end() && *status == "complete";
    // The current record is needed only to compare values on a verified account. For others the
    // empty object is enough, since the check in the loop stops at the verified flag.
    const EkycJ record = verified ? backendUserBackend(account) : EkycJ::object();
    // Accepted values are gathered here and merged only after the whole body has passed, so one
    // bad key rejects the request with the profile unchanged.
    EkycJ changes = EkycJ::object();
    for (auto it = body.begin(); it != body.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        const EkycJ &value = it.value();
        // Refused outright, unlike unknown keys, which are skipped silently further down.
        if (closed.contains(key))
            return backendFail(400, "Không thể cập nhật " + it.key());
        // A client may send these back with the rest of the record as long as they equal the
        // account's own values. They are then skipped, not written.
        if (key == QLatin1String("id") || key == QLatin1String("email")) {
            const QString own = key == QLatin1String("id") ? account.uid : account.email;
            if (!value.is_string() || QString::fromStdString(value.get<std::string>()) != own)
                return backendFail(400, key == QLatin1String("id")
                                            ? "Mã người dùng không khớp"
                                            : "Email được đổi qua xác thực email");
            continue;
        }
        bool accepted = false;
        if (texts.contains(key))
            accepted = value.is_string();
        else if (ids.contains(key))
            accepted = value.is_number_integer();
        else if (dates.contains(key))
            accepted = value.is_string() &&
                       QDate::fromString(QString::fromStdString(value.get<std::string>()),
                                         QStringLiteral("dd-MM-yyyy"))
                           .isValid();
        else if (key == QLatin1String("document_type"))
            accepted = value.is_string() &&
                       documentTypes.contains(QString::fromStdString(value.get<std::string>()));
        else
            continue; // not part of the record
        if (!accepted)
            return backendFail(400, "Giá trị không hợp lệ: " + it.key());
        // The same value again changes nothing and is let through.
        const auto held = record.find(it.key());
        // A verified fact missing from the record counts as changed, so it cannot be filled in
        // here either. With "no" held as "012", sending "012" passes and "013" gets the 400. The
        // comparison is of exact JSON values, so a different spelling of the same name is a
        // change.
        if (verified && identity.contains(key) && (held == record.end() || *held != value))
            return backendFail(400, "Thông tin giấy tờ đã được xác thực, không thể thay đổi");
        changes[it.key()] = value;
    }
    EkycJ &p = account.profile;
    // The merge needs an object, so a missing or mistyped identity is replaced by an empty one
    // first.
    if (!p.contains("identity") || !p["identity"].is_object())
        p["identity"] = EkycJ::object();
    // Keys in changes overwrite and the others stay: {"phone": "1", "no": "2"} updated with
    // {"phone": "3"} becomes {"phone": "3", "no": "2"}.
    p["identity"].update(changes);
    // The user information reads these two from the profile itself.
    for (const char *key : {"phone", "full_name"}) {
        // Copied only when sent, so a partial update leaves the profile's own value alone. Both
        // copies need to change together, because the contract prefers the name in the identity.
        if (changes.contains(key))
            p[key] = changes[key];
    }
    // Reached even when no key was accepted, for example with {} or only unknown keys; the answer
    // is still a success.
    context.saveAccount(account);
    return backendOk(nullptr);
}

// Partner switches and tuning the application downloads; nothing reads the values yet.
EkycJ ekycAppConfigurations()
{
    // nlohmann turns a braced list into an object when each element is a pair starting with a
    // string, which is how the nested settings become objects. An element of another shape would
    // make its list an array.
    return EkycJ{{"is_9pay_enabled", true},
                 {"is_vnpay_enabled", false},
                 {"is_momo_enabled", false},
                 {"features", {{"savings", true}, {"contest", true}, {"community", true}}},
                 {"trading_config", {{"lot_size", 100}, {"fractional_enabled", true}}},
                 {"user_properties", EkycJ::object()}};
}

// Starts the review wait. A complete account is refused, so it cannot fall back to pending.
// Confirming again while pending is allowed and restarts the wait: confirmed at 1000 ms and again
// at 3000 ms, it comes due at 6000 ms, not 4000 ms.
HttpResponse ekycConfirm(SandboxContext &context, const HttpRequest &, SandboxAccount &account)
{
    const std::string status = account.profile.value("ekyc_status", "incomplete");
    if (status == "complete")
        return backendFail(400, "Tài khoản đã được xác thực");
    // The status and the start time belong together, since the due check needs both.
    account.profile["ekyc_status"] = "pending";
    account.profile["pending_since_ms"] = context.nowMs();
    context.saveAccount(account);
    return backendOk(nullptr);
}

} // namespace

// Only tests and changes nothing. With a start at 1000 ms, the review is not due at 3999 ms (2999
// elapsed) and is due at 4000 ms, because the limit itself counts.
bool ekycReviewDue(const SandboxContext &context, const SandboxAccount &account)
{
    const EkycJ &p = account.profile;
    if (p.value("ekyc_status", "") != "pending")
        return false;
    const auto since = p.find("pending_since_ms");
    // Pending without a start time is not due, and the find result is tested before it is read.
    // The stored time must be a number, or get() throws.
    return since != p.end() && context.nowMs() - since->get<qint64>() >= kEkycReviewMs;
}

// Repeats the due check, so a call that comes too early, or a second one after completion, changes
// and saves nothing.
void ekycFinishReview(SandboxContext &context, SandboxAccount &account)
{
    if (!ekycReviewDue(context, account))
        return;
    EkycJ &p = account.profile;
    p["ekyc_status"] = "complete";
    // The start time has meaning only while pending; a later reader should not find it beside a
    // complete status.
    p.erase("pending_since_ms");
    context.saveAccount(account);
}

// Handlers go through signedInRoute, so each must take the context, the request and the account,
// in that order.
void addEkycRoutes(SandboxRouteTable &table)
{
    table.add("POST", QStringLiteral("/api/ekyc/v1/user/confirm/ekyc"), signedInRoute(ekycConfirm));
    table.add("POST", QStringLiteral("/api/ekyc/v2/user/contract"),
              signedInRoute(ekycSignContract));
    table.add("POST", QStringLiteral("/api/ekyc/v1/update_info"), signedInRoute(ekycUpdateInfo));
    // The settings are the same for every account, so the lambda takes the handler's parameters
    // and ignores them.
    table.add("GET", QStringLiteral("/api/ekyc/app-configurations"),
              signedInRoute([](SandboxContext &, const HttpRequest &, SandboxAccount &) {
                  return backendOk(ekycAppConfigurations());
              }));
}

namespace {

// Adapts the two review functions to the rule interface. It holds no state; the progress of a
// review lives in the account's profile.
class EkycReviewRule final : public SignedInAccountRule
{
public:
    bool due(const SandboxContext &context, const SandboxAccount &account) const override
    {
        return ekycReviewDue(context, account);
    }
    void apply(SandboxContext &context, SandboxAccount &account) const override
    {
        ekycFinishReview(context, account);
    }
};

} // namespace

// Returns one shared instance, built on the first call and alive until the program ends, so
// callers may keep the reference and must not delete it.
const SignedInAccountRule &ekycReviewRule()
{
    static const EkycReviewRule rule;
    return rule;
}

} // namespace tovra::sandbox
