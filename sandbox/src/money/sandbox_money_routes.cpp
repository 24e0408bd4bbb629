/*
 * Answers the bank, deposit, withdrawal and dividend requests of the sandbox backend and turns
 * each result of SandboxMoney into an HTTP answer. addMoneyRoutes registers the handlers, nearly
 * all wrapped by moneyRoute, which finds the user and has the user's records seeded before the
 * handler runs. Creating a withdrawal goes its own way, because it is signed by a confirmation
 * token instead of the usual sign-in. Deposits and withdrawals share the list, detail and cancel
 * helpers, told apart by the kind passed in. A separate control route completes a pending order on
 * request while test controls are on.
 */
#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_jwt.h"
#include "sandbox_money.h"
#include "sandbox_order_rules.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"
#include "sandbox_unit_of_work.h"

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The money routes of a signed-in user, with the user's seeded records in place; each runs in
// one unit of work, kept only when it succeeds.
SandboxHandler moneyRoute(SignedInHandler handler)
{
    // The wrapper takes over the handler and keeps it inside the returned lambda, so one
    // registration serves many requests. The account arrives already resolved by
    // signedInMoneyRoute.
    return signedInMoneyRoute([handler = std::move(handler)](SandboxContext &context,
                                                             const HttpRequest &request,
                                                             SandboxAccount &account) {
        // The lookup that may give null comes before every part() call, so a context without a
        // money part answers 503 and the handler never runs.
        if (!context.findPart<SandboxMoney>())
            return backendFail(503, "Dịch vụ tạm ngưng");
        // Seeding comes before the handler, so that even a user's first request sees the seeded
        // records. It is asked for on each request.
        context.part<SandboxMoney>().ensureSeeded(account.uid, account.email);
        return handler(context, request, account);
    });
}

// A bank account is held in the name of the verified identity record, which the app shows
// read-only; case and spacing aside, no other name is taken.
bool holderIsVerifiedName(const SandboxAccount &account, const QString &holder)
{
    // simplified() trims the ends and reduces inner runs of spaces to one, and the caller must
    // have done the same to the holder. A profile of "Nguyen  Van A" then matches the holder
    // "NGUYEN VAN A". An account with no full_name matches nothing, not even an empty holder.
    const QString verified =
        QString::fromStdString(account.profile.value("full_name", std::string())).simplified();
    return !verified.isEmpty() && holder.toUpper() == verified.toUpper();
}

// Reads the {id} part of the path. Text that is not a whole number, or one too large for 64 bits,
// gives -1: "42" gives 42, "42a" gives -1. Callers pass -1 on like any other id and answer from
// the result of the lookup.
qint64 idParam(const HttpRequest &request)
{
    bool ok = false;
    const qint64 id = request.param(QStringLiteral("id")).toLongLong(&ok);
    return ok ? id : -1;
}

// Serves one page of the user's orders of the given kind, with the status filter passed on as
// received.
HttpResponse orderList(SandboxContext &context, const HttpRequest &request,
                       const SandboxAccount &account, const char *kind)
{
    // A missing or unreadable page parses as 0 and is raised to 1, as are negative pages, so
    // numbering starts at 1.
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    int limit = request.queryValue(QStringLiteral("limit")).toInt();
    // A limit outside 1 to 100 falls back to 10 and is not cut to the nearest bound: 100 stays
    // 100, but 101 and 0 both become 10.
    if (limit <= 0 || limit > 100)
        limit = 10;
    return backendOk(context.part<SandboxMoney>().orders(
        kind, account.uid, page, limit, request.queryValue(QStringLiteral("status"))));
}

// The lookup takes the uid along with the id, and any empty result becomes the same 404, so the
// answer does not tell why nothing was found.
HttpResponse orderDetail(SandboxContext &context, const HttpRequest &request,
                         const SandboxAccount &account, const char *kind)
{
    const auto order = context.part<SandboxMoney>().order(kind, account.uid, idParam(request));
    return order ? backendOk(*order) : backendFail(404, "Không tìm thấy giao dịch");
}

// cancel() reports only success or failure, so an unreadable id and an order that can't be
// cancelled get the same 400.
HttpResponse orderCancel(SandboxContext &context, const HttpRequest &request,
                         const SandboxAccount &account, const char *kind)
{
    return context.part<SandboxMoney>().cancel(kind, account.uid, idParam(request))
               ? backendOk(true)
               : backendFail(400, "Giao dịch không thể huỷ");
}

// The withdrawal is confirmed by the e-mail code: its bearer is the token the code check
// issued, never the ID token. The token makes one withdrawal, spent only once one is accepted:
// sent again (an answer lost on the way) it answers that same withdrawal. A password change or
// reset ends it, as it ends the sessions it was given in.
struct WithdrawalSigner
{
    SandboxAccount account;
    // Hex SHA-256 of the confirmation token. It is the key under which a repeated request finds
    // the withdrawal already made, so the token itself is not handed to the money part.
    QString confirmation;
};

// Gives the account and token fingerprint behind a confirmation, or none when any check fails. The
// caller answers every failure with one message, so new checks here need no new answer.
std::optional<WithdrawalSigner> withdrawalSigner(SandboxContext &context,
                                                 const HttpRequest &request)
{
    const QByteArray token = request.bearerToken();
    const auto claims = verifyJwt(token, context.jwtKey);
    // "exp" counts seconds while nowMs() counts milliseconds, hence the division. The end second
    // itself is already too late: at 90,500 ms the clock reads 90, so an exp of 90 is refused and
    // 91 passes. The type is tested before get(), which would throw on a text value.
    if (!claims || claims->value("aud", "") != "sandbox-confirmation" ||
        !(*claims)["exp"].is_number_integer() ||
        (*claims)["exp"].get<qint64>() <= context.nowMs() / 1000)
        return std::nullopt;
    // The account is loaded afresh from the "sub" claim, so one disabled after the token was
    // issued is refused here.
    auto account = context.accountByUid(QString::fromStdString(claims->value("sub", "")));
    if (!account || account->disabled || !confirmationOfCurrentSessions(*claims, *account))
        return std::nullopt;
    // The account is moved out, so this has to stay after the last check that reads it.
    return WithdrawalSigner{std::move(*account), sha256Hex(token)};
}

// Registered without moneyRoute, since the bearer here is not an ID token. It therefore repeats
// what that wrapper does: the 503 check, the unit of work and the seeding.
HttpResponse createWithdrawal(SandboxContext &context, const HttpRequest &request)
{
    if (!context.findPart<SandboxMoney>())
        return backendFail(503, "Dịch vụ tạm ngưng");
    const auto signer = withdrawalSigner(context, request);
    if (!signer)
        return backendFail(400, "Mã xác thực không hợp lệ hoặc đã hết hạn");
    // Looking up an earlier withdrawal and creating a new one share one unit of work. The lambda
    // borrows signer and request by reference, which holds because it finishes before this method
    // returns.
    return inUnitOfWork(context, [&] {
        const SandboxAccount &account = signer->account;
        context.part<SandboxMoney>().ensureSeeded(account.uid, account.email);
        // This must come before the creation, or a resent request would make a second withdrawal.
        // The body is not read on this path: a resend with another amount still answers the first
        // order.
        if (const auto first =
                context.part<SandboxMoney>().withdrawalOf(account.uid, signer->confirmation))
            return backendOk(*first);
        // The fingerprint is passed along with the order's fields, so that withdrawalOf can find
        // this order when the same token comes again.
        const auto created = context.part<SandboxMoney>().createWithdrawal(
            account.uid, RequestBody(request).json(), signer->confirmation);
        return created.refusal ? backendFail(400, created.refusal->toStdString())
                               : backendOk(created.order);
    });
}

// "/__sandbox/money": {"kind": "deposit" or "withdraw", "id"} or {"kind", "email"} for the
// user's newest pending order; completes the transfer at once.
HttpResponse moneyControl(SandboxContext &context, const HttpRequest &request)
{
    if (!context.findPart<SandboxMoney>())
        return HttpResponse::json(503, Json{{"error", "no money backend"}});
    const RequestBody body(request);
    const std::string kind = body.text("kind", "deposit");
    // Any kind other than "withdraw" counts as a deposit, both here and in the completion below;
    // the two tests have to stay in step.
    const char *table = kind == "withdraw" ? "withdraw" : "deposit";
    std::optional<qint64> id = body.optionalInteger("id");
    // An id in the body wins, and the e-mail is looked at only without one. For an unknown e-mail
    // the id stays empty.
    if (!id) {
        if (const auto account = context.accountByEmail(QString::fromStdString(body.text("email"))))
            id = context.part<SandboxMoney>().newestPending(table, account->uid);
    }
    // The test of id comes first, so nothing is completed without one. A missing id and a
    // completion that reports failure both end in the 404 below, and past that point *id is known
    // to hold a value.
    const bool done =
        id && (kind == "withdraw" ? context.part<SandboxMoney>().completeWithdrawal(*id)
                                  : context.part<SandboxMoney>().completeDeposit(*id));
    if (!done)
        return HttpResponse::json(404, Json{{"error", "no pending order"}});
    return HttpResponse::json(200, Json{{"id", *id}});
}

} // namespace

void addMoneyControlRoutes(SandboxRouteTable &table)
{
    table.add("POST", QStringLiteral("/__sandbox/money"),
              [](SandboxContext &context, const HttpRequest &request) {
                  // The option is read on each request, not at registration. While it is off the
                  // route still exists but answers 404, before the body is read.
                  if (!context.options.testControls)
                      return HttpResponse::json(404, Json{{"error", "Not found"}});
                  return moneyControl(context, request);
              });
}

// Registers the user-facing routes. Handlers inside moneyRoute may call part<SandboxMoney>()
// without a check, since the wrapper has already tested for it.
void addMoneyRoutes(SandboxRouteTable &table)
{
    table.add("GET", QStringLiteral("/api/deposit-withdraw/v1/banks"),
              moneyRoute([](SandboxContext &context, const HttpRequest &, SandboxAccount &) {
                  return backendOk(context.part<SandboxMoney>().banks());
              }));
    table.add("GET", QStringLiteral("/api/deposit-withdraw/v1/accounts"),
              moneyRoute([](SandboxContext &context, const HttpRequest &, SandboxAccount &account) {
                  return backendOk(context.part<SandboxMoney>().accounts(account.uid));
              }));
    table.add("GET", QStringLiteral("/api/deposit-withdraw/v1/account/{id}"),
              moneyRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      const auto found =
                          context.part<SandboxMoney>().account(account.uid, idParam(request));
                      return found ? backendOk(*found)
                                   : backendFail(404, "Không tìm thấy tài khoản ngân hàng");
                  }));
    table.add("POST", QStringLiteral("/api/deposit-withdraw/v2/account"),
              moneyRoute([](SandboxContext &context, const HttpRequest &request,
                            SandboxAccount &account) {
                  const RequestBody body(request);
                  (void)body.optionalInteger("bank_id");
                  (void)body.text("number");
                  // Spaces are normalised once here, so the comparison with the profile and the
                  // stored name work from the same text.
                  const QString holder = QString::fromStdString(body.text("name")).simplified();
                  if (!holderIsVerifiedName(account, holder))
                      return backendFail(400, "bank_account_holder_mismatch");
                  // The fields are copied so that "name" can be replaced with the normalised
                  // holder; everything else reaches createAccount as it was sent.
                  Json fields = body.json();
                  fields["name"] = holder.toStdString();
                  const auto refusal =
                      context.part<SandboxMoney>().createAccount(account.uid, fields);
                  // The app shows a 406 under the account-number field.
                  return refusal ? backendFail(406, refusal->toStdString(), 406) : backendOk(true);
              }));
    table.add("DELETE", QStringLiteral("/api/deposit-withdraw/v1/account/{id}"),
              moneyRoute([](SandboxContext &context, const HttpRequest &request,
                            SandboxAccount &account) {
                  return context.part<SandboxMoney>().deleteAccount(account.uid, idParam(request))
                             ? backendOk(true)
                             : backendFail(404, "Không tìm thấy tài khoản ngân hàng");
              }));
    table.add("POST", QStringLiteral("/api/payment/deposit-order"),
              moneyRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      const std::optional<qint64> amount =
                          RequestBody(request).optionalInteger("amount");
                      // A missing amount is refused before the limits, because the comparisons
                      // below dereference it.
                      if (!amount)
                          return backendFail(400, "Số tiền không hợp lệ");
                      // Both limits are inclusive: an amount equal to the minimum or the maximum
                      // is accepted. The messages spell the figures out by hand, so a changed
                      // constant needs a changed text as well.
                      if (*amount < SandboxMoney::kMinimumAmount)
                          return backendFail(400, "Số tiền nạp tối thiểu là 10.000đ");
                      if (*amount > SandboxMoney::kMaximumDeposit)
                          return backendFail(400, "Số tiền nạp tối đa là 100.000.000.000đ");
                      // The base address is built from the Host header of this request, so it
                      // follows whatever host and port the client used to get here.
                      return backendOk(context.part<SandboxMoney>().createDeposit(
                          account.uid, *amount,
                          QStringLiteral("http://") + QString::fromLatin1(request.header("host"))));
                  }));
    table.add("GET", QStringLiteral("/api/payment/deposit-order/{id}"),
              moneyRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      return orderDetail(context, request, account, "deposit");
                  }));
    table.add("GET", QStringLiteral("/api/payment/deposits"),
              moneyRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      return orderList(context, request, account, "deposit");
                  }));
    table.add("PUT", QStringLiteral("/api/deposit-withdraw/v1/deposit/cancel/{id}"),
              moneyRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      return orderCancel(context, request, account, "deposit");
                  }));
    // Passed in bare, not through moneyRoute: that wrapper expects a signed-in user, while this
    // request carries the confirmation token.
    table.add("POST", QStringLiteral("/api/payment/withdraw-order"), createWithdrawal);
    table.add("GET", QStringLiteral("/api/payment/withdraw-order/{id}"),
              moneyRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      return orderDetail(context, request, account, "withdraw");
                  }));
    table.add("GET", QStringLiteral("/api/payment/withdrawals"),
              moneyRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      return orderList(context, request, account, "withdraw");
                  }));
    table.add("PUT", QStringLiteral("/api/deposit-withdraw/v1/withdraw/cancel/{id}"),
              moneyRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      return orderCancel(context, request, account, "withdraw");
                  }));
    table.add("GET", QStringLiteral("/api/stock-order/dividends"),
              moneyRoute([](SandboxContext &context, const HttpRequest &, SandboxAccount &account) {
                  return backendOk(context.part<SandboxMoney>().dividends(account.uid));
              }));
    table.add("POST", QStringLiteral("/api/stock-order/dividends"),
              moneyRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      // The body goes on unchecked and createdness is decided by registerRights: a
                      // refusal text becomes a 400, otherwise the new order is returned.
                      const auto created = context.part<SandboxMoney>().registerRights(
                          account.uid, RequestBody(request).json());
                      return created.refusal ? backendFail(400, created.refusal->toStdString())
                                             : backendOk(created.order);
                  }));
}

} // namespace tovra::sandbox
