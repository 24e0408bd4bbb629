/*
 * Turns the stock-order endpoints into calls on the SandboxOrders part and its answers into
 * backend responses. Each handler is wrapped in signedInRoute, which hands it the account, and
 * passes that account's uid on, so orders are submitted, listed, read and cancelled under the
 * signed-in user. Where the part is not present, the handler answers 503 before it reads the
 * request.
 */
#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_orders.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

HttpResponse ordersUnavailable()
{
    return backendFail(503, "order_engine_unavailable");
}

HttpResponse submitOrderRoute(SandboxContext &context, const HttpRequest &request,
                              SandboxAccount &account)
{
    // The lookup that may find nothing comes first, because the part<SandboxOrders>() call below
    // uses its result directly, with no test.
    if (!context.findPart<SandboxOrders>())
        return ordersUnavailable();
    const auto submission =
        context.part<SandboxOrders>().submit(account.uid, RequestBody(request).json());
    // The refusal decides the outcome: the order id is read only when no refusal is set.
    if (submission.refusal)
        return backendFail(400, submission.refusal->toStdString());
    return backendOk(submission.orderId.toStdString());
}

} // namespace

void addOrderRoutes(SandboxRouteTable &table)
{
    table.add("POST", QStringLiteral("/api/stock-orders"), signedInRoute(submitOrderRoute));
    table.add("GET", QStringLiteral("/api/stock-orders"),
              signedInRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      if (!context.findPart<SandboxOrders>())
                          return ordersUnavailable();
                      return backendOk(context.part<SandboxOrders>().list(account.uid, request));
                  }));
    table.add("PUT", QStringLiteral("/api/stock-orders/cancellation"),
              signedInRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      if (!context.findPart<SandboxOrders>())
                          return ordersUnavailable();
                      const auto refusal = context.part<SandboxOrders>().cancel(
                          account.uid,
                          QString::fromStdString(backendText(RequestBody(request).json(), "id")));
                      // cancel() returns none on success, so a value here is the reason for
                      // refusing.
                      if (refusal)
                          return backendFail(400, refusal->toStdString());
                      return backendOk(nullptr);
                  }));
    table.add("GET", QStringLiteral("/api/stock-orders/{id}"),
              signedInRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      if (!context.findPart<SandboxOrders>())
                          return ordersUnavailable();
                      const auto order =
                          context.part<SandboxOrders>().order(account.uid, request.param("id"));
                      // An unknown id and another user's order both come back as none, so the
                      // caller gets the same 404 for either.
                      if (!order)
                          return backendFail(404, "Không tìm thấy lệnh");
                      return backendOk(*order);
                  }));
}

} // namespace tovra::sandbox
