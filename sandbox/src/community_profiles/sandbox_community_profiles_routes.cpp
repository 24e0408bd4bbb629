/*
 * Answers the community's member requests: joining, editing a profile, nicknames, following and
 * blocking. Each handler runs behind signedInRoute, which hands it the caller's account, and the
 * changes to a profile are made to that account's own member. Edits follow one path: load the
 * stored profile, check the request, change the loaded copy and save it whole. Profiles sent to
 * the app pass through cmProfileFor, which adds follower counts and the viewer's block state to a
 * copy, so these are worked out for each answer. Registration at the end binds the handlers to
 * their paths.
 */
#include "sandbox_backend_api.h"
#include "sandbox_community.h"
#include "sandbox_community_profiles.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"
#include "sandbox_unit_of_work.h"

#include <QRegularExpression>

#include <algorithm>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

constexpr int kCmNoProfile = 115001;
constexpr int kCmFollowPage = 10;
constexpr int kCmMaxFollowPage = 50;

// Used both when the requested member is unknown and when the caller has not joined yet. The
// kCmNoProfile code sets this answer apart from the plain 404 that the follow and block routes
// give for a missing target.
HttpResponse cmNoMember()
{
    return backendFail(404, "Không tìm thấy người dùng", kCmNoProfile);
}

// Accepts lower-case letters, digits and underscores, so "ab" is too short and "Abc" fails on its
// capital. cmFreshNickname builds its names from the same characters, and the two must change
// together.
bool cmValidNickname(const QString &nickname)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_]{3,20}$"));
    return pattern.match(nickname).hasMatch();
}

/// Who holds `nickname`, if anyone.
std::optional<QString> cmNicknameHolder(SandboxContext &context, const QString &nickname)
{
    // This loads the profiles one by one until a match, so the cost grows with the number of
    // members. The comparison is exact, and the lower-case rule for nicknames is what keeps two
    // names from differing only in case.
    for (const QString &uid : cmProfileIds(context)) {
        const auto profile = cmProfileStored(context, uid);
        if (profile &&
            QString::fromStdString(profile->value("nickname", std::string())) == nickname)
            return uid;
    }
    return std::nullopt;
}

/// The profile as `viewer` reads it: live counts and whether the viewer blocked this member.
J cmProfileFor(SandboxContext &context, const HttpRequest &request, const QString &uid, J profile,
               const QString &viewer)
{
    profile["id"] = uid.toStdString();
    // Follower and followee numbers are counted again for each answer and overwrite what the
    // profile may hold. The other two counts keep their stored value and become 0 only when
    // absent.
    J counts = profile.value("summary_count", J::object());
    counts["follower"] = cmFollowers(context, uid).size();
    counts["followee"] = cmFollowees(context, uid).size();
    if (!counts.contains("copy_trading"))
        counts["copy_trading"] = 0;
    if (!counts.contains("interaction"))
        counts["interaction"] = 0;
    profile["summary_count"] = counts;
    // The order of arguments matters: this tells whether the viewer blocked the member, not
    // whether the member blocked the viewer.
    profile["is_blocked"] = cmBlocked(context, viewer, uid);
    // A profile that lacks the field is shown with the narrower mode, the same one that
    // cmCreateProfile stores.
    if (!profile.contains("analysis_audience_mode"))
        profile["analysis_audience_mode"] = "only_me";
    if (!profile.contains("status"))
        profile["status"] = "active";
    // Pictures are resolved against the request on this by-value copy, so the resolved form goes
    // into the answer and not into the stored profile.
    communityResolvePictures(profile, request);
    return profile;
}

J cmUserSummary(SandboxContext &context, const HttpRequest &request, const QString &uid)
{
    // An id without a stored profile still gives an entry, with empty strings beside its id, so
    // one missing profile does not break a whole follow page.
    const J profile = cmProfileStored(context, uid).value_or(J::object());
    J user{{"user_id", uid.toStdString()},
           {"full_name", profile.value("full_name", std::string())},
           {"nickname", profile.value("nickname", std::string())},
           {"avatar_url", profile.value("avatar_url", std::string())}};
    communityResolvePictures(user, request);
    return user;
}

HttpResponse cmGetProfile(SandboxContext &context, const HttpRequest &request,
                          SandboxAccount &account)
{
    const QString uid = request.param(QStringLiteral("uid"));
    const auto profile = cmProfileStored(context, uid);
    if (!profile)
        return cmNoMember();
    return backendOk(cmProfileFor(context, request, uid, *profile, account.uid));
}

/// A nickname from the e-mail's local part, made unique with a number.
QString cmFreshNickname(SandboxContext &context, const SandboxAccount &account)
{
    // For the local part "Tea.Pot" the base becomes "teapot"; the dot is dropped by the filter.
    // Lower-casing has to come first, since the filter would otherwise remove the capitals as
    // well.
    QString base = account.email.section(QLatin1Char('@'), 0, 0).toLower();
    base.remove(QRegularExpression(QStringLiteral("[^a-z0-9_]")));
    // Sixteen characters leave room for a number of up to four digits within the twenty that
    // cmValidNickname accepts.
    base = base.left(16);
    // A local part with fewer than three usable characters cannot make a valid nickname, so a
    // fixed base is used instead.
    if (base.size() < 3)
        base = QStringLiteral("member");
    QString nickname = base;
    // The plain base is tried first, then the base with 1, 2 and so on: if "teapot" and "teapot1"
    // are taken, the result is "teapot2". Every try searches the profiles again.
    for (int n = 1; cmNicknameHolder(context, nickname); ++n)
        nickname = base + QString::number(n);
    return nickname;
}

/// Joining; a member who has a profile keeps it and is told so.
HttpResponse cmCreateProfile(SandboxContext &context, const HttpRequest &request,
                             SandboxAccount &account)
{
    // This check comes before anything is built, because saving a fresh profile would replace the
    // member's nickname, picture and settings.
    if (cmProfileStored(context, account.uid))
        return backendFail(400, "Bạn đã tham gia cộng đồng");
    std::string fullName = RequestBody(request).text("full_name");
    if (fullName.empty())
        fullName = "Người dùng";
    const J profile{{"id", account.uid.toStdString()},
                    {"nickname", cmFreshNickname(context, account).toStdString()},
                    {"full_name", fullName},
                    {"avatar_url", ""},
                    {"favourite_industries", J::array()},
                    {"analysis_audience_mode", "only_me"},
                    {"status", "active"},
                    {"owned_room_id", ""},
                    {"permission", {{"can_create_private_room", true}}},
                    {"summary_count", {{"copy_trading", 0}, {"interaction", 0}}}};
    // The stored profile has no follower or followee count; cmProfileFor adds them to the answer
    // below.
    cmProfileSave(context, account.uid, profile);
    return backendOk(cmProfileFor(context, request, account.uid, profile, account.uid));
}

HttpResponse cmUpdateProfile(SandboxContext &context, const HttpRequest &request,
                             SandboxAccount &account)
{
    auto profile = cmProfileStored(context, account.uid);
    if (!profile)
        return cmNoMember();
    const RequestBody body(request);
    const QString current = QString::fromStdString(profile->value("nickname", std::string()));
    const QString wanted = QString::fromStdString(body.text("new_nick_name"));
    // The app must send the nickname it believes is current. A form filled in before the nickname
    // changed elsewhere is refused here instead of undoing that change.
    if (QString::fromStdString(body.text("old_nick_name")) != current)
        return backendFail(400, "Biệt danh cũ không khớp");
    // An unchanged nickname skips both checks. Without this condition, cmNicknameHolder would find
    // the caller's own profile and answer 409 to someone who only edits other fields.
    if (wanted != current) {
        if (!cmValidNickname(wanted))
            return backendFail(400, "Biệt danh không hợp lệ");
        if (cmNicknameHolder(context, wanted))
            return backendFail(409, "Biệt danh này đã được sử dụng");
    }
    const std::string mode = body.text("analysis_audience_mode");
    if (mode != "public" && mode != "only_me")
        return backendFail(400, "Chế độ thống kê không hợp lệ");
    // The list sent replaces the stored one completely, so leaving it empty clears the member's
    // industries. Entries without a code are passed over without an error.
    J industries = J::array();
    for (const RequestBody &sector : body.objects("favourite_industries"))
        if (sector.has("code"))
            industries.push_back({{"code", sector.text("code")},
                                  {"icon_url", sector.text("icon_url")},
                                  {"title", sector.text("title")}});
    (*profile)["nickname"] = wanted.toStdString();
    (*profile)["analysis_audience_mode"] = mode;
    (*profile)["favourite_industries"] = std::move(industries);
    (*profile)["status"] = "active";
    // Saving waits until every check has passed; a refused request has only touched the loaded
    // copy.
    cmProfileSave(context, account.uid, *profile);
    return backendOk(nullptr);
}

/// The member's one picture: on the community profile and in the account's information, which
/// the app reads when it starts; an empty address removes it.
HttpResponse cmUpdateAvatar(SandboxContext &context, const HttpRequest &request,
                            SandboxAccount &account)
{
    // The optional tells a missing field, which is an error, from an empty one, which removes the
    // picture.
    const std::optional<std::string> url = RequestBody(request).optionalText("avatar_url");
    if (!url)
        return backendFail(400, "Thiếu địa chỉ ảnh đại diện");
    // The picture is written in two places, and the unit of work groups both saves so that they
    // belong to one change.
    return inUnitOfWork(context, [&] {
        auto profile = cmProfileStored(context, account.uid);
        if (!profile)
            return cmNoMember();
        (*profile)["avatar_url"] = *url;
        cmProfileSave(context, account.uid, *profile);
        // The account is fetched after cmProfileSave, because a member's community profile can
        // live on the account itself. Saving the `account` passed in could write back the state
        // from before that save.
        if (auto stored = context.accountByUid(account.uid)) {
            stored->profile["avatar_url"] = *url;
            context.saveAccount(*stored);
        }
        return backendOk(nullptr);
    });
}

HttpResponse cmUpdateAnalysis(SandboxContext &context, const HttpRequest &request,
                              SandboxAccount &account)
{
    auto profile = cmProfileStored(context, account.uid);
    if (!profile)
        return cmNoMember();
    // The optional keeps a balance of 0, which is stored, apart from no usable balance, which is
    // refused.
    const std::optional<qint64> balance = RequestBody(request).optionalInteger("balance_amount");
    if (!balance)
        return backendFail(400, "Số dư không hợp lệ");
    (*profile)["balance_amount"] = *balance;
    cmProfileSave(context, account.uid, *profile);
    return backendOk(nullptr);
}

HttpResponse cmNicknameAvailable(SandboxContext &context, const HttpRequest &request,
                                 SandboxAccount &account)
{
    const QString nickname = QString::fromStdString(RequestBody(request).text("nickname"));
    const auto holder = cmNicknameHolder(context, nickname);
    // A badly formed nickname is reported as unavailable, not as an error. The caller's own
    // nickname counts as available, which agrees with cmUpdateProfile letting a member keep it.
    const bool available = cmValidNickname(nickname) && (!holder || *holder == account.uid);
    return backendOk({{"is_available", available}});
}

/// Ten users after the cursor's id, by id.
HttpResponse cmFollowPage(SandboxContext &context, const HttpRequest &request, bool followers)
{
    const QString uid = request.param(QStringLiteral("uid"));
    if (!cmProfileStored(context, uid))
        return cmNoMember();
    bool ok = false;
    // A missing, non-numeric, zero or negative limit falls back to 10, and a large one is capped
    // below: "abc" gives 10, 20 stays 20 and 500 gives 50.
    int limit = request.queryValue(QStringLiteral("limit")).toInt(&ok);
    if (!ok || limit <= 0)
        limit = kCmFollowPage;
    J list = J::array();
    // The cursor is the id that ended the previous page, not an offset, so members who follow or
    // leave between two requests do not shift the next page.
    for (const QString &id :
         cmFollowIdsPage(context, uid, followers, request.queryValue(QStringLiteral("last")),
                         std::min(limit, kCmMaxFollowPage)))
        list.push_back(cmUserSummary(context, request, id));
    return backendOk(list);
}

HttpResponse cmIsMyFollowee(SandboxContext &context, const HttpRequest &request,
                            SandboxAccount &account)
{
    const QString uid = request.param(QStringLiteral("uid"));
    // The answer is a bare true or false. An id that is not among the caller's followees gives
    // false, whether or not such a member exists.
    return backendOk(cmFollowees(context, account.uid).contains(uid));
}

HttpResponse cmSetFollowRoute(SandboxContext &context, const HttpRequest &request,
                              SandboxAccount &account, bool follows)
{
    const QString uid = request.param(QStringLiteral("uid"));
    // The caller's own profile is checked first, so someone who has not joined gets the
    // kCmNoProfile answer even when the target is missing too. Unfollowing goes through the same
    // checks as following.
    if (!cmProfileStored(context, account.uid))
        return cmNoMember();
    if (!cmProfileStored(context, uid))
        return backendFail(404, "Không tìm thấy người dùng");
    if (uid == account.uid)
        return backendFail(400, "Bạn không thể theo dõi chính mình");
    cmSetFollow(context, account.uid, uid, follows);
    return backendOk(nullptr);
}

HttpResponse cmSetBlockedRoute(SandboxContext &context, const HttpRequest &request,
                               SandboxAccount &account, bool blocks)
{
    // The member comes from the request body here, while the follow routes take it from the path.
    const QString uid = QString::fromStdString(RequestBody(request).text("user_id"));
    if (!cmProfileStored(context, uid))
        return backendFail(404, "Không tìm thấy người dùng");
    if (uid == account.uid)
        return backendFail(400, "Bạn không thể chặn chính mình");
    cmSetBlocked(context, account.uid, uid, blocks);
    return backendOk(nullptr);
}

} // namespace

// Binds the paths to their handlers; paired actions such as block and unblock share one function
// and differ only in the flag their lambda passes. The fixed names directly under "users" use PUT
// or POST and the lone "{uid}" path uses GET, so they do not compete for a request.
void addCommunityProfileRoutes(SandboxRouteTable &table, SandboxHandler contestFollowees)
{
    table.add("POST", QStringLiteral("/api/community/users"), signedInRoute(cmCreateProfile));
    table.add("PUT", QStringLiteral("/api/community/users"), signedInRoute(cmUpdateProfile));
    table.add("PUT", QStringLiteral("/api/community/users/update-avatar"),
              signedInRoute(cmUpdateAvatar));
    table.add("POST", QStringLiteral("/api/community/users/update-analysis"),
              signedInRoute(cmUpdateAnalysis));
    table.add("POST", QStringLiteral("/api/community/users/block"),
              signedInRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      return cmSetBlockedRoute(context, request, account, true);
                  }));
    table.add("POST", QStringLiteral("/api/community/users/unblock"),
              signedInRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      return cmSetBlockedRoute(context, request, account, false);
                  }));
    table.add("POST", QStringLiteral("/api/community/nicknames/available"),
              signedInRoute(cmNicknameAvailable));
    table.add("GET", QStringLiteral("/api/community/users/{uid}"), signedInRoute(cmGetProfile));
    table.add("GET", QStringLiteral("/api/community/users/{uid}/followers"),
              signedInRoute([](SandboxContext &context, const HttpRequest &request,
                               SandboxAccount &) { return cmFollowPage(context, request, true); }));
    // The contest handler is moved into the lambda, which keeps it for as long as the route
    // exists. It is given the context and the request but not the account.
    table.add(
        "GET", QStringLiteral("/api/community/users/{uid}/followees"),
        signedInRoute([contestFollowees = std::move(contestFollowees)](
                          SandboxContext &context, const HttpRequest &request, SandboxAccount &) {
            // The contest asks for the followees whose contest portfolio the user views.
            if (request.queryValue(QStringLiteral("mode")) == QLatin1String("mx_portfolio_view"))
                return contestFollowees(context, request);
            // Any other mode, or none, gets the ordinary page of followees.
            return cmFollowPage(context, request, false);
        }));
    table.add("POST", QStringLiteral("/api/community/users/{uid}/is-my-followee"),
              signedInRoute(cmIsMyFollowee));
    table.add("POST", QStringLiteral("/api/community/users/{uid}/follow"),
              signedInRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      return cmSetFollowRoute(context, request, account, true);
                  }));
    table.add("POST", QStringLiteral("/api/community/users/{uid}/un-follow"),
              signedInRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      return cmSetFollowRoute(context, request, account, false);
                  }));
}

} // namespace tovra::sandbox
