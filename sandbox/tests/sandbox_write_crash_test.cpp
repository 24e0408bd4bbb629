// Every writing route of the table, stopped before each of its store writes in turn: the data
// folder then holds the request whole or not at all. With a kill, "whole" cannot happen (the
// answer never left), so what is found must be exactly what was stored before the request.

#include "sandbox_jwt.h"
#include "sandbox_route_table.h"
#include "sandbox_routes.h"
#include "sandbox_test_process.h"
#include "sandbox_totp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <limits>
#include <map>
#include <set>

namespace tovra::sandbox::test::write_crash {
namespace {

const QString kPassword = QStringLiteral("Tovra@2026");
const QString kDemo = QStringLiteral("demo@tovra.vn");
const QString kNew = QStringLiteral("new@tovra.vn");
// More than any route writes; a case that reaches it is a route that never finishes.
constexpr int kMostWrites = 80;
constexpr char kChannelKey[] = "crash-test-channel";

/// A sandbox ready for a route: the demo user's and the new user's ID tokens (had before the
/// count starts: signing in writes too), and what the preparation noted for the request (ids).
struct Session
{
    TestClient &client;
    QString dataDir;
    QByteArray demo;
    QByteArray other;
    std::map<std::string, std::string> notes;
};

/// One way of reaching a writing route of the table (`method` empty: a route of any method):
/// what it needs first, made in the same process just before the count starts, and its request
/// (answering the status, 0 when the process died under it). `refused` says why the request is
/// meant to be refused, `writesNothing` why it stores nothing; otherwise it must succeed and
/// store something.
struct WriteCase
{
    const char *name;
    QByteArray method;
    QString pattern;
    std::function<void(Session &)> prepare;
    std::function<int(Session &)> act;
    const char *refused = nullptr;
    const char *writesNothing = nullptr;
};

void PrintTo(const WriteCase &c, std::ostream *out)
{
    *out << c.name;
}

int backend(Session &s, const QByteArray &method, const QString &route, const Json &body,
            bool other = false)
{
    const Reply reply = s.client.api(method, route, other ? s.other : s.demo, &body);
    return reply.status;
}

Json backendJson(Session &s, const QByteArray &method, const QString &route, const Json &body,
                 bool other = false)
{
    const Reply reply = s.client.api(method, route, other ? s.other : s.demo, &body);
    EXPECT_LT(reply.status, 400) << route.toStdString() << ' ' << reply.body.toStdString();
    return reply.json();
}

/// A request to the backend routes under "/api/".
std::function<int(Session &)> call(const QByteArray &method, const QString &route, Json body = {},
                                   bool other = false)
{
    return [=](Session &s) {
        return backend(s, method, route, body.is_null() ? Json::object() : body, other);
    };
}

/// The same, its route naming what the preparation noted ("{post}").
std::function<int(Session &)> callNoted(const QByteArray &method, const QString &route,
                                        Json body = {}, bool other = false)
{
    return [=](Session &s) {
        QString filled = route;
        for (const auto &[key, value] : s.notes)
            filled.replace(QStringLiteral("{%1}").arg(QString::fromStdString(key)),
                           QString::fromStdString(value));
        return backend(s, method, filled, body.is_null() ? Json::object() : body, other);
    };
}

void nothing(Session &) {}

/// A request to any path, with the demo user's ID token unless `token` names another.
std::function<int(Session &)> raw(const QByteArray &method, const QString &path, Json body,
                                  bool other = false)
{
    return [=](Session &s) {
        return s.client
            .send(method, path, body.is_null() ? QByteArray() : json::writeBytes(body),
                  {{"authorization", "Bearer " + (other ? s.other : s.demo)},
                   {"content-type", "application/json"},
                   {"x-support-channel-key", kChannelKey}})
            .status;
    };
}

/// An e-mail code of `action` sent to the demo user, kept for the request.
std::function<void(Session &)> mailedCode(const std::string &action)
{
    return [=](Session &s) {
        ASSERT_LT(backend(s, "POST", u"ekyc/v1/user/email/send/otp"_qs, {{"action", action}}), 400);
        s.notes["code"] = s.client.lastCode(kDemo).toStdString();
    };
}

/// The confirmation that an e-mail code gives a withdrawal.
void withdrawalConfirmation(Session &s)
{
    mailedCode("")(s);
    const Json answer =
        backendJson(s, "POST", u"ekyc/v1/user/email/verify/otp"_qs, {{"otp", s.notes["code"]}});
    s.notes["confirmation"] = answer["data"].get<std::string>();
}

int withdraw(Session &s)
{
    const Json body{{"account_id", 1001}, {"amount", 2'000'000}};
    return s.client
        .api("POST", u"payment/withdraw-order"_qs,
             QByteArray::fromStdString(s.notes["confirmation"]), &body)
        .status;
}

const Json kFixedTerm{{"savings_type", "FixedTerm"},
                      {"plan_id", "plan_2m"},
                      {"savings_amount", 3'000'000},
                      {"settlement_type", "NoRenew"}};

/// A fixed-term contract of the demo user, its id noted.
void fixedTerm(Session &s)
{
    ASSERT_LT(backend(s, "POST", u"savings/account"_qs, kFixedTerm), 400);
    const Json listed = s.client.api("GET", u"savings/account?plan_id=All"_qs, s.demo).json();
    s.notes["contract"] = listed["data"]["list_account"]["2M"].back()["id"].get<std::string>();
}

Json order(const char *type, const char *side, qint64 price, const std::string &otpToken)
{
    return Json{{"order_type", type},      {"order_buy_sell", side},
                {"order_unit", "Shares"},  {"stock_symbol", "HPG"},
                {"stock_no", ""},          {"quoted_price", price},
                {"quantity", 10},          {"notional_value", 0},
                {"total_value", 0},        {"fee", 0},
                {"otp_token", otpToken},   {"is_advanced", false},
                {"exchange", "HOSE"},      {"stock_type", "StockNormal"},
                {"timestamp", 1},          {"stock_balance", nullptr},
                {"cash_balance", nullptr}, {"event_type", "NORMAL"}};
}

/// A limit order to buy HPG under its price, confirmed by an e-mail code bound to it, ready to
/// be sent.
void confirmedOrder(Session &s)
{
    const Json all = s.client.get(kDocs + u"/live_stocks/all_stocks"_qs, s.demo).json();
    const qint64 price = std::stoll(
        all["fields"]["data"]["mapValue"]["fields"]["HPG"]["mapValue"]["fields"]["matchedPrice"]
            .value("integerValue", std::string("0")));
    Json body = order("LO", "Buy", price / 100 * 100 - 1000, std::string());
    body["otp_token"] = nullptr;
    const QString key = sha256Hex(QByteArray::fromStdString(body.dump()));
    mailedCode("")(s);
    const Json answer = backendJson(s, "POST", u"ekyc/v1/user/email/verify/otp"_qs,
                                    {{"otp", s.notes["code"]}, {"unique_key", key.toStdString()}});
    body["otp_token"] = answer["data"];
    s.notes["order"] = body.dump();
}

int placeOrder(Session &s)
{
    const Json body = Json::parse(s.notes["order"]);
    const Reply reply = s.client.api("POST", u"stock-orders"_qs, s.demo, &body);
    if (reply.status == 200 && reply.json()["data"].is_string())
        s.notes["placed"] = reply.json()["data"].get<std::string>();
    return reply.status;
}

/// A Smart OTP enrolment of the demo user on "device-1", confirmed with its first code when
/// `confirmed`.
void smartOtpEnrolment(Session &s, bool confirmed)
{
    mailedCode("register-totp-pin")(s);
    const Json secret =
        backendJson(s, "POST", u"ekyc/totp/verify/registration"_qs,
                    {{"pin", "123456"}, {"email_otp", s.notes["code"]}, {"device_id", "device-1"}});
    if (!confirmed)
        return;
    const qint64 nowMs = s.client.get(u"/__sandbox/clock"_qs).json()["nowMs"].get<qint64>();
    const QString code =
        totpCode(QString::fromStdString(secret["data"].get<std::string>()), nowMs / 1000);
    const Json first = backendJson(s, "POST", u"ekyc/totp/verify/first"_qs,
                                   {{"device_id", "device-1"}, {"otp", code.toStdString()}});
    ASSERT_EQ(first["data"], true);
}

/// A comment of the demo user under a post, with a reply of its own.
void ownComment(Session &s)
{
    const Json comment = backendJson(s, "POST", u"community/posts/cm-post-003/comments"_qs,
                                     {{"text", "Bình luận của tôi"}});
    s.notes["comment"] = comment["data"]["ID"].get<std::string>();
    const Json reply = backendJson(s, "POST",
                                   QStringLiteral("community/posts/cm-post-003/comments/%1/replies")
                                       .arg(QString::fromStdString(s.notes["comment"])),
                                   {{"text", "Trả lời của tôi"}});
    s.notes["reply"] = reply["data"]["ID"].get<std::string>();
}

/// A post of the demo user.
void ownPost(Session &s)
{
    const Json post = backendJson(
        s, "POST", u"community/posts"_qs,
        {{"text", "Bài viết của tôi"}, {"styles", Json::array()}, {"media", {{"type", "text"}}}});
    s.notes["post"] = post["data"]["id"].get<std::string>();
}

/// The new user with a community profile of its own.
void otherMember(Session &s)
{
    ASSERT_LT(backend(s, "POST", u"community/users"_qs, {{"full_name", "Người Dùng Mới"}}, true),
              400);
}

Json roomBody()
{
    return Json{{"name", "Phòng thử nghiệm"},
                {"introduction", "Giới thiệu phòng thử nghiệm"},
                {"categories", {"Ngân hàng"}},
                {"avatar_url", "https://example.com/a.png"},
                {"banner_url", "https://example.com/b.png"},
                {"about_host", "Về chủ phòng"},
                {"host",
                 {{"investment_experience_year", "5"},
                  {"academic_degree", "Cử nhân"},
                  {"job", "Chuyên viên"},
                  {"work_place", "Hà Nội"}}}};
}

/// A room hosted by the new user, the demo user asking to join it.
void otherRoom(Session &s)
{
    otherMember(s);
    const Json room = backendJson(s, "POST", u"community/rooms"_qs, roomBody(), true);
    s.notes["room"] = room["data"].get<std::string>();
    ASSERT_LT(backend(s, "POST", u"community/rooms/members/actions/send_join_room_request"_qs,
                      {{"room_id", s.notes["room"]}}),
              400);
}

int signUp(Session &s)
{
    return s.client
        .postJson(u"/identitytoolkit.googleapis.com/v1/accounts:signUp?key=sandbox"_qs,
                  Json{{"email", "moi.dang.ky@tovra.vn"},
                       {"password", "Secret#123"},
                       {"returnSecureToken", true}})
        .status;
}

int providerRegister(Session &s)
{
    return s.client
        .send("POST", u"/api/ekyc/user/register-providers"_qs,
              json::writeBytes(Json{{"referral_code", "DEMO2026"}}),
              {{"authorization", "Bearer sandbox-google-nobody"}, {"Provider", "google"}})
        .status;
}

const std::vector<WriteCase> &writeCases()
{
    static const std::vector<WriteCase> cases{
        // Community
        {"CommentPosted", "POST", u"/api/community/posts/{id}/comments"_qs, nothing,
         call("POST", u"community/posts/cm-post-003/comments"_qs, {{"text", "Bình luận thử"}})},
        {"CommentDeleted", "DELETE", u"/api/community/comments/{id}"_qs, ownComment,
         callNoted("DELETE", u"community/comments/{comment}?post_id=cm-post-003"_qs)},
        {"ReplyPosted", "POST", u"/api/community/posts/{id}/comments/{cid}/replies"_qs, ownComment,
         callNoted("POST", u"community/posts/cm-post-003/comments/{comment}/replies"_qs,
                   {{"text", "Thêm một trả lời"}})},
        {"ReplyDeleted", "DELETE", u"/api/community/replies/{id}"_qs, ownComment,
         callNoted("DELETE",
                   u"community/replies/{reply}?post_id=cm-post-003&comment_id={comment}"_qs)},
        {"Reported", "POST", u"/api/community/reports"_qs, nothing,
         call("POST", u"community/reports"_qs,
              {{"owner_id", "cm-user-lan"},
               {"entity_id", {{"type", "post"}, {"post_id", "cm-post-003"}}},
               {"reason", "Spam"}})},
        {"PostsRead", "POST", u"/api/community/posts/read"_qs, nothing,
         call("POST", u"community/posts/read"_qs, {{"post_ids", {"cm-post-001", "cm-post-002"}}})},
        {"PostCreated", "POST", u"/api/community/posts"_qs, nothing,
         call(
             "POST", u"community/posts"_qs,
             {{"text", "Bài viết thử"}, {"styles", Json::array()}, {"media", {{"type", "text"}}}})},
        {"PostDeleted", "DELETE", u"/api/community/posts/{id}"_qs, ownPost,
         callNoted("DELETE", u"community/posts/{post}"_qs)},
        {"Reacted", "POST", u"/api/community/posts/{id}/reactions"_qs, nothing,
         call("POST", u"community/posts/cm-post-003/reactions"_qs,
              {{"type", "bull"}, {"owner_id", "cm-user-lan"}})},
        {"TradeCopied", "POST", u"/api/community/posts/{id}/copy-trading"_qs, nothing,
         call("POST", u"community/posts/cm-post-003/copy-trading"_qs, {{"order_id", "copy-1"}})},
        {"ProfileCreated", "POST", u"/api/community/users"_qs, nothing,
         call("POST", u"community/users"_qs, {{"full_name", "Người Dùng Mới"}}, true)},
        {"ProfileUpdated", "PUT", u"/api/community/users"_qs, nothing,
         call("PUT", u"community/users"_qs,
              {{"old_nick_name", "demo"},
               {"new_nick_name", "demo_moi"},
               {"analysis_audience_mode", "public"},
               {"favourite_industries", Json::array()}})},
        {"AvatarUpdated", "PUT", u"/api/community/users/update-avatar"_qs, nothing,
         call("PUT", u"community/users/update-avatar"_qs,
              {{"avatar_url", "https://example.com/moi.png"}})},
        {"AnalysisUpdated", "POST", u"/api/community/users/update-analysis"_qs, nothing,
         call("POST", u"community/users/update-analysis"_qs, {{"balance_amount", 5'000'000}})},
        {"Blocked", "POST", u"/api/community/users/block"_qs, nothing,
         call("POST", u"community/users/block"_qs, {{"user_id", "cm-user-bao"}})},
        {"Unblocked", "POST", u"/api/community/users/unblock"_qs,
         [](Session &s) {
             ASSERT_LT(
                 backend(s, "POST", u"community/users/block"_qs, {{"user_id", "cm-user-bao"}}),
                 400);
         },
         call("POST", u"community/users/unblock"_qs, {{"user_id", "cm-user-bao"}})},
        {"NicknameAsked", "POST", u"/api/community/nicknames/available"_qs, nothing,
         call("POST", u"community/nicknames/available"_qs, {{"nickname", "ten_moi_123"}}), nullptr,
         "a question: it reads the nicknames"},
        {"FolloweeAsked", "POST", u"/api/community/users/{uid}/is-my-followee"_qs, nothing,
         call("POST", u"community/users/cm-user-anh/is-my-followee"_qs), nullptr,
         "a question: it reads the follows"},
        {"Followed", "POST", u"/api/community/users/{uid}/follow"_qs, nothing,
         call("POST", u"community/users/cm-user-bao/follow"_qs)},
        {"Unfollowed", "POST", u"/api/community/users/{uid}/un-follow"_qs, nothing,
         call("POST", u"community/users/cm-user-anh/un-follow"_qs)},
        {"RoomCreated", "POST", u"/api/community/rooms"_qs, otherMember,
         call("POST", u"community/rooms"_qs, roomBody(), true)},
        {"JoinConfirmed", "POST", u"/api/community/rooms/hosts/actions/confirm_requests"_qs,
         otherRoom,
         [](Session &s) {
             return backend(s, "POST", u"community/rooms/hosts/actions/confirm_requests"_qs,
                            {{"room_id", s.notes["room"]},
                             {"member_id", kDemoUid},
                             {"member_status", "approved"}},
                            true);
         }},
        {"RoomLeft", "POST", u"/api/community/rooms/members/actions/leave_room"_qs, nothing,
         call("POST", u"community/rooms/members/actions/leave_room"_qs,
              {{"room_id", "cm-room-001"}})},
        {"JoinAsked", "POST", u"/api/community/rooms/members/actions/send_join_room_request"_qs,
         nothing,
         call("POST", u"community/rooms/members/actions/send_join_room_request"_qs,
              {{"room_id", "cm-room-003"}})},
        {"RoomUpdated", "PATCH", u"/api/community/rooms/{id}"_qs, otherRoom,
         [](Session &s) {
             Json body = roomBody();
             body["about_host"] = "Chủ phòng mới giới thiệu";
             return backend(s, "PATCH",
                            QStringLiteral("community/rooms/") +
                                QString::fromStdString(s.notes["room"]),
                            body, true);
         }},

        // Promotions, referral, home, quiz, daily challenge
        {"PromotionCodeRedeemed", "POST", u"/api/promotions/rewards"_qs, nothing,
         call("POST", u"promotions/rewards"_qs, {{"code", "TOVRA2026"}})},
        {"RewardReceived", "PUT", u"/api/promotions/rewards/{id}"_qs, nothing,
         call("PUT", u"promotions/rewards/award_new_01"_qs, {}, true)},
        {"RefereesListed", "POST", u"/api/ekyc/users/{uid}/referees"_qs, nothing,
         call("POST", QStringLiteral("ekyc/users/%1/referees").arg(QLatin1String(kDemoUid)),
              {{"status", "new"}, {"page", 1}}),
         nullptr, "a list asked for with a body"},
        {"RefereeReminded", "POST", u"/api/ekyc/users/{uid}/referees/reminders"_qs, nothing,
         call("POST",
              QStringLiteral("ekyc/users/%1/referees/reminders").arg(QLatin1String(kDemoUid)),
              {{"user_id", "ref0000000000000000000001"}})},
        {"AllReminded", "POST", u"/api/ekyc/users/{uid}/referees/remind-all"_qs, nothing,
         call("POST",
              QStringLiteral("ekyc/users/%1/referees/remind-all").arg(QLatin1String(kDemoUid)))},
        {"ReferralCodeChanged", "PATCH", u"/api/ekyc/users/codes"_qs, nothing,
         call("PATCH", u"ekyc/users/codes"_qs,
              {{"user_id", kDemoUid}, {"new_code", "DEMO-MOI-01"}})},
        {"UserStepMarked", "PUT", u"/api/ekyc/users/user-step"_qs, nothing,
         call("PUT", u"ekyc/users/user-step"_qs,
              {{"user_id", kDemoUid}, {"user_step", "trade_success"}})},
        {"QuizAnswered", "POST", u"/api/ekyc/quiz/risk-appetite/answers"_qs, nothing,
         call("POST", u"ekyc/quiz/risk-appetite/answers"_qs,
              {{"data",
                {{{"question_type", "single"}, {"answer", {{"score", 2}}}},
                 {{"question_type", "single"}, {"answer", {{"score", 3}}}}}}}),
         nullptr, "the answers are scored, not kept"},
        {"ChallengeAnswered", "POST", u"/api/promotions/daily-challenges/answers"_qs,
         [](Session &s) {
             const Json today =
                 s.client.api("GET", u"promotions/daily-challenges/challenges/today"_qs, s.demo)
                     .json();
             s.notes["challenge"] = today["data"].value("id", std::string());
         },
         [](Session &s) {
             return backend(s, "POST", u"promotions/daily-challenges/answers"_qs,
                            {{"challenge_id", s.notes["challenge"]}, {"answer", "A"}});
         }},

        // Sign-up, e-mail codes, profile, account
        {"Registered", "POST", u"/api/ekyc/users"_qs, nothing,
         call("POST", u"ekyc/users"_qs,
              {{"email", "dang.ky.moi@tovra.vn"}, {"password", "Secret#123"}})},
        {"ProviderRegistered", "POST", u"/api/ekyc/user/register-providers"_qs, nothing,
         providerRegister},
        {"ProviderSignedIn", "POST", u"/api/ekyc/user/login-providers"_qs,
         [](Session &s) { ASSERT_EQ(providerRegister(s), 200); },
         [](Session &s) {
             return s.client
                 .send("POST", u"/api/ekyc/user/login-providers"_qs, "{}",
                       {{"authorization", "Bearer sandbox-google-nobody"}, {"Provider", "google"}})
                 .status;
         },
         nullptr, "signing in with a provider issues a token and stores nothing"},
        {"RegistrationCodeSent", "POST", u"/api/ekyc/users/email-verification-otps"_qs, nothing,
         call("POST", u"ekyc/users/email-verification-otps"_qs, {}, true)},
        {"RegistrationCodeChecked", "PUT", u"/api/ekyc/users/email-verification-otps"_qs,
         [](Session &s) {
             ASSERT_LT(backend(s, "POST", u"ekyc/users/email-verification-otps"_qs, {}, true), 400);
             s.notes["code"] = s.client.lastCode(kNew).toStdString();
         },
         [](Session &s) {
             return backend(s, "PUT", u"ekyc/users/email-verification-otps"_qs,
                            {{"otp", s.notes["code"]}}, true);
         }},
        {"EmailChanged", "PUT", u"/api/ekyc/users/update-email"_qs, nothing,
         call("PUT", u"ekyc/users/update-email"_qs, {{"email", "dia.chi.moi@tovra.vn"}}, true)},
        {"ReferralCodeUsed", "POST", u"/api/ekyc/users/referral-codes"_qs, nothing,
         call("POST", u"ekyc/users/referral-codes"_qs, {{"referral_code", "DEMO2026"}}, true)},
        {"EmailCodeSent", "POST", u"/api/ekyc/v1/user/email/send/otp"_qs, nothing,
         call("POST", u"ekyc/v1/user/email/send/otp"_qs)},
        {"EmailCodeChecked", "POST", u"/api/ekyc/v1/user/email/verify/otp"_qs, mailedCode(""),
         [](Session &s) {
             return backend(s, "POST", u"ekyc/v1/user/email/verify/otp"_qs,
                            {{"otp", s.notes["code"]}});
         }},
        {"WrongEmailCode", "POST", u"/api/ekyc/v1/user/email/verify/otp"_qs, mailedCode(""),
         call("POST", u"ekyc/v1/user/email/verify/otp"_qs, {{"otp", "000000"}}),
         "a wrong code is refused, its try spent"},
        {"EkycConfirmed", "POST", u"/api/ekyc/v1/user/confirm/ekyc"_qs, nothing,
         call("POST", u"ekyc/v1/user/confirm/ekyc"_qs, {}, true)},
        {"ContractSigned", "POST", u"/api/ekyc/v2/user/contract"_qs, nothing,
         call("POST", u"ekyc/v2/user/contract"_qs, {{"contract_code", "contract_code_preview"}})},
        {"InfoUpdated", "POST", u"/api/ekyc/v1/update_info"_qs, nothing,
         call("POST", u"ekyc/v1/update_info"_qs, {{"phone", "+84912345678"}})},
        {"UpdateRequested", "POST", u"/api/ekyc/users/account-update-request"_qs, nothing,
         call("POST", u"ekyc/users/account-update-request"_qs,
              {{"full_name", "Nguyễn Văn Demo"},
               {"phone", "+84912345678"},
               {"email", "demo@tovra.vn"},
               {"address_contact", "1 Lê Lợi"},
               {"province_name", "Hồ Chí Minh"},
               {"district_name", "Quận 1"},
               {"ward_name", "Bến Nghé"},
               {"front_image", "front.png"},
               {"back_image", "back.png"},
               {"province_id", 79},
               {"district_id", 760},
               {"ward_id", 26734}})},
        {"Deactivated", "POST", u"/api/ekyc/users/account/deactivate"_qs, nothing,
         call("POST", u"ekyc/users/account/deactivate"_qs, {}, true)},
        {"DeletionRequested", "POST", u"/api/ekyc/users/account-deletion-request"_qs,
         [](Session &s) {
             // An award not yet received holds the deletion back.
             ASSERT_LT(backend(s, "PUT", u"promotions/rewards/award_new_01"_qs, {}, true), 400);
         },
         call("POST", u"ekyc/users/account-deletion-request"_qs, {{"reason", "Không dùng nữa"}},
              true)},
        {"OcrFront", "POST", u"/api/document-ocr/front"_qs, nothing,
         call("POST", u"document-ocr/front"_qs), nullptr,
         "it reads the uploaded picture, off the server thread"},
        {"OcrBack", "POST", u"/api/document-ocr/back"_qs, nothing,
         call("POST", u"document-ocr/back"_qs, {{"kind", "cccd_chip"}}), nullptr,
         "it reads the uploaded picture, off the server thread"},

        // Smart OTP
        {"SmartOtpAsked", "POST", u"/api/ekyc/totp/check/registration"_qs, nothing,
         call("POST", u"ekyc/totp/check/registration"_qs, {{"device_id", "device-1"}}), nullptr,
         "a question: it reads the enrolments"},
        {"SmartOtpRegistered", "POST", u"/api/ekyc/totp/verify/registration"_qs,
         mailedCode("register-totp-pin"),
         [](Session &s) {
             return backend(
                 s, "POST", u"ekyc/totp/verify/registration"_qs,
                 {{"pin", "123456"}, {"email_otp", s.notes["code"]}, {"device_id", "device-1"}});
         }},
        {"SmartOtpFirstWrongCode", "POST", u"/api/ekyc/totp/verify/first"_qs,
         [](Session &s) { smartOtpEnrolment(s, false); },
         call("POST", u"ekyc/totp/verify/first"_qs,
              {{"device_id", "device-1"}, {"otp", "000000"}})},
        {"SmartOtpWrongCode", "POST", u"/api/ekyc/totp/verify"_qs,
         [](Session &s) { smartOtpEnrolment(s, true); },
         call("POST", u"ekyc/totp/verify"_qs, {{"device_id", "device-1"}, {"otp", "000000"}}),
         "a wrong code is refused, and counted"},
        {"SmartOtpWrongPin", "POST", u"/api/ekyc/totp/verify/pin"_qs,
         [](Session &s) { smartOtpEnrolment(s, true); },
         call("POST", u"ekyc/totp/verify/pin"_qs, {{"device_id", "device-1"}, {"pin", "000000"}})},
        {"SmartOtpBlocked", "POST", u"/api/ekyc/totp/block"_qs,
         [](Session &s) { smartOtpEnrolment(s, true); }, call("POST", u"ekyc/totp/block"_qs)},

        // Support chat
        {"ConversationOpened", "POST", u"/support-chat/v1/conversation"_qs, nothing,
         raw("POST", u"/support-chat/v1/conversation"_qs, Json::object())},
        {"MessageSent", "POST", u"/support-chat/v1/conversation/messages"_qs,
         [](Session &s) {
             ASSERT_LT(raw("POST", u"/support-chat/v1/conversation"_qs, Json::object())(s), 400);
         },
         raw("POST", u"/support-chat/v1/conversation/messages"_qs, {{"text", "Xin chào"}})},

        // Money, savings, orders, contest, membership
        {"BankAccountAdded", "POST", u"/api/deposit-withdraw/v2/account"_qs, nothing,
         call("POST", u"deposit-withdraw/v2/account"_qs,
              {{"bank_id", 2}, {"name", "NGUYỄN VĂN DEMO"}, {"number", "0987654321"}})},
        {"BankAccountDeleted", "DELETE", u"/api/deposit-withdraw/v1/account/{id}"_qs, nothing,
         call("DELETE", u"deposit-withdraw/v1/account/1001"_qs)},
        {"DepositOrdered", "POST", u"/api/payment/deposit-order"_qs, nothing,
         call("POST", u"payment/deposit-order"_qs, {{"amount", 700'000}})},
        {"DepositCancelled", "PUT", u"/api/deposit-withdraw/v1/deposit/cancel/{id}"_qs,
         [](Session &s) {
             const Json created =
                 backendJson(s, "POST", u"payment/deposit-order"_qs, {{"amount", 700'000}});
             s.notes["deposit"] = created["data"].value("request_id", std::string());
         },
         callNoted("PUT", u"deposit-withdraw/v1/deposit/cancel/{deposit}"_qs)},
        {"WithdrawalOrdered", "POST", u"/api/payment/withdraw-order"_qs, withdrawalConfirmation,
         withdraw},
        {"WithdrawalCancelled", "PUT", u"/api/deposit-withdraw/v1/withdraw/cancel/{id}"_qs,
         [](Session &s) {
             withdrawalConfirmation(s);
             const Json body{{"account_id", 1001}, {"amount", 2'000'000}};
             const Reply created =
                 s.client.api("POST", u"payment/withdraw-order"_qs,
                              QByteArray::fromStdString(s.notes["confirmation"]), &body);
             ASSERT_EQ(created.status, 200) << created.body.toStdString();
             s.notes["withdrawal"] = std::to_string(created.json()["data"]["id"].get<qint64>());
         },
         callNoted("PUT", u"deposit-withdraw/v1/withdraw/cancel/{withdrawal}"_qs)},
        {"RightsRegistered", "POST", u"/api/stock-order/dividends"_qs, nothing,
         call("POST", u"stock-order/dividends"_qs, {{"id", "dv-mwg-2026-rights"}, {"shares", 10}})},
        {"SavingsRegistered", "POST", u"/api/savings/account"_qs, nothing,
         call("POST", u"savings/account"_qs, kFixedTerm)},
        {"FlexibleSwitched", "PUT", u"/api/savings/account"_qs, nothing,
         call("PUT", u"savings/account"_qs,
              {{"id", "svf_demo00000001"}, {"status", "Deactivate"}})},
        {"SettlementChanged", "PUT", u"/api/savings/account/settlement-type"_qs, fixedTerm,
         [](Session &s) {
             return backend(s, "PUT", u"savings/account/settlement-type"_qs,
                            {{"id", s.notes["contract"]}, {"settlement_type", "RenewPrincipal"}});
         }},
        {"SavingsWithdrawnEarly", "POST", u"/api/savings/account/{id}/withdraw-early"_qs, fixedTerm,
         [](Session &s) {
             QFile key(QDir(s.dataDir).filePath(QStringLiteral("jwt.key")));
             EXPECT_TRUE(key.open(QIODevice::ReadOnly));
             const QByteArray token = signJwt(Json{{"aud", "sandbox-transaction"},
                                                   {"sub", kDemoUid},
                                                   {"exp", std::numeric_limits<qint32>::max()}},
                                              QByteArray::fromHex(key.readAll().trimmed()));
             return backend(s, "POST",
                            QStringLiteral("savings/account/%1/withdraw-early")
                                .arg(QString::fromStdString(s.notes["contract"])),
                            {{"amount", 1'000'000}, {"token", token.toStdString()}});
         }},
        {"OrderPlaced", "POST", u"/api/stock-orders"_qs, confirmedOrder, placeOrder},
        {"OrderCancelled", "PUT", u"/api/stock-orders/cancellation"_qs,
         [](Session &s) {
             confirmedOrder(s);
             ASSERT_EQ(placeOrder(s), 200);
             // Its result is settled before the copy is made, so that no timer writes meanwhile.
             ASSERT_TRUE(waitUntil([&] {
                 const Json listed =
                     s.client.api("GET", u"stock-orders?limit=100&page=1&"_qs, s.demo).json();
                 for (const Json &item : listed["data"]["items"])
                     if (item.value("id", std::string()) == s.notes["placed"])
                         return item.value("status", std::string()) == "Pending";
                 return false;
             }));
         },
         [](Session &s) {
             return backend(s, "PUT", u"stock-orders/cancellation"_qs, {{"id", s.notes["placed"]}});
         }},
        {"ContestJoined", "POST", u"/api/portfolios/mxs"_qs, nothing,
         call("POST", u"portfolios/mxs"_qs, {{"cash_balance_amount", 5'000'000}})},
        {"ContestTopUp", "POST", u"/api/portfolios/mxs/transfer"_qs,
         [](Session &s) {
             ASSERT_EQ(
                 backend(s, "POST", u"portfolios/mxs"_qs, {{"cash_balance_amount", 5'000'000}}),
                 200);
         },
         call("POST", u"portfolios/mxs/transfer"_qs, {{"cash_balance_amount", 1'000'000}})},
        {"ContestLeft", "POST", u"/api/portfolios/mxs/cancel"_qs,
         [](Session &s) {
             ASSERT_EQ(
                 backend(s, "POST", u"portfolios/mxs"_qs, {{"cash_balance_amount", 5'000'000}}),
                 200);
         },
         call("POST", u"portfolios/mxs/cancel"_qs, {{"stocks", Json::array()}})},
        {"VipSubscribed", "POST", u"/api/subscription"_qs, nothing,
         call("POST", u"subscription"_qs, {{"plan_id", 2}})},
        {"BalancesAsked", "POST", u"/api/balances"_qs, nothing, call("POST", u"balances"_qs),
         nullptr, "a question: it reads the ledger"},

        // The hosted services' routes, which take any method
        {"SignedUp", "", u"/identitytoolkit.googleapis.com/v1/**"_qs, nothing, signUp},
        {"TokenRefreshed", "", u"/securetoken.googleapis.com/v1/token"_qs,
         [](Session &s) {
             s.notes["refresh"] =
                 s.client.signIn(kNew, kPassword)["refreshToken"].get<std::string>();
         },
         [](Session &s) {
             return s.client
                 .postJson(
                     u"/securetoken.googleapis.com/v1/token?key=sandbox"_qs,
                     Json{{"grant_type", "refresh_token"}, {"refresh_token", s.notes["refresh"]}})
                 .status;
         },
         nullptr, "a refresh token is exchanged for an ID token, both kept as they were"},
        {"DocumentsCommitted", "", u"/v1/projects/**"_qs, nothing,
         [](Session &s) {
             const std::string name = kDocName + "/users/" + kDemoUid + "/notification/crash-test";
             return s.client
                 .postJson(kDocs + u":commit"_qs,
                           Json{{"writes",
                                 {{{"update",
                                    {{"name", name},
                                     {"fields", {{"title", {{"stringValue", "Khớp lệnh"}}}}}}}}}}},
                           s.demo)
                 .status;
         }},
        {"ObjectUploaded", "", u"/v0/b/**"_qs, nothing,
         [](Session &s) {
             return s.client
                 .send("POST",
                       QStringLiteral("/v0/b/tovra.appspot.com/o?name=users%2F%1%2Fcrash.png")
                           .arg(QLatin1String(kDemoUid)),
                       QByteArray(2048, 'x'),
                       {{"authorization", "Bearer " + s.demo}, {"content-type", "image/png"}})
                 .status;
         }},
        {"ObjectDeleted", "", u"/v0/b/**"_qs,
         [](Session &s) {
             const Reply stored = s.client.send(
                 "POST",
                 QStringLiteral("/v0/b/tovra.appspot.com/o?name=users%2F%1%2Fcrash.png")
                     .arg(QLatin1String(kDemoUid)),
                 QByteArray(2048, 'x'),
                 {{"authorization", "Bearer " + s.demo}, {"content-type", "image/png"}});
             ASSERT_EQ(stored.status, 200) << stored.body.toStdString();
         },
         [](Session &s) {
             return s.client
                 .send("DELETE",
                       QStringLiteral("/v0/b/tovra.appspot.com/o/users%2F%1%2Fcrash.png")
                           .arg(QLatin1String(kDemoUid)),
                       {}, {{"authorization", "Bearer " + s.demo}})
                 .status;
         }},
        {"FaceDetected", "POST", u"/api/ekyc/v1/detect/face"_qs, nothing,
         call("POST", u"ekyc/v1/detect/face"_qs,
              {{"face_photo", std::string("users/") + kDemoUid + "/ekyc/face.jpg"}}),
         nullptr, "it looks at a picture and answers"},
        {"PasswordResetPage", "", u"/__/auth/action"_qs,
         [](Session &s) {
             ASSERT_EQ(
                 s.client
                     .postJson(
                         u"/identitytoolkit.googleapis.com/v1/accounts:sendOobCode?key=sandbox"_qs,
                         Json{{"requestType", "PASSWORD_RESET"}, {"email", kDemo.toStdString()}})
                     .status,
                 200);
             s.notes["code"] = s.client.lastCode(kDemo).toStdString();
         },
         [](Session &s) {
             // As a browser sends the page's form.
             return s.client
                 .send("POST", u"/__/auth/action"_qs,
                       "mode=resetPassword&oobCode=" +
                           QUrl::toPercentEncoding(QString::fromStdString(s.notes["code"])) +
                           "&newPassword=Fresh%232027",
                       {{"content-type", "application/x-www-form-urlencoded"}})
                 .status;
         }},
        {"Mailbox", "", u"/mailbox"_qs, nothing, raw("POST", u"/mailbox"_qs, Json::object()),
         nullptr, "the page shows the mail folder"},
        {"OAuth", "", u"/oauth/**"_qs, nothing, raw("POST", u"/oauth/token"_qs, Json::object()),
         nullptr, "the providers' sign-in pages keep nothing in the store"},
        {"PublicDocuments", "", u"/public/**"_qs, nothing,
         raw("POST", u"/public/documents/x"_qs, Json::object()), nullptr,
         "public documents are read only"},
        {"MarketRoutes", "", u"/api/**"_qs, nothing,
         raw("POST", u"/api/market/unknown"_qs, Json::object()), nullptr,
         "the market's routes only read"},
        {"Unknown", "", u"/**"_qs, nothing, raw("POST", u"/nothing/here"_qs, Json::object()),
         nullptr, "an unknown path is answered 404"},
    };
    return cases;
}

bool writingMethod(const QByteArray &method)
{
    return method.isEmpty() || method == "POST" || method == "PUT" || method == "PATCH" ||
           method == "DELETE";
}

// A writing route added to the table without a case here is a route nobody stopped mid-way.
TEST(SandboxWriteCrash, EveryWritingRouteHasACase)
{
    std::set<std::pair<QByteArray, QString>> covered;
    for (const WriteCase &c : writeCases()) {
        covered.emplace(c.method, c.pattern);
        if (c.refused) {
            EXPECT_GT(std::strlen(c.refused), 10u) << c.name << ": a refusal says why";
        }
        if (c.writesNothing) {
            EXPECT_GT(std::strlen(c.writesNothing), 10u) << c.name << ": says why";
        }
    }
    for (const auto &[method, pattern] : sandboxRoutes().routes()) {
        if (!writingMethod(method) || pattern.startsWith(QLatin1String("/__sandbox/")))
            continue;
        EXPECT_TRUE(covered.contains({method, pattern}))
            << "no case for " << method.toStdString() << ' ' << pattern.toStdString();
    }
}

/// Every table's rows, each as one line of its values, sorted; the mail folder's files as a
/// table of their own, since a mail of an undone request must not stay either.
using Dump = std::map<std::string, std::multiset<std::string>>;

Dump dumpOf(const QString &dataDir)
{
    Dump dump;
    sqlite3 *db = nullptr;
    // Opened as the sandbox opens it, so that what its log holds of committed work is read.
    const QByteArray file = QDir(dataDir).filePath(QStringLiteral("sandbox.sqlite")).toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file.constData();
        sqlite3_close(db);
        return dump;
    }
    sqlite3_busy_timeout(db, 5000);
    std::vector<std::string> tables;
    sqlite3_stmt *list = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1,
        &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const std::string &table : tables) {
        sqlite3_stmt *rows = nullptr;
        const std::string sql = "SELECT * FROM \"" + table + "\"";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr);
        auto &lines = dump[table];
        while (sqlite3_step(rows) == SQLITE_ROW) {
            std::string line;
            for (int column = 0; column < sqlite3_column_count(rows); ++column) {
                if (column > 0)
                    line += " | ";
                if (sqlite3_column_type(rows, column) == SQLITE_NULL) {
                    line += "NULL";
                    continue;
                }
                const auto *data = static_cast<const char *>(sqlite3_column_blob(rows, column));
                line += QByteArray(data, sqlite3_column_bytes(rows, column)).toStdString();
            }
            lines.insert(std::move(line));
        }
        sqlite3_finalize(rows);
    }
    // A stored object whose file is gone is half a deletion.
    sqlite3_stmt *objects = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, file FROM objects", -1, &objects, nullptr);
    auto &files = dump["object files"];
    while (sqlite3_step(objects) == SQLITE_ROW) {
        const QString name =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(objects, 0)));
        const QString stored =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(objects, 1)));
        const bool present =
            QFile::exists(QDir(dataDir).filePath(QStringLiteral("storage/") + stored));
        files.insert(name.toStdString() + (present ? " present" : " missing"));
    }
    sqlite3_finalize(objects);
    sqlite3_close(db);
    auto &mails = dump["mail folder"];
    for (const QString &name :
         QDir(QDir(dataDir).filePath(QStringLiteral("mail"))).entryList(QDir::Files))
        mails.insert(name.toStdString());
    return dump;
}

/// What differs between two dumps, a few lines of each table that does.
std::string differences(const Dump &before, const Dump &after)
{
    std::string text;
    std::set<std::string> tables;
    for (const auto &entry : before)
        tables.insert(entry.first);
    for (const auto &entry : after)
        tables.insert(entry.first);
    for (const std::string &table : tables) {
        const auto was = before.find(table);
        const auto is = after.find(table);
        const std::multiset<std::string> empty;
        const auto &a = was == before.end() ? empty : was->second;
        const auto &b = is == after.end() ? empty : is->second;
        if (a == b)
            continue;
        text += "\n" + table + ":";
        int shown = 0;
        for (const std::string &line : a)
            if (!b.contains(line) && shown++ < 3)
                text += "\n  - " + line.substr(0, 300);
        for (const std::string &line : b)
            if (!a.contains(line) && shown++ < 6)
                text += "\n  + " + line.substr(0, 300);
    }
    return text;
}

Json faultsOf(TestClient &client)
{
    return client.get(QStringLiteral("/__sandbox/books")).json()["faults"];
}

/// Parts that fill themselves in at their first reading do so before the count starts, so
/// that each request is stopped at its own writes.
void warmUp(Session &s)
{
    for (const char *route :
         {"community/posts", "community/rooms?type=all",
          "community/users/"
          "demo0000000000000000000001",
          "savings/account?plan_id=All", "stock-order/dividends", "promotions/rewards",
          "promotions/daily-challenges/challenges/today", "portfolios/mxs/balance"}) {
        (void)s.client.api("GET", QString::fromLatin1(route), s.demo);
        (void)s.client.api("GET", QString::fromLatin1(route), s.other);
    }
}

class SandboxWriteCrash : public testing::TestWithParam<WriteCase>
{};

TEST_P(SandboxWriteCrash, AStopAtAnyWriteLeavesTheRequestWholeOrAbsent)
{
    const WriteCase &c = GetParam();
    qputenv("TOVRA_SUPPORT_CHAT_KEY", kChannelKey);
    QTemporaryDir prepared;
    QByteArray demo;
    QByteArray other;
    {
        SandboxProcess sandbox(prepared.path(), QStringLiteral("0"));
        demo = sandbox.client->idToken(kDemo, kPassword);
        other = sandbox.client->idToken(kNew, kPassword);
        Session session{*sandbox.client, prepared.path(), demo, other, {}};
        warmUp(session);
        ASSERT_EQ(faultsOf(*sandbox.client), Json::array());
        sandbox.stop();
    }
    int stops = 0;
    for (int write = 1; write <= kMostWrites; ++write) {
        QTemporaryDir data;
        copyDataFolder(prepared.path(), data.path());
        SandboxProcess sandbox(data.path(), QStringLiteral("0"));
        // In the same process as the request, so that nothing falls due at a restart between.
        Session session{*sandbox.client, data.path(), demo, other, {}};
        c.prepare(session);
        if (testing::Test::HasFatalFailure())
            return;
        ASSERT_EQ(sandbox.client->postJson(u"/__sandbox/crash"_qs, Json{{"writes", write}}).status,
                  200);
        const Dump before = dumpOf(data.path());
        const int status = c.act(session);
        sandbox.process.waitForFinished(200);
        if (sandbox.process.state() == QProcess::Running) {
            const Dump after = dumpOf(data.path());
            if (c.refused) {
                EXPECT_GE(status, 400) << c.name << ": " << c.refused;
            } else if (!c.writesNothing) {
                EXPECT_LT(status, 400) << c.name;
            }
            if (c.writesNothing) {
                EXPECT_TRUE(before == after) << c.name << differences(before, after);
            } else {
                EXPECT_FALSE(before == after) << c.name << " stores nothing";
                EXPECT_GT(write, 1) << c.name << " finished without one write";
            }
            EXPECT_EQ(faultsOf(*sandbox.client), Json::array()) << c.name << " whole";
            return;
        }
        ++stops;
        const Dump found = dumpOf(data.path());
        EXPECT_TRUE(before == found) << c.name << " stopped at write " << write
                                     << " kept a part:" << differences(before, found);
    }
    ADD_FAILURE() << c.name << " still writing after " << kMostWrites << " writes";
}

INSTANTIATE_TEST_SUITE_P(WritingRoutes, SandboxWriteCrash, testing::ValuesIn(writeCases()),
                         [](const testing::TestParamInfo<WriteCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tovra::sandbox::test::write_crash
