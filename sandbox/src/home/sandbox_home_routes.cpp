/*
 * Serves the app's home: campaigns, savings plans, the first-deposit check and the first-trade
 * marker. Campaigns and plans come from home.json, which is read again for each request, so an
 * edited fixture shows at once. Whether the user has deposited or bought is read from the ledger's
 * cash log. Only the first-trade marker writes: it sets bits in the account's user_step, then
 * finishes the checklist in the user's document.
 */
#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_home.h"
#include "sandbox_http.h"
#include "sandbox_ledger.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"
#include "sandbox_store.h"

#include <QFile>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// A user_step with this bit pattern passes the app's first-trade test (step & step << 3).
constexpr qint64 kTradeSuccessStep = 9;

// A missing file, broken JSON and an absent key all give null. The parser is told not to throw and
// returns a discarded value, which fails the is_object test. Callers must check the type of the
// result before using it.
Json homeFixture(const SandboxContext &context, const char *key)
{
    QFile file(context.fixturesDir + QStringLiteral("/home.json"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const Json all = Json::parse(file.readAll().toStdString(), nullptr, false);
    return all.is_object() && all.contains(key) ? all[key] : Json(nullptr);
}

bool homeHasLogEntry(const SandboxContext &context, const QString &uid, const char *kind)
{
    // With no ledger in the context there is no cash log to search, so the answer is no.
    if (!context.findPart<SandboxLedger>())
        return false;
    const LedgerAccount account = context.part<SandboxLedger>().account(uid);
    return std::any_of(
        account.cashLog.begin(), account.cashLog.end(),
        [kind](const LedgerCashEntry &entry) { return entry.kind == QLatin1String(kind); });
}

// The backend moves the checklist to its end itself: it writes the user's document as the app's
// own step writes do, and tells the document's listeners.
void homeFinishFirstTimeSteps(SandboxContext &context, const QString &uid)
{
    const QString path = QStringLiteral("users/") + uid;
    const DocumentPtr before = readDocument(context, path);
    auto document = std::make_shared<StoredDocument>();
    document->path = path;
    // Starts from the fields already stored, so the rest of the user's document survives the
    // write. A user without a document gets one holding just the two fields below.
    if (before)
        document->fields = before->fields;
    document->fields["uid"] = typedFromPlain(Json(uid.toStdString()));
    document->fields["first_time_step"] = typedFromPlain(Json("done"));
    document->updateUs = context.nextMicros();
    // An existing document keeps its creation time; a new one has equal creation and update times.
    document->createUs = before ? before->createUs : document->updateUs;
    writeDocumentAnnounced(context, document);
}

// Banners are files of the sandbox's storage; the answer carries their download address with
// the object's download token, as the hosted storage hands them out.
std::string homeStorageUrl(const SandboxContext &context, const HttpRequest &request,
                           const std::string &path)
{
    const QString name = QString::fromStdString(path);
    auto statement =
        context.store.prepare("SELECT token FROM objects WHERE bucket = ? AND name = ?");
    statement.bind(1, QStringLiteral("tovra.appspot.com")).bind(2, name);
    // An object that is not in the store leaves the token empty, and the address is built all the
    // same.
    const QString token = statement.step() ? statement.text(0) : QString();
    // Uses the host the client itself called, so the address can be reached from where the client
    // runs.
    const QString host = QString::fromUtf8(request.header("host"));
    // Slashes are encoded too, so banners/a.png becomes banners%2Fa.png and stays one path
    // segment. The three values go in through a single arg call, since with chained calls the "%2"
    // of that text would be taken for a placeholder.
    return QStringLiteral("http://%1/v0/b/tovra.appspot.com/o/%2?alt=media&token=%3")
        .arg(host, QString::fromUtf8(QUrl::toPercentEncoding(name)), token)
        .toStdString();
}

// A campaign as the backend answers it: its pictures as download addresses, without the
// sandbox's own placement flags.
Json homeShownCampaign(const SandboxContext &context, const HttpRequest &request,
                       const Json &campaign)
{
    Json shown = campaign;
    shown.erase("carousel");
    shown.erase("invite_me");
    // A picture with no path is left as it is, so no address is made without an object name.
    for (const char *picture : {"small_image", "image", "header_image"}) {
        const std::string path = campaign.value(picture, "");
        if (!path.empty())
            shown[picture] = homeStorageUrl(context, request, path);
    }
    return shown;
}

HttpResponse homeCampaigns(SandboxContext &context, const HttpRequest &request, SandboxAccount &)
{
    Json items = Json::array();
    const Json all = homeFixture(context, "campaigns");
    const bool carousel = request.queryValue(QStringLiteral("carousel")) == QLatin1String("true");
    const bool inviteMe = request.queryValue(QStringLiteral("invite-me")) == QLatin1String("true");
    if (all.is_array()) {
        for (const Json &campaign : all) {
            // A filter applies only when its query value is exactly "true". With both set, a
            // campaign must carry both flags, and an absent flag counts as false.
            if ((!carousel || campaign.value("carousel", false)) &&
                (!inviteMe || campaign.value("invite_me", false)))
                items.push_back(homeShownCampaign(context, request, campaign));
        }
    }
    // Counted before items is moved into the answer, after which it no longer holds the campaigns.
    const auto total = qint64(items.size());
    return backendOk(Json{{"total", total}, {"items", std::move(items)}});
}

HttpResponse homeCampaign(SandboxContext &context, const HttpRequest &request, SandboxAccount &)
{
    const Json all = homeFixture(context, "campaigns");
    const std::string id = request.param(QStringLiteral("id")).toStdString();
    if (all.is_array()) {
        for (const Json &campaign : all) {
            if (campaign.value("id", "") == id)
                return backendOk(homeShownCampaign(context, request, campaign));
        }
    }
    return backendFail(404, "Không tìm thấy chiến dịch");
}

// Accepted once the user has bought something: the first order that filled.
HttpResponse homeUserStep(SandboxContext &context, const HttpRequest &request,
                          SandboxAccount &account)
{
    const Json body = RequestBody(request).json();
    // The body must name the signed-in user, although the account already comes from the token.
    if (backendText(body, "user_id") != account.uid.toStdString())
        return backendFail(403, "Không thể cập nhật người dùng khác");
    if (backendText(body, "user_step") != "trade_success")
        return backendFail(400, "Bước không hợp lệ");
    if (!homeHasLogEntry(context, account.uid, "buy"))
        return backendFail(400, "Người dùng chưa có giao dịch");
    const qint64 step = account.profile.value("user_step", qint64(0));
    // Or-ing keeps the bits already set, and a repeated request changes nothing. A step of 2
    // becomes 11; shifted by 3 that is 88, and 11 & 88 is 8, so the app's test passes.
    account.profile["user_step"] = step | kTradeSuccessStep;
    context.saveAccount(account);
    homeFinishFirstTimeSteps(context, account.uid);
    return backendOk(nullptr);
}

} // namespace

void addHomeRoutes(SandboxRouteTable &table)
{
    table.add("GET", QStringLiteral("/api/campaigns"), signedInRoute(homeCampaigns));
    table.add("GET", QStringLiteral("/api/campaigns/{id}"), signedInRoute(homeCampaign));
    table.add(
        "GET", QStringLiteral("/api/deposit-withdraw/v1/deposit/first/complete"),
        signedInRoute([](SandboxContext &context, const HttpRequest &, SandboxAccount &account) {
            // The data of this answer is a bare true or false, not an object.
            return backendOk(homeHasLogEntry(context, account.uid, "deposit"));
        }));
    table.add("PUT", QStringLiteral("/api/ekyc/users/user-step"), signedInRoute(homeUserStep));
    table.add("GET", QStringLiteral("/api/savings/plans"),
              signedInRoute([](SandboxContext &context, const HttpRequest &, SandboxAccount &) {
                  const Json plans = homeFixture(context, "savings_plans");
                  // A missing or malformed fixture is answered as an empty list, so the client
                  // gets an array either way.
                  return backendOk(plans.is_array() ? plans : Json::array());
              }));
}

} // namespace tovra::sandbox
