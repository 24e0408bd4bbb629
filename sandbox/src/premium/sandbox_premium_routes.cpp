/*
 * Serves the plan list and the subscription to a plan. A subscription passes its checks on the
 * body, the plan and the price, then settles any due renewal, and only then either turns renewal
 * back on for a month still running or charges for a new one. Rows, dates and plan lookup come
 * from premium_store, and both successful outcomes answer with the same membership JSON.
 */
#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_ledger.h"
#include "sandbox_premium.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

HttpResponse premiumPlans(SandboxContext &context, const HttpRequest &, SandboxAccount &)
{
    return backendOk(premium_store::plans(context));
}

Json premiumMembershipJson(const PremiumMembership &membership)
{
    return {{"plan_id", membership.planId},
            {"extend_time", isoFromMs(membership.extendMs).toStdString()},
            {"recurring_billing", membership.recurringBilling}};
}

// A paid plan is billed at once from the free cash, for one month that renews by itself. A
// member whose renewal stopped keeps the paid month and renews again, without paying twice.
HttpResponse premiumSubscribe(SandboxContext &context, const HttpRequest &request,
                              SandboxAccount &account)
{
    Json body;
    try {
        body = RequestBody(request).json();
    } catch (const std::exception &) {
        return backendFail(400, "Dữ liệu không hợp lệ");
    }
    // contains comes first because [] on a mutable JSON object would add the missing key. Values
    // such as 1.5 or "1" are refused, and so is a body that isn't an object.
    if (!body.contains("plan_id") || !body["plan_id"].is_number_integer())
        return backendFail(400, "plan_id phải là số nguyên");
    const Json plans = premium_store::plans(context);
    const Json *plan = premium_store::planById(plans, body["plan_id"].get<qint64>());
    if (!plan)
        return backendFail(404, "Không tìm thấy gói dịch vụ");
    const qint64 price = plan->value("fixed_price", qint64(0));
    // A plan with no fixed_price reads as 0 and is refused here, before anything is charged.
    if (price <= 0)
        return backendFail(400, "Gói cơ bản không cần đăng ký");

    // A due renewal may be paid right here. The membership read afterwards then counts as active
    // and the request is refused, so the user isn't charged a second time.
    premium_store::settleRenewal(context, account.uid);
    const qint64 now = context.nowMs();
    std::optional<PremiumMembership> membership = premium_store::membership(context, account.uid);
    if (membership && membership->extendMs > now) {
        if (membership->recurringBilling)
            return backendFail(400, "Bạn đang là hội viên Tovra VIP");
        // Only the flag changes; the plan, the start and the paid end stay as stored.
        membership->recurringBilling = true;
        premium_store::save(context, account.uid, *membership);
        return backendOk(premiumMembershipJson(*membership));
    }
    // The charge comes before the save, so a refused charge leaves no new membership behind.
    if (!context.findPart<SandboxLedger>() ||
        !context.part<SandboxLedger>().charge(account.uid, price, QStringLiteral("subscription"),
                                              QStringLiteral("Phí gói Tovra VIP")))
        return backendFail(400, "Số dư không đủ để đăng ký gói Tovra VIP");
    // The month counts from now, and saving this replaces the row of an earlier membership that
    // has run out.
    const PremiumMembership bought{.planId = plan->value("id", qint64(0)),
                                   .startedMs = now,
                                   .extendMs = premium_store::monthAfter(now),
                                   .recurringBilling = true};
    premium_store::save(context, account.uid, bought);
    return backendOk(premiumMembershipJson(bought));
}

} // namespace

void addPremiumRoutes(SandboxRouteTable &table)
{
    table.add("GET", QStringLiteral("/api/subscription/plan"), signedInRoute(premiumPlans));
    table.add("POST", QStringLiteral("/api/subscription"), signedInMoneyRoute(premiumSubscribe));
}

} // namespace tovra::sandbox
