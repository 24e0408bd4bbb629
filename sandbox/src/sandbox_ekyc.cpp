/*
 * Serves the identity verification part of the backend: confirming a verification, signing
 * contracts, updating the identity record and handing out the application configuration.
 * handleEkycRoute first brings a pending verification up to date, then picks a handler by route
 * and method, or returns nothing so that the caller can try elsewhere. State is kept in the
 * account's JSON profile, which the handlers change in place and then save. Contracts are
 * generated as PDF files, put into storage and referred to from the profile by their object name.
 */
#include "sandbox_routes.h"

#include "sandbox_context.h"
#include "sandbox_http.h"

#include <QDate>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using EkycJ = nlohmann::ordered_json;

// The application's default storage bucket.
constexpr char kEkycBucket[] = "tovra.appspot.com";
// How long a confirmed verification waits "in review" before it completes (sandbox clock).
constexpr qint64 kEkycReviewMs = 3000;

HttpResponse ekycOk(const EkycJ &data)
{
    return HttpResponse::json(200, EkycJ{{"status", 200}, {"data", data}, {"message", "OK"}});
}

HttpResponse ekycFail(const std::string &text)
{
    return HttpResponse::json(400, EkycJ{{"status", 400}, {"data", text}, {"message", text}});
}

/// A one-page PDF written by hand: the contract's title, its code and the account's e-mail.
QByteArray ekycContractPdf(const QString &code, const QString &email)
{
    // The title is written without accents because the text is converted to Latin-1 and shown in a
    // standard Helvetica font.
    const QByteArray text = "BT /F1 18 Tf 72 760 Td (Tovra - Hop dong mo tai khoan) Tj 0 -32 Td /F1 12 Tf (Ma hop dong: " +
                            code.toLatin1() + ") Tj 0 -20 Td (Tai khoan: " + email.toLatin1() + ") Tj ET";
    // The position in this list fixes the object number: the first entry is object 1, the catalog,
    // and the fifth is the font. References such as 4 0 R are written by hand, so moving or
    // inserting an entry means renumbering them.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, so it points at the object's first
        // byte. The header line is 9 bytes long, which makes the first offset 9.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count is one more than the number of objects, here 6 for 5, because entry 0 is the head
    // of the free list that the format requires.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, which is why the offset is padded to ten digits and a
    // space precedes the newline. Offset 9 becomes 0000000009.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

/// A confirmed verification completes once the review time has passed.
void ekycFinishReview(SandboxContext &context, SandboxAccount &account)
{
    EkycJ &p = account.profile;
    // Both keys are needed. A pending status without a start time is left alone, since there is
    // nothing to measure the wait from.
    if (p.value("ekyc_status", "") != "pending" || !p.contains("pending_since_ms"))
        return;
    // With a start at 10000 ms the status is still pending at 12999 and complete from 13000 on. No
    // timer is involved: the change happens on the first request after that moment.
    if (context.nowMs() - p["pending_since_ms"].get<qint64>() < kEkycReviewMs)
        return;
    p["ekyc_status"] = "complete";
    p.erase("pending_since_ms");
    context.saveAccount(account);
}

HttpResponse ekycSignContract(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    const EkycJ body = request.jsonBody();
    const QString code = body.is_object() && body.contains("contract_code") && body["contract_code"].is_string()
                             ? QString::fromStdString(body["contract_code"].get<std::string>())
                             : QString();
    static const QStringList known = {QStringLiteral("contract_code_preview"),
                                      QStringLiteral("contract_code_preview_saving"),
                                      QStringLiteral("contract_code_final")};
    // The code becomes part of the object name below, so only these three fixed values are let
    // through. A missing or non-string code is an empty string and is refused too.
    if (!known.contains(code))
        return ekycFail("Mã hợp đồng không hợp lệ");
    const QString name = QStringLiteral("public/contracts/") + account.uid + QLatin1Char('/') + code + QStringLiteral(".pdf");
    // The file is stored before the profile mentions it. If storing fails, the account stays
    // unchanged and does not point to a contract that is not there.
    if (!putStorageObject(context, QString::fromLatin1(kEkycBucket), name, "application/pdf",
                          ekycContractPdf(code, account.email)))
        return HttpResponse::json(500, EkycJ{{"status", 500}, {"data", nullptr}, {"message", "Cannot store"}});
    EkycJ &p = account.profile;
    // The previews keep just the object name, under the keys that backendUserInfoV2 reads. The
    // final contract is an object that also records its code and signing time.
    if (code == QLatin1String("contract_code_preview"))
        p["preview_contract_url"] = name.toStdString();
    else if (code == QLatin1String("contract_code_preview_saving"))
        p["preview_saving_contract"] = name.toStdString();
    else
        p["last_sign_contract"] = EkycJ{{"code", code.toStdString()}, {"url", name.toStdString()},
                                        {"registration_date", isoFromMs(context.nowMs()).toStdString()}};
    context.saveAccount(account);
    return ekycOk(EkycJ{{"url", name.toStdString()}});
}

/// The record update: the body holds what changes, the backend keeps the rest.
HttpResponse ekycUpdateInfo(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    const EkycJ body = request.jsonBody();
    if (!body.is_object())
        return ekycFail("Dữ liệu không hợp lệ");
    static const QStringList texts = {
        QStringLiteral("phone"), QStringLiteral("no"), QStringLiteral("full_name"), QStringLiteral("gender"),
        QStringLiteral("nationality"), QStringLiteral("nation"), QStringLiteral("religion"),
        QStringLiteral("place_of_origin"), QStringLiteral("place_of_residence"),
        QStringLiteral("personal_identication"), QStringLiteral("place_of_issue"), QStringLiteral("front_image"),
        QStringLiteral("back_image"), QStringLiteral("face_photo"), QStringLiteral("address_contact"),
        QStringLiteral("ekyc_accepted_at"), QStringLiteral("province_name"), QStringLiteral("district_name"),
        QStringLiteral("ward_name")};
    static const QStringList dates = {QStringLiteral("date_of_birth"), QStringLiteral("date_of_expiry"),
                                      QStringLiteral("date_of_issue")};
    static const QStringList ids = {QStringLiteral("province_id"), QStringLiteral("district_id"),
                                    QStringLiteral("ward_id")};
    static const QStringList documentTypes = {QStringLiteral("cmnd"), QStringLiteral("cmnd_12"),
                                              QStringLiteral("cccd"), QStringLiteral("cccd_chip")};
    // What only the backend decides.
    static const QStringList closed = {QStringLiteral("email_verified"), QStringLiteral("ekyc_status"),
                                       QStringLiteral("code")};
    // Accepted values are gathered here first and the account is touched only after the loop. One
    // bad value therefore rejects the whole update, even if earlier keys were valid.
    EkycJ changes = EkycJ::object();
    for (auto it = body.begin(); it != body.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        const EkycJ &value = it.value();
        if (closed.contains(key))
            return ekycFail("Không thể cập nhật " + it.key());
        // A client may send the record back with its id and e-mail, but only unchanged. They are
        // compared with the account and never copied into the identity.
        if (key == QLatin1String("id") || key == QLatin1String("email")) {
            const QString own = key == QLatin1String("id") ? account.uid : account.email;
            if (!value.is_string() || QString::fromStdString(value.get<std::string>()) != own)
                return ekycFail(key == QLatin1String("id") ? "Mã người dùng không khớp"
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
                       QDate::fromString(QString::fromStdString(value.get<std::string>()), QStringLiteral("dd-MM-yyyy")).isValid();
        else if (key == QLatin1String("document_type"))
            accepted = value.is_string() && documentTypes.contains(QString::fromStdString(value.get<std::string>()));
        else
            continue; // not part of the record
        if (!accepted)
            return ekycFail("Giá trị không hợp lệ: " + it.key());
        changes[it.key()] = value;
    }
    EkycJ &p = account.profile;
    // The first update has no identity yet, and merging needs an object to merge into.
    if (!p.contains("identity") || !p["identity"].is_object())
        p["identity"] = EkycJ::object();
    // Merging replaces only the keys that were sent, so an update with just ward_name leaves the
    // rest of the record as it was.
    p["identity"].update(changes);
    // The user information reads these two from the profile itself.
    for (const char *key : {"phone", "full_name"}) {
        if (changes.contains(key))
            p[key] = changes[key];
    }
    context.saveAccount(account);
    return ekycOk(nullptr);
}

// Partner switches and tuning the application downloads; nothing reads the values yet.
EkycJ ekycAppConfigurations()
{
    // A braced list of pairs that each start with a string becomes a JSON object, so features and
    // trading_config are objects and not arrays.
    return EkycJ{{"is_9pay_enabled", true},
                 {"is_vnpay_enabled", false},
                 {"is_momo_enabled", false},
                 {"features", {{"savings", true}, {"contest", true}, {"community", true}}},
                 {"trading_config", {{"lot_size", 100}, {"fractional_enabled", true}}},
                 {"user_properties", EkycJ::object()}};
}

} // namespace

std::optional<HttpResponse> handleEkycRoute(SandboxContext &context, const HttpRequest &request, const QString &route,
                                            SandboxAccount &account)
{
    // This runs before the route is examined, so even a request meant for another handler can
    // complete the review.
    ekycFinishReview(context, account);
    if (route == QLatin1String("ekyc/v1/user/confirm/ekyc") && request.method == "POST") {
        const std::string status = account.profile.value("ekyc_status", "incomplete");
        if (status == "complete")
            return ekycFail("Tài khoản đã được xác thực");
        // The status and start time are set together because ekycFinishReview acts only when it
        // finds both.
        account.profile["ekyc_status"] = "pending";
        account.profile["pending_since_ms"] = context.nowMs();
        context.saveAccount(account);
        return ekycOk(nullptr);
    }
    if (route == QLatin1String("ekyc/v2/user/contract") && request.method == "POST")
        return ekycSignContract(context, request, account);
    if (route == QLatin1String("ekyc/v1/update_info") && request.method == "POST")
        return ekycUpdateInfo(context, request, account);
    if (route == QLatin1String("ekyc/app-configurations") && request.method == "GET")
        return ekycOk(ekycAppConfigurations());
    // An empty result means that the route is not handled here. The account may still have been
    // updated by the review step.
    return std::nullopt;
}

} // namespace tovra::sandbox
