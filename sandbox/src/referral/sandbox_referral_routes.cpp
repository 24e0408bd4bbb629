/*
 * Runs the referral programme on top of the stored accounts. No list of referees is kept:
 * refereesOf finds them by scanning the accounts for the referrer's uid, and their steps are
 * worked out afresh from profile and ledger. The referee list, the reminders and the leaderboard
 * all build on that scan. What is stored, on the signed-in user's own profile, are the reminder
 * times and the changed code, and these last only once saveAccount has run.
 */
#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_durations.h"
#include "sandbox_http.h"
#include "sandbox_ledger.h"
#include "sandbox_referral.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"
#include "sandbox_store.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

constexpr qint64 kWeekMs = 7 * kDayMs;
constexpr int kRefereesPageSize = 10;
constexpr int kRemindersPerWeek = 2;
constexpr int kLeaderboardTop = 5;
// The app sends Vietnam local times with a "Z": read them back as Vietnam times.
constexpr qint64 kVietnamOffsetMs = 7 * 3'600'000;

// An account with the steps it had reached when it was loaded; the steps aren't refreshed if the
// ledger changes later.
struct Referee
{
    SandboxAccount account;
    QStringList steps;
    [[nodiscard]] bool completed() const { return steps.contains(QLatin1String("completed")); }
};

bool referralHasLogEntry(const SandboxContext &context, const QString &uid, const char *kind)
{
    // Without a ledger there can be no entries, so the answer is false before the ledger is asked
    // for.
    if (!context.findPart<SandboxLedger>())
        return false;
    const LedgerAccount account = context.part<SandboxLedger>().account(uid);
    // A single entry of the kind is enough; its amount plays no part.
    return std::any_of(
        account.cashLog.begin(), account.cashLog.end(),
        [kind](const LedgerCashEntry &entry) { return entry.kind == QLatin1String(kind); });
}

// The steps follow what the friend did: verified identity, a deposit, a bought stock.
QStringList refereeSteps(const SandboxContext &context, const SandboxAccount &friendAccount)
{
    const bool verified = friendAccount.profile.value("ekyc_status", "") == "complete";
    const bool deposited = referralHasLogEntry(context, friendAccount.uid, "deposit");
    const bool traded = referralHasLogEntry(context, friendAccount.uid, "buy");
    // The list opens with exactly one of "verified" or "new", and the later steps are independent
    // of it. A friend who deposited and bought without verifying has "new", "deposited", "traded"
    // and isn't completed; with verification the list grows to four entries.
    QStringList steps{verified ? QStringLiteral("verified") : QStringLiteral("new")};
    if (deposited)
        steps << QStringLiteral("deposited");
    if (traded)
        steps << QStringLiteral("traded");
    if (verified && deposited && traded)
        steps << QStringLiteral("completed");
    return steps;
}

std::vector<Referee> refereesOf(const SandboxContext &context, const QString &uid)
{
    std::vector<Referee> referees;
    auto statement = context.store.prepare("SELECT uid FROM accounts");
    QStringList uids;
    // The uids are collected first, so the query has run to its end before accountByUid loads the
    // accounts one by one.
    while (statement.step())
        uids << statement.text(0);
    for (const QString &each : uids) {
        const auto account = context.accountByUid(each);
        // "referred_by" holds the referrer's uid, not the referral code, so changing a code leaves
        // existing referees attached.
        if (account && account->profile.value("referred_by", "") == uid.toStdString())
            referees.push_back({*account, refereeSteps(context, *account)});
    }
    return referees;
}

QString refereeName(const SandboxAccount &account)
{
    // The verified-style full name comes first, then the display name, then the email, so a row
    // has a label even for a bare account.
    const std::string full = account.profile.value("full_name", "");
    if (!full.empty())
        return QString::fromStdString(full);
    return account.displayName.isEmpty() ? account.email : account.displayName;
}

std::optional<qint64> referralRangeMs(const std::string &text)
{
    // The "Z" makes Qt read the text as UTC, and the offset is then taken off.
    // "2024-03-01T00:00:00Z" becomes 17:00 UTC on the day before, which is midnight in Vietnam.
    // Text that isn't an ISO time gives nullopt.
    QDateTime time = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toMSecsSinceEpoch() - kVietnamOffsetMs;
}

// The routes carry a uid in their path, but the account comes from the token; handlers compare the
// two before doing anything else.
bool referralOwnPath(const HttpRequest &request, const SandboxAccount &account)
{
    return request.param(QStringLiteral("uid")) == account.uid;
}

HttpResponse referralReferees(SandboxContext &context, const HttpRequest &request,
                              SandboxAccount &account)
{
    if (!referralOwnPath(request, account))
        return backendFail(403, "Không thể xem danh sách của người dùng khác");
    const RequestBody body(request);
    const std::string status = body.text("status");
    if (status != "new" && status != "successful")
        return backendFail(400, "Trạng thái không hợp lệ");
    const qint64 page = body.integer("page", 1);
    // The lower bound keeps the start index from going negative before its cast to an unsigned
    // type, and the upper one keeps (page - 1) * kRefereesPageSize from overflowing.
    if (page < 1 || page > std::numeric_limits<qint64>::max() / kRefereesPageSize)
        return backendFail(400, "Trang không hợp lệ");
    std::vector<std::pair<qint64, qint64>> ranges;
    // One unreadable end refuses the whole request instead of dropping that range, which could
    // otherwise leave no ranges and so show everyone.
    for (const RequestBody &range : body.objects("ranges")) {
        const auto from = referralRangeMs(range.text("from"));
        const auto to = referralRangeMs(range.text("to"));
        if (!from || !to)
            return backendFail(400, "Khoảng thời gian không hợp lệ");
        ranges.emplace_back(*from, *to);
    }
    const qint64 now = context.nowMs();
    std::vector<Referee> shown;
    for (Referee &referee : refereesOf(context, account.uid)) {
        const qint64 created = referee.account.createdMs;
        // After 90 days an unfinished friend leaves the list.
        if (!referee.completed() && now - created > 90 * kDayMs)
            continue;
        // "successful" asks for completed friends and "new" for all the others, including those
        // who have already verified or deposited.
        if (referee.completed() != (status == "successful"))
            continue;
        // A friend needs to fall in just one of the ranges, both ends included. No ranges at all
        // means no filter on time.
        const bool inRange =
            ranges.empty() || std::any_of(ranges.begin(), ranges.end(), [created](const auto &r) {
                return created >= r.first && created <= r.second;
            });
        if (inRange)
            shown.push_back(std::move(referee));
    }
    // Any other "order_by" sorts by creation time, and any "order" but "desc" sorts upwards.
    // Sorting by step compares how many steps a friend has, not which ones.
    const bool byStep = body.text("order_by") == "user_step";
    const bool descending = body.text("order") == "desc";
    // The sort must be stable: many friends share a step count, and ties then keep the order of
    // the account scan instead of being shuffled among themselves.
    std::stable_sort(shown.begin(), shown.end(), [&](const Referee &a, const Referee &b) {
        const qint64 left = byStep ? a.steps.size() : a.account.createdMs;
        const qint64 right = byStep ? b.steps.size() : b.account.createdMs;
        return descending ? left > right : left < right;
    });
    Json items = Json::array();
    // Page 2 starts at index 10, so with 12 friends it holds the last two. A page past the end
    // gives an empty list, not an error.
    const auto first = std::size_t((page - 1) * kRefereesPageSize);
    for (std::size_t i = first; i < shown.size() && i < first + kRefereesPageSize; ++i) {
        Json steps = Json::array();
        for (const QString &step : shown[i].steps)
            steps.push_back(step.toStdString());
        items.push_back({{"name", refereeName(shown[i].account).toStdString()},
                         {"user_id", shown[i].account.uid.toStdString()},
                         {"user_steps", std::move(steps)},
                         {"created_at", isoFromMs(shown[i].account.createdMs).toStdString()}});
    }
    // The total counts all friends left after filtering, not those on this page, so the client can
    // work out how many pages there are.
    return backendOk(Json{{"total", qint64(shown.size())}, {"items", std::move(items)}});
}

// Reminders are kept on the referrer's profile, friend id to the times they were sent.
bool referralRemind(SandboxContext &context, SandboxAccount &account, const QString &friendId)
{
    // Indexing creates a missing key as null, which is then turned into an object; the friend's
    // own list below is set up the same way. All this changes only the account in memory, so the
    // caller has to save it.
    Json &reminders = account.profile["referral_reminders"];
    if (!reminders.is_object())
        reminders = Json::object();
    Json &sent = reminders[friendId.toStdString()];
    if (!sent.is_array())
        sent = Json::array();
    const qint64 now = context.nowMs();
    // The week is a sliding window, not a calendar week. After reminders on day 0 and day 3, a
    // third is refused until day 7, when the first is a full week old and stops counting. Old
    // times stay in the list and are merely ignored.
    const auto recent = std::count_if(sent.begin(), sent.end(), [now](const Json &at) {
        return at.is_number_integer() && now - at.get<qint64>() < kWeekMs;
    });
    if (recent >= kRemindersPerWeek)
        return false;
    sent.push_back(now);
    return true;
}

HttpResponse referralRemindOne(SandboxContext &context, const HttpRequest &request,
                               SandboxAccount &account)
{
    if (!referralOwnPath(request, account))
        return backendFail(403, "Không thể nhắc thay người dùng khác");
    const QString friendId = QString::fromStdString(RequestBody(request).text("user_id"));
    const auto referees = refereesOf(context, account.uid);
    // The friend is searched among the caller's own referees, so a stranger's id gets the same 404
    // as one that doesn't exist.
    const auto found = std::find_if(referees.begin(), referees.end(),
                                    [&](const Referee &r) { return r.account.uid == friendId; });
    if (found == referees.end())
        return backendFail(404, "Không tìm thấy người được giới thiệu");
    if (found->completed())
        return backendFail(400, "Người dùng này đã hoàn thành các bước");
    if (!referralRemind(context, account, friendId))
        return backendFail(400, "Bạn chỉ có thể nhắc nhở mỗi bạn 2 lần/tuần");
    // Saved only once the reminder has been recorded; a refusal returns earlier and leaves the
    // stored profile as it was.
    context.saveAccount(account);
    return backendOk(nullptr);
}

HttpResponse referralRemindAll(SandboxContext &context, const HttpRequest &request,
                               SandboxAccount &account)
{
    if (!referralOwnPath(request, account))
        return backendFail(403, "Không thể nhắc thay người dùng khác");
    qint64 reminded = 0;
    for (const Referee &referee : refereesOf(context, account.uid)) {
        // The order of the test matters: referralRemind records a time as it checks, so completed
        // friends must be ruled out first. Friends at their weekly limit are skipped without an
        // error: of three unfinished friends with one at the limit, two are counted.
        if (!referee.completed() && referralRemind(context, account, referee.account.uid))
            ++reminded;
    }
    // One save after the loop stores the new times of all friends together.
    context.saveAccount(account);
    return backendOk(Json{{"reminded", reminded}});
}

// Null stands for an unopened file, broken JSON or an absent key, and the leaderboard then starts
// without seeded rows.
Json referralFixture(const SandboxContext &context, const char *key)
{
    QFile file(context.fixturesDir + QStringLiteral("/referral.json"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const Json all = Json::parse(file.readAll().toStdString(), nullptr, false);
    return all.is_object() && all.contains(key) ? all[key] : Json(nullptr);
}

HttpResponse referralLeaderboard(SandboxContext &context, const HttpRequest &request,
                                 SandboxAccount &account)
{
    if (request.queryValue(QStringLiteral("type")) != QLatin1String("native-referral"))
        return backendFail(400, "Loại bảng xếp hạng không hợp lệ");
    struct Row
    {
        std::string uid;
        std::string name;
        qint64 successful = 0;
    };
    std::vector<Row> rows;
    // Inviters of other regions stand in the seed; the sandbox's own accounts count live.
    for (const Json &seeded : referralFixture(context, "leaderboard").is_array()
                                  ? referralFixture(context, "leaderboard")
                                  : Json::array())
        rows.push_back({seeded.value("user_id", ""), seeded.value("name", ""),
                        seeded.value("successful_invite", qint64(0))});
    qint64 ownSuccessful = 0;
    qint64 ownTotal = 0;
    auto statement = context.store.prepare("SELECT uid FROM accounts");
    QStringList uids;
    while (statement.step())
        uids << statement.text(0);
    for (const QString &uid : uids) {
        const auto referees = refereesOf(context, uid);
        const auto successful = qint64(std::count_if(
            referees.begin(), referees.end(), [](const Referee &r) { return r.completed(); }));
        if (uid == account.uid) {
            ownSuccessful = successful;
            ownTotal = qint64(referees.size());
        }
        // Others appear only with at least one completed friend, but the signed-in user is added
        // even with none, so that a position can be found below.
        if (successful > 0 || uid == account.uid) {
            const auto other = context.accountByUid(uid);
            rows.push_back(
                {uid.toStdString(), other ? refereeName(*other).toStdString() : "", successful});
        }
    }
    // Equal counts keep the order of insertion, and seeded rows were inserted first: a seeded
    // inviter with 4 stands ahead of an account with 4.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return a.successful > b.successful; });
    const auto own = std::find_if(rows.begin(), rows.end(), [&](const Row &row) {
        return row.uid == account.uid.toStdString();
    });
    // Positions start at 1; 0 would mean that the user has no row.
    const qint64 position = own == rows.end() ? 0 : qint64(own - rows.begin()) + 1;
    Json top = Json::array();
    const auto rowJson = [](const Row &row, qint64 at) {
        return Json{{"user_id", row.uid},
                    {"name", row.name},
                    {"avatar_url", ""},
                    {"successful_invite", row.successful},
                    {"position", at}};
    };
    // A user in ninth place gets six rows, the five best and then their own with position 9. A
    // user in fifth place or better is already among the five and isn't repeated.
    for (std::size_t i = 0; i < rows.size() && i < std::size_t(kLeaderboardTop); ++i)
        top.push_back(rowJson(rows[i], qint64(i) + 1));
    // Below the top the user's own row closes the list, where the app shows it apart.
    if (position > kLeaderboardTop)
        top.push_back(rowJson(*own, position));
    return backendOk(Json{{"top", std::move(top)},
                          {"my_achievement",
                           {{"successful_invite", ownSuccessful},
                            {"total_invite", ownTotal},
                            {"position", position}}}});
}

HttpResponse referralChangeCode(SandboxContext &context, const HttpRequest &request,
                                SandboxAccount &account)
{
    const RequestBody body(request);
    // This route has no uid in its path, so the ownership check reads it from the body instead.
    if (body.text("user_id") != account.uid.toStdString())
        return backendFail(403, "Không thể cập nhật người dùng khác");
    const QString code = QString::fromStdString(body.text("new_code"));
    static const QRegularExpression rule(QStringLiteral("^[a-zA-Z0-9_-]{8,16}$"));
    if (!rule.match(code).hasMatch())
        return backendFail(400, "Mã giới thiệu phải từ 8 - 16 ký tự, bao gồm chữ, số, -, _");
    // A missing flag reads as false, so an account that never changed its code passes.
    if (account.profile.value("code_changed", false))
        return backendFail(400, "Bạn chỉ có thể thay đổi mã giới thiệu 1 lần duy nhất");
    auto statement = context.store.prepare("SELECT uid, profile FROM accounts");
    while (statement.step()) {
        // Skipping the user's own row lets them change only the letter case of their current code.
        if (statement.text(0) == account.uid)
            continue;
        const Json profile = Json::parse(statement.text(1).toStdString(), nullptr, false);
        // Codes are compared without regard to case, so "Anna_2024" is taken once "anna_2024"
        // exists. A profile that doesn't parse is passed over and can't block the change.
        if (profile.is_object() &&
            QString::fromStdString(profile.value("code", "")).compare(code, Qt::CaseInsensitive) ==
                0)
            return backendFail(400, "Mã giới thiệu đã được sử dụng");
    }
    // Code and flag are set before the same save, so a stored new code comes with the mark that
    // bars a second change.
    account.profile["code"] = code.toStdString();
    account.profile["code_changed"] = true;
    context.saveAccount(account);
    return backendOk(nullptr);
}

} // namespace

void addReferralRoutes(SandboxRouteTable &table)
{
    table.add("POST", QStringLiteral("/api/ekyc/users/{uid}/referees"),
              signedInRoute(referralReferees));
    table.add("POST", QStringLiteral("/api/ekyc/users/{uid}/referees/reminders"),
              signedInRoute(referralRemindOne));
    table.add("POST", QStringLiteral("/api/ekyc/users/{uid}/referees/remind-all"),
              signedInRoute(referralRemindAll));
    table.add("GET", QStringLiteral("/api/promotions/leaderboard"),
              signedInRoute(referralLeaderboard));
    table.add("PATCH", QStringLiteral("/api/ekyc/users/codes"), signedInRoute(referralChangeCode));
}

} // namespace tovra::sandbox
