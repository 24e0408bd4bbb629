/*
 * Implements the savings endpoints: a flexible account and two-month fixed contracts, with their
 * withdrawals and transaction lists. Each handler loads the user's whole state as one JSON value,
 * checks the request against it, and saves it again only when something changed. Where money
 * moves, the ledger is asked last among the checks, so a refusal leaves both cash and state as
 * they were. Handlers that change balances or the flexible account's status also call followCash
 * on the state before saving it. Product limits and opening hours come from shared documents
 * rather than from the user's state.
 */
#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_durations.h"
#include "sandbox_http.h"
#include "sandbox_jwt.h"
#include "sandbox_ledger.h"
#include "sandbox_market_rules.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"
#include "sandbox_savings.h"
#include "sandbox_savings_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tovra::sandbox {

namespace {

namespace savings = savings_store;
using Json = nlohmann::ordered_json;

constexpr int kPageSize = 10;

// Takes JSON integers only: 1000 passes, while 1000.0, "1000" and a missing key give nullopt.
// Amounts are therefore never rounded.
std::optional<qint64> wholeNumber(const Json &body, const char *key)
{
    const auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<qint64>();
}

// The result points into the state's own array, so edits through it are saved with the state.
// Adding a contract may move the array's elements and leave the pointer dangling.
Json *findContract(Json &state, const std::string &id)
{
    for (Json &contract : state["contracts"])
        if (contract.value("id", "") == id)
            return &contract;
    return nullptr;
}

// The capacity document counts the flexible accounts the product holds.
void countNewFlexiAccount(SandboxContext &context)
{
    const QString path = QStringLiteral("savings/account");
    const DocumentPtr before = readDocument(context, path);
    if (!before)
        return;
    // Works on a copy, so whoever still holds the earlier document does not see it change.
    auto document = std::make_shared<StoredDocument>(*before);
    document->fieldsText.clear();
    // The stored number is text inside a typed value: "41" is parsed, and 42 is written back. A
    // missing count starts from 0.
    const qint64 count =
        QString::fromStdString(document->fields["number_account"].value("integerValue", "0"))
            .toLongLong();
    document->fields["number_account"] = typedFromPlain(Json(count + 1));
    document->updateUs = context.nextMicros();
    writeDocument(context, document);
}

// No document or no max_account means no limit, and so does a negative maximum. With a maximum of
// 100, a count of 99 still admits one more user and 100 does not.
bool flexiAccepted(const SandboxContext &context)
{
    const DocumentPtr capacity = readDocument(context, QStringLiteral("savings/account"));
    if (!capacity || !capacity->fields.contains("max_account"))
        return true;
    const auto number = [&capacity](const char *key) {
        return QString::fromStdString(capacity->fields[key].value("integerValue", "0"))
            .toLongLong();
    };
    return number("max_account") < 0 || number("number_account") < number("max_account");
}

// Handles both a first registration and a return after Unsubscribe. The old object stays in the
// state after unsubscribing, so a returning user skips the capacity check and is not counted
// twice.
HttpResponse activateFlexi(SandboxContext &context, const QString &uid, Json &state)
{
    Json &flexi = state["flexi"];
    if (flexi.is_object() && flexi.value("status", "") != "Unsubscribe")
        return backendFail(400, "Bạn đã đăng ký Mavo mỗi ngày");
    if (!flexi.is_object() && !flexiAccepted(context))
        return backendFail(400, "Tính năng đã đủ số lượng người dùng đăng ký");
    if (!flexi.is_object())
        countNewFlexiAccount(context);
    // Replaces the whole object, restarting the created and accrual times. The id depends only on
    // the first 12 characters of uid, so it is the same after a return.
    flexi = {{"id", "svf_" + uid.left(12).toStdString()},
             {"status", "Activate"},
             {"interest_amount", 0},
             {"max_savings_amount", 5000000000},
             {"created_ms", context.nowMs()},
             {"last_accrual_ms", context.nowMs()}};
    // Must come before the save, so that whatever it changes in the state is stored too.
    savings::followCash(context, uid, state);
    savings::save(context, uid, state);
    return backendOk(savings::flexiJson(state, 3));
}

// Opens a contract on the "2M" plan. The plan, renewal choice and amount are checked before the
// ledger is touched.
HttpResponse registerContract(SandboxContext &context, const QString &uid, Json &state,
                              const Json &body)
{
    const Json plan = savings::plan(context, "2M");
    const std::string renew = backendText(body, "settlement_type");
    const std::optional<qint64> amount = wholeNumber(body, "savings_amount");
    if (!plan.is_object() || backendText(body, "plan_id") != plan.value("id", ""))
        return backendFail(400, "Gói tích lũy không tồn tại");
    if (renew != "RenewTotal" && renew != "RenewPrincipal" && renew != "NoRenew")
        return backendFail(400, "Phương thức gia hạn không hợp lệ");
    // Both limits are inclusive. A plan without max_deposit counts as 0, which refuses positive
    // amounts.
    if (!amount || *amount < plan.value("min_deposit", qint64(0)) ||
        *amount > plan.value("max_deposit", qint64(0)))
        return backendFail(400, "Số tiền tích lũy không hợp lệ");
    // The negative amount takes the money out of the user's cash. This is the last step that can
    // refuse, and the contract is written only once it succeeds.
    if (!context.findPart<SandboxLedger>() ||
        !context.part<SandboxLedger>().moveSavingsCash(uid, -*amount,
                                                       QStringLiteral("Gửi Mavo 2 tháng")))
        return backendFail(400, "Số dư không đủ để thực hiện");
    const int term = 60;
    const qint64 number = state.value("next_id", qint64(1));
    // Joins the clock and the counter as text: 1700000000000 and 7 give svc17000000000007.
    const std::string id = "svc" + std::to_string(context.nowMs()) + std::to_string(number);
    // The rates are copied from the plan, so a later change to the plan does not touch this
    // contract. The code ends in the clock's last six digits without leading zeros: 1700000123456
    // gives MV2M123456, and 1700000012345 gives MV2M12345.
    state["contracts"].push_back(
        {{"id", id},
         {"plan_id", plan.value("id", "")},
         {"contract_code", "MV2M" + std::to_string(context.nowMs() % 1000000)},
         {"savings_amount", *amount},
         {"status", "Activate"},
         {"transaction_ms", context.nowMs()},
         {"maturity_ms", context.nowMs() + term * kDayMs},
         {"interest_rate", plan.value("interest_rate", "0")},
         {"penalty_rate", plan.value("penalty_rate", "0")},
         {"term_days", term},
         {"settlement_type", renew}});
    // before and after describe the contract's balance, while cash is the change seen from the
    // cash side, hence its minus sign.
    savings::addTransaction(context, state,
                            {{"code", "2M"},
                             {"transaction_type", "SavingsDeposit"},
                             {"status", "Completed"},
                             {"amount", *amount},
                             {"before", 0},
                             {"after", *amount},
                             {"cash", -*amount},
                             {"updated_ms", context.nowMs()},
                             {"saving_account_id", id}});
    savings::followCash(context, uid, state);
    savings::save(context, uid, state);
    return backendOk(nullptr);
}

HttpResponse savingsAccountGet(SandboxContext &context, const HttpRequest &request,
                               SandboxAccount &account)
{
    Json state = savings::load(context, account.uid);
    // "All" asks for an overview of both products; any other value falls through to the flexible
    // account alone. The "1D" key is left out when there is no such account, but "2M" is present
    // even when empty.
    if (request.queryValue(QStringLiteral("plan_id")) == QLatin1String("All")) {
        Json lists = Json::object();
        if (state["flexi"].is_object())
            lists["1D"] = Json::array({savings::flexiJson(state, 3)});
        Json contracts = Json::array();
        for (const auto &contract : state["contracts"])
            contracts.push_back(savings::contractJson(contract));
        lists["2M"] = contracts;
        return backendOk({{"list_account", lists}});
    }
    if (!state["flexi"].is_object())
        return backendFail(404, "Không tìm thấy tài khoản tích lũy");
    // A missing or unreadable limit converts to 0 and is raised to 1; 500 is lowered to 50.
    const int limit = std::clamp(request.queryValue(QStringLiteral("limit")).toInt(), 1, 50);
    return backendOk(savings::flexiJson(state, limit));
}

HttpResponse savingsAccountPost(SandboxContext &context, const HttpRequest &request,
                                SandboxAccount &account)
{
    const Json body = RequestBody(request).json();
    Json state = savings::load(context, account.uid);
    const std::string type = backendText(body, "savings_type");
    if (type == "Normal")
        return activateFlexi(context, account.uid, state);
    if (type == "FixedTerm")
        return registerContract(context, account.uid, state, body);
    return backendFail(400, "Loại tích lũy không hợp lệ");
}

// The daily window of the time-checking document, strictly between its ends, in Vietnam time
// whatever the zone the sandbox runs in.
bool insideSwitchOffWindow(const SandboxContext &context)
{
    // Without the document the window counts as closed, so switching off is refused.
    const DocumentPtr window = readDocument(context, QStringLiteral("savings/time_checking"));
    if (!window)
        return false;
    const auto clock = [&window](const char *key) {
        const QString text =
            QString::fromStdString(window->fields[key].value("stringValue", std::string()));
        return QTime::fromString(text, QStringLiteral("HH:mm"));
    };
    const QTime start = clock("start_time");
    const QTime end = clock("end_time");
    const QTime now = marketVietnamTime(context.nowMs()).time();
    // A missing or malformed time is invalid and closes the window. With 08:45 to 15:30, exactly
    // 08:45:00.000 is still outside and one millisecond later is inside. A start later than the
    // end never matches, so a window cannot span midnight.
    return start.isValid() && end.isValid() && start < now && now < end;
}

// Changes the flexible account's status. The id must match the stored one, and an unsubscribed
// account is refused here; only a new registration through POST brings it back.
HttpResponse savingsAccountPut(SandboxContext &context, const HttpRequest &request,
                               SandboxAccount &account)
{
    const Json body = RequestBody(request).json();
    Json state = savings::load(context, account.uid);
    Json &flexi = state["flexi"];
    const std::string status = backendText(body, "status");
    if (!flexi.is_object() || backendText(body, "id") != flexi.value("id", ""))
        return backendFail(404, "Không tìm thấy tài khoản tích lũy");
    if (status != "Activate" && status != "Deactivate" && status != "Unsubscribe")
        return backendFail(400, "Trạng thái không hợp lệ");
    if (flexi.value("status", "") == "Unsubscribe")
        return backendFail(400, "Tài khoản tích lũy đã hủy đăng ký");
    // The window limits Deactivate and Unsubscribe only; switching on works at any hour.
    if (status != "Activate" && !insideSwitchOffWindow(context))
        return backendFail(400, "Bạn chỉ có thể tắt tích lũy trong khoảng từ 8g45 đến 15g30");
    flexi["status"] = status;
    savings::followCash(context, account.uid, state);
    savings::save(context, account.uid, state);
    return backendOk(true);
}

// Changes what happens at maturity, and only for a contract that is still active. No money moves,
// so the state is saved without followCash.
HttpResponse savingsSettlementPut(SandboxContext &context, const HttpRequest &request,
                                  SandboxAccount &account)
{
    const Json body = RequestBody(request).json();
    Json state = savings::load(context, account.uid);
    Json *contract = findContract(state, backendText(body, "id"));
    const std::string renew = backendText(body, "settlement_type");
    if (!contract || contract->value("status", "") != "Activate")
        return backendFail(404, "Không tìm thấy hợp đồng tích lũy");
    if (renew != "RenewTotal" && renew != "RenewPrincipal" && renew != "NoRenew")
        return backendFail(400, "Phương thức gia hạn không hợp lệ");
    (*contract)["settlement_type"] = renew;
    savings::save(context, account.uid, state);
    return backendOk(true);
}

HttpResponse savingsContractGet(SandboxContext &context, const HttpRequest &request,
                                SandboxAccount &account)
{
    Json state = savings::load(context, account.uid);
    // Looks up the contract whatever its status, so one that has been fully withdrawn can still be
    // viewed.
    const Json *contract = findContract(state, request.param(QStringLiteral("id")).toStdString());
    if (!contract)
        return backendFail(404, "Không tìm thấy hợp đồng tích lũy");
    return backendOk(savings::contractJson(*contract));
}

// Smart OTP's transaction token confirms the withdrawal.
bool withdrawTokenAccepted(const SandboxContext &context, const QString &uid, const Json &body)
{
    // A valid signature is not enough: the token must be meant for transactions, belong to this
    // user and not have expired. That stops another kind of token signed with the same key from
    // confirming a withdrawal.
    const auto claims =
        verifyJwt(QByteArray::fromStdString(backendText(body, "token")), context.jwtKey);
    return claims && claims->value("aud", "") == "sandbox-transaction" &&
           claims->value("sub", "") == uid.toStdString() && claims->contains("exp") &&
           (*claims)["exp"].is_number_integer() &&
           (*claims)["exp"].get<qint64>() > context.nowMs() / 1000;
}

// Pays back part or all of an active contract with interest at the penalty rate. The token is
// checked before the state is even loaded.
HttpResponse savingsWithdrawEarly(SandboxContext &context, const HttpRequest &request,
                                  SandboxAccount &account)
{
    const Json body = RequestBody(request).json();
    if (!withdrawTokenAccepted(context, account.uid, body))
        return backendFail(400, "Mã xác thực không hợp lệ");
    Json state = savings::load(context, account.uid);
    Json *contract = findContract(state, request.param(QStringLiteral("id")).toStdString());
    if (!contract || contract->value("status", "") != "Activate")
        return backendFail(404, "Không tìm thấy hợp đồng tích lũy");
    const qint64 held = contract->value("savings_amount", qint64(0));
    const std::optional<qint64> amount = wholeNumber(body, "amount");
    if (!amount || *amount <= 0 || *amount > held)
        return backendFail(400, "Số tiền rút không hợp lệ");
    // Counts whole days only: 10 days and 5 hours make 10. The floor of 0 covers a clock that now
    // stands before the deposit.
    const qint64 days = std::max<qint64>(
        0, (context.nowMs() - contract->value("transaction_ms", qint64(0))) / kDayMs);
    // Interest is worked out on the amount withdrawn, not on the whole balance.
    const qint64 interest = savings::netInterest(savings::ratePercent(*contract, "penalty_rate"),
                                                 double(days), *amount);
    // Principal and interest go to cash in one movement. If the ledger refuses it, the contract is
    // left untouched.
    if (!context.findPart<SandboxLedger>() ||
        !context.part<SandboxLedger>().moveSavingsCash(
            account.uid, *amount + interest, QStringLiteral("Rút trước hạn Mavo 2 tháng")))
        return backendFail(400, "Số dư không thể nhận thêm tiền");
    (*contract)["savings_amount"] = held - *amount;
    // Taking 4000000 out of 10000000 leaves an active contract of 6000000. Taking everything
    // leaves it at 0 and marks it Expired, but it stays in the list.
    if (held == *amount)
        (*contract)["status"] = "Expired";
    const std::string id = contract->value("id", "");
    // The interest appears twice: within cash, and alone as text in data, so it can be shown
    // separately from the principal.
    savings::addTransaction(context, state,
                            {{"code", "2M"},
                             {"transaction_type", "SavingsWithdraw"},
                             {"status", "Completed"},
                             {"amount", *amount},
                             {"before", held},
                             {"after", held - *amount},
                             {"cash", *amount + interest},
                             {"updated_ms", context.nowMs()},
                             {"data", std::to_string(interest)},
                             {"saving_account_id", id}});
    savings::followCash(context, account.uid, state);
    savings::save(context, account.uid, state);
    return backendOk(nullptr);
}

HttpResponse savingsTransactions(SandboxContext &context, const HttpRequest &request,
                                 SandboxAccount &account)
{
    const Json state = savings::load(context, account.uid);
    // Only "2M" selects the fixed contracts; any other code, or none, lists the transactions that
    // are not "2M".
    const bool fixed = request.queryValue(QStringLiteral("code")) == QLatin1String("2M");
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    Json items = Json::array();
    int skipped = 0;
    for (const auto &transaction : state["transactions"]) {
        if ((transaction.value("code", "") == "2M") != fixed)
            continue;
        // Counts only matching transactions, since the others were skipped above. Page 3 passes
        // over 20 of them and returns the next 10; a page past the end gives an empty list.
        if (skipped++ < (page - 1) * kPageSize)
            continue;
        if (int(items.size()) == kPageSize)
            break;
        items.push_back(fixed ? savings::fixedTransactionJson(transaction, account.uid)
                              : savings::flexiTransactionJson(transaction, account.uid));
    }
    return backendOk(items);
}

} // namespace

// The only entry point from outside, as the handlers are local to this file. The GET path with
// {id} would also fit "settlement-type", but that path is registered for PUT, so the methods keep
// them apart.
void addSavingsRoutes(SandboxRouteTable &table)
{
    table.add("GET", QStringLiteral("/api/savings/account"), signedInMoneyRoute(savingsAccountGet));
    table.add("POST", QStringLiteral("/api/savings/account"),
              signedInMoneyRoute(savingsAccountPost));
    table.add("PUT", QStringLiteral("/api/savings/account"), signedInMoneyRoute(savingsAccountPut));
    table.add("PUT", QStringLiteral("/api/savings/account/settlement-type"),
              signedInMoneyRoute(savingsSettlementPut));
    table.add("GET", QStringLiteral("/api/savings/account/{id}"),
              signedInMoneyRoute(savingsContractGet));
    table.add("POST", QStringLiteral("/api/savings/account/{id}/withdraw-early"),
              signedInMoneyRoute(savingsWithdrawEarly));
    table.add("GET", QStringLiteral("/api/savings/transaction"),
              signedInMoneyRoute(savingsTransactions));
}

} // namespace tovra::sandbox
