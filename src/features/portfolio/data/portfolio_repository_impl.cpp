/*
 * Fetches balance, holdings, chart and transactions, checks each answer, and joins the first two
 * into the one m_wallet that the stream carries. getBalanceOverview replaces the cash and keeps
 * the holdings, getPortfolio does the reverse, and they may finish in either order. The stream
 * gets its first value once both have succeeded, then one for each further success. An answer that
 * fails its checks leaves the wallet and both flags as they were. The other requests do not touch
 * the wallet.
 */
#include "features/portfolio/data/portfolio_repository_impl.h"

#include "core/tracking_service.h"
#include "features/portfolio/data/portfolio_api_service.h"

#include <nlohmann/json.hpp>

namespace tovra::portfolio {

namespace {

// The envelope's own "status" must say 200 too: a 200 answer carrying another status is a
// failure, not a zeroed balance.
bool envelopeSucceeded(const nlohmann::ordered_json &body)
{
    // find gives end() on a body that is not an object, so such a body fails here too. The type
    // test comes before get<int>, which would throw on a text such as "200".
    const auto status = body.find("status");
    return status != body.end() && status->is_number_integer() && status->get<int>() == 200;
}

// A failed answer carries its error body as data: only a 200 with a body is an answer.
bool answered(const PortfolioApiService::Answer &answer)
{
    // The methods below dereference answer.data() only after this has returned true.
    return answer.statusCode() == 200 && answer.data();
}

// The holdings must come as a list; an error envelope is no empty portfolio.
bool holdsHoldings(const nlohmann::ordered_json &body)
{
    if (!body.is_object())
        return false;
    // Unlike in envelopeSucceeded, a missing status is accepted: {"data":[]} is an empty
    // portfolio, while {"status":500,"data":[]} is a failure.
    const auto status = body.find("status");
    if (status != body.end() && !(status->is_number_integer() && status->get<int>() == 200))
        return false;
    const auto data = body.find("data");
    return data != body.end() && data->is_array();
}

template<class T> BaseResponse<T> failedWith(int status)
{
    // The status is the HTTP one, so a failure found in the envelope leaves with status 200 and no
    // data; the missing data is what marks it.
    return BaseResponse<T>(std::nullopt, status);
}

} // namespace

PortfolioRepositoryImpl::PortfolioRepositoryImpl(PortfolioApiService &api) : m_api(api) {}

PortfolioRepositoryImpl::~PortfolioRepositoryImpl() = default;

rx::BehaviorSubject<market::Wallet> &PortfolioRepositoryImpl::walletSubject()
{
    // A closed subject is replaced, so a stream asked for after dispose works again. The new
    // subject starts without a value, and listeners of the old one are not carried over.
    if (!m_walletStream || m_walletStream->isClosed())
        m_walletStream = std::make_unique<rx::BehaviorSubject<market::Wallet>>();
    return *m_walletStream;
}

QCoro::Task<BaseResponse<BalanceOverview>> PortfolioRepositoryImpl::getBalanceOverview()
{
    const auto answer = co_await m_api.getBalanceOverview();
    if (!answered(answer)) {
        TrackingService::shared().recordError(
            QStringLiteral("balances failed: %1").arg(answer.statusCode()));
        co_return failedWith<BalanceOverview>(answer.statusCode());
    }
    if (!envelopeSucceeded(*answer.data())) {
        TrackingService::shared().recordError(QStringLiteral("balances: envelope status"));
        co_return failedWith<BalanceOverview>(answer.statusCode());
    }
    // A mistyped key throws out of the task here, before the wallet or its flag has changed.
    const BalanceOverview record = BalanceOverview::fromJson(*answer.data());
    // m_wallet.portfolio is read after the await, so holdings that arrived during the request are
    // kept.
    market::Wallet next =
        market::Wallet::create({record.amount.value_or(0), record.pendingAmount.value_or(0),
                                record.blockAmount.value_or(0)},
                               m_wallet.portfolio);
    next.initialize();
    m_wallet = std::move(next);
    m_balanceRead = true;
    // Published once the holdings are in too: a wallet is never told half-read.
    auto &subject = walletSubject();
    if (m_holdingsRead)
        subject.add(m_wallet);
    co_return DataSuccess<BalanceOverview>(record);
}

QCoro::Task<BaseResponse<market::Portfolio>> PortfolioRepositoryImpl::getPortfolio()
{
    const auto answer = co_await m_api.getPortfolio();
    if (!answered(answer))
        co_return failedWith<market::Portfolio>(answer.statusCode());
    if (!holdsHoldings(*answer.data())) {
        TrackingService::shared().recordError(QStringLiteral("portfolios: no holdings list"));
        co_return failedWith<market::Portfolio>(answer.statusCode());
    }
    market::Portfolio holdings = market::Portfolio::fromJson(*answer.data());
    // Copied, not moved, because the whole record is still returned to the caller below.
    m_wallet.portfolio.holdings = holdings.holdings;
    m_wallet.initialize();
    m_holdingsRead = true;
    // Holdings without a balance read would show the empty wallet's cash as the user's.
    auto &subject = walletSubject();
    if (m_balanceRead)
        subject.add(m_wallet);
    co_return DataSuccess<market::Portfolio>(std::move(holdings));
}

QCoro::Task<BaseResponse<BalanceOverview>> PortfolioRepositoryImpl::createBalanceOverview()
{
    const auto answer = co_await m_api.createBalanceOverview();
    if (!answered(answer))
        co_return failedWith<BalanceOverview>(answer.statusCode());
    // The wallet is left alone: a new account's cash reaches the stream only through a later
    // getBalanceOverview.
    co_return DataSuccess<BalanceOverview>(BalanceOverview::fromJson(*answer.data()));
}

QCoro::Task<QList<PortfolioChart>> PortfolioRepositoryImpl::getPortfolioChart(QString period)
{
    // A refused answer and an exception from the request or the parsing both end as an empty list,
    // so a caller cannot tell them from a chart without points. Only the exception is recorded.
    try {
        const auto answer = co_await m_api.getPortfolioChart(std::move(period));
        if (!answered(answer))
            co_return QList<PortfolioChart>();
        co_return PortfolioCharts::fromJson(*answer.data()).points;
    } catch (...) {
        TrackingService::shared().recordError(std::current_exception());
    }
    co_return QList<PortfolioChart>();
}

QCoro::Task<BaseResponse<TransactionsResponse>>
PortfolioRepositoryImpl::getUserTransactions(QDateTime from, int page, QDateTime to)
{
    // The argument order differs between the layers: from, page, to here, but page, from, to in
    // the service.
    const auto answer = co_await m_api.getUserTransactions(page, std::move(from), std::move(to));
    if (!answered(answer))
        co_return failedWith<TransactionsResponse>(answer.statusCode());
    if (!envelopeSucceeded(*answer.data())) {
        TrackingService::shared().recordError(QStringLiteral("transactions: envelope status"));
        co_return failedWith<TransactionsResponse>(answer.statusCode());
    }
    co_return DataSuccess<TransactionsResponse>(TransactionsResponse::fromJson(*answer.data()));
}

rx::Stream<market::Wallet> PortfolioRepositoryImpl::getWalletStream()
{
    return walletSubject().stream();
}

void PortfolioRepositoryImpl::dispose()
{
    // The closed subject stays in place, which is how walletSubject knows to make a new one.
    if (m_walletStream)
        m_walletStream->close();
}

} // namespace tovra::portfolio
