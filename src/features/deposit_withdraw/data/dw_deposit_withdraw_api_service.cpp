/*
 * Turns calls for deposits, withdrawals and dividends into backend requests and their JSON answers
 * into typed records. Each method builds an `APIInput`, passes it to `send`, waits, and lets the
 * record type read the answer; the two cancel calls drop the answer. Nothing is caught here, so a
 * failed request or an unreadable answer reaches the caller as an exception. Requests that create
 * an order or register a purchase right are also marked as moving money and carry the caller's
 * request id.
 */
#include "features/deposit_withdraw/data/dw_deposit_withdraw_api_service.h"

#include "core/json/json_reader.h"
#include "features/deposit_withdraw/domain/dw_json_parts.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"

#include <nlohmann/json.hpp>

namespace tovra::deposit_withdraw {

namespace {

using Json = nlohmann::ordered_json;

// The history queries: "status" only when one is asked for; ten orders a page.
template<class Status>
APIInput::Parameters historyQuery(const QDateTime &from, int page,
                                  const std::optional<Status> &status, const QDateTime &to)
{
    // Pages are passed on as given. Page 3 without a status asks for page=3 and limit=10, followed
    // by the two ends of the period.
    APIInput::Parameters query{{QStringLiteral("page"), page}, {QStringLiteral("limit"), 10}};
    if (status)
        query.append({QStringLiteral("status"), enumText(*status)});
    query.append({QStringLiteral("from"), from});
    query.append({QStringLiteral("to"), to});
    return query;
}

// Takes the input by value so that the coroutine owns it and does not depend on the caller's
// object while it is suspended.
QCoro::Task<Json> send(APIInput input)
{
    auto task = ApiManagerV2::shared().request(std::move(input));
    co_return co_await std::move(task);
}

} // namespace

DwDepositWithdrawApiServiceImpl::DwDepositWithdrawApiServiceImpl(QString baseUrl, QString prefix)
    : m_baseUrl(std::move(baseUrl)), m_prefix(std::move(prefix))
{}

// Two address forms are in use: this one adds the feature prefix and "v1/", while `plain` puts the
// path directly after the base address. Cancelling an order and the first-deposit check use this
// form, the other calls `plain`.
QString DwDepositWithdrawApiServiceImpl::versioned(const QString &path) const
{
    return m_baseUrl + m_prefix + QStringLiteral("v1/") + path;
}

QCoro::Task<Deposit9Pay>
DwDepositWithdrawApiServiceImpl::createDeposit9PayRequest(qint64 amount, QString requestId)
{
    // The request id comes from the caller and is not made here, so a repeat of the same user
    // action can be sent under the same id. A fresh id for each attempt would make the attempts
    // look like separate actions.
    APIInput input(
        plain(QStringLiteral("payment/deposit-order")), HTTPMethodAPI::post,
        {.body = Json{{"amount", amount}}, .movesMoney = true, .requestId = std::move(requestId)});
    auto task = send(std::move(input));
    const Json data = co_await std::move(task);
    co_return Deposit9Pay::fromJson(data);
}

QCoro::Task<DepositDetail> DwDepositWithdrawApiServiceImpl::getDepositDetail(qint64 id)
{
    APIInput input(plain(QStringLiteral("payment/deposit-order/") + QString::number(id)),
                   HTTPMethodAPI::get);
    auto task = send(std::move(input));
    const Json data = co_await std::move(task);
    co_return DepositDetail::fromJson(data);
}

QCoro::Task<> DwDepositWithdrawApiServiceImpl::cancelDepositRequest(qint64 id)
{
    // The id is part of the path and no body is sent. Completing without an exception is the only
    // sign of success, since the answer is discarded.
    APIInput input(versioned(QStringLiteral("deposit/cancel/") + QString::number(id)),
                   HTTPMethodAPI::put);
    auto task = send(std::move(input));
    (void)co_await std::move(task);
}

QCoro::Task<DepositOrdersResponse>
DwDepositWithdrawApiServiceImpl::getDepositOrders(QDateTime from, int page,
                                                  std::optional<DepositStatus> status, QDateTime to)
{
    APIInput input(plain(QStringLiteral("payment/deposits")), HTTPMethodAPI::get,
                   {.parameters = historyQuery(from, page, status, to)});
    auto task = send(std::move(input));
    const Json data = co_await std::move(task);
    co_return DepositOrdersResponse::fromJson(data);
}

QCoro::Task<bool> DwDepositWithdrawApiServiceImpl::checkFirstDepositComplete()
{
    APIInput input(versioned(QStringLiteral("deposit/first/complete")), HTTPMethodAPI::get);
    auto task = send(std::move(input));
    const Json data = co_await std::move(task);
    // Only a JSON true or false is accepted. Null, a number or a text such as "true" raises a
    // format error, so an unexpected answer is not mistaken for "no deposit yet".
    if (!data.is_boolean())
        throw json::JsonFormatError("the first-deposit answer is not a boolean");
    co_return data.get<bool>();
}

QCoro::Task<WithdrawDetail>
DwDepositWithdrawApiServiceImpl::createWithdrawRequest(qint64 accountId, qint64 amount,
                                                       QString token, QString requestId)
{
    // The token belongs to this one request and is handed over as its access token; no other call
    // in this class sets one. It is moved in, as is the request id, so neither may be read after
    // this statement.
    APIInput input(plain(QStringLiteral("payment/withdraw-order")), HTTPMethodAPI::post,
                   {.body = Json{{"account_id", accountId}, {"amount", amount}},
                    .accessToken = std::move(token),
                    .movesMoney = true,
                    .requestId = std::move(requestId)});
    auto task = send(std::move(input));
    const Json data = co_await std::move(task);
    co_return WithdrawDetail::fromJson(data);
}

QCoro::Task<WithdrawDetail> DwDepositWithdrawApiServiceImpl::getWithdrawDetail(qint64 id)
{
    APIInput input(plain(QStringLiteral("payment/withdraw-order/") + QString::number(id)),
                   HTTPMethodAPI::get);
    auto task = send(std::move(input));
    const Json data = co_await std::move(task);
    co_return WithdrawDetail::fromJson(data);
}

QCoro::Task<> DwDepositWithdrawApiServiceImpl::cancelWithdrawRequest(qint64 id)
{
    APIInput input(versioned(QStringLiteral("withdraw/cancel/") + QString::number(id)),
                   HTTPMethodAPI::put);
    auto task = send(std::move(input));
    (void)co_await std::move(task);
}

QCoro::Task<WithdrawalOrdersResponse> DwDepositWithdrawApiServiceImpl::getWithdrawalOrders(
    QDateTime from, int page, std::optional<WithdrawStatus> status, QDateTime to)
{
    APIInput input(plain(QStringLiteral("payment/withdrawals")), HTTPMethodAPI::get,
                   {.parameters = historyQuery(from, page, status, to)});
    auto task = send(std::move(input));
    const Json data = co_await std::move(task);
    co_return WithdrawalOrdersResponse::fromJson(data);
}

QCoro::Task<QList<Dividend>> DwDepositWithdrawApiServiceImpl::getDividends()
{
    // One request covers the whole list: page 1 with up to 100 records. No further page is asked
    // for, so a longer list is cut at that limit.
    APIInput input(plain(QStringLiteral("stock-order/dividends")), HTTPMethodAPI::get,
                   {.parameters = APIInput::Parameters{{QStringLiteral("page"), 1},
                                                       {QStringLiteral("limit"), 100}}});
    auto task = send(std::move(input));
    const Json data = co_await std::move(task);
    QList<Dividend> dividends;
    dwForEachItem(data, [&](const Json &item) { dividends.push_back(Dividend::fromMap(item)); });
    co_return dividends;
}

QCoro::Task<Dividend>
DwDepositWithdrawApiServiceImpl::registerPurchaseRight(QString id, double shares, QString requestId)
{
    // Same path as `getDividends`, told apart by the POST method. The id is text here, unlike the
    // numeric order ids, and the answer is read as a single dividend record.
    APIInput input(plain(QStringLiteral("stock-order/dividends")), HTTPMethodAPI::post,
                   {.body = Json{{"id", id.toStdString()}, {"shares", shares}},
                    .movesMoney = true,
                    .requestId = std::move(requestId)});
    auto task = send(std::move(input));
    const Json data = co_await std::move(task);
    co_return Dividend::fromMap(data);
}

} // namespace tovra::deposit_withdraw
