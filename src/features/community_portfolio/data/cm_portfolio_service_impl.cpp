/*
 * Turns each portfolio query into one GET request, awaits the backend client and hands the answer
 * to the matching domain parser. Nothing is cached or caught here, so errors from the request or
 * the parser reach the awaiting caller.
 */
#include "features/community_portfolio/data/cm_portfolio_service_impl.h"

#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"

#include <QUrl>

namespace tovra::community_portfolio {

CmPortfolioServiceImpl::CmPortfolioServiceImpl(ApiManagerV2 &api, QString baseUrl)
    : m_api(api), m_baseUrl(std::move(baseUrl))
{}

// `userId` and `type` are taken by value, so the coroutine keeps its own copies; `type` is needed
// again after the wait, for parsing.
QCoro::Task<CmBalancePeriod> CmPortfolioServiceImpl::getBalancePeriod(QString userId,
                                                                      CmBalancePeriodType type)
{
    APIInput::Options options;
    options.parameters =
        APIInput::Parameters{{QStringLiteral("user_id"), userId},
                             {QStringLiteral("chart_type"), cmBalancePeriodId(type)}};
    APIInput input(m_baseUrl + QStringLiteral("community/users/portfolio-histories"),
                   HTTPMethodAPI::get, std::move(options));
    // After the wait only locals and parameters are used, not members, so the resumed part does
    // not depend on this service object.
    auto &api = m_api;
    const auto data = co_await api.request(std::move(input));
    co_return CmBalancePeriod::fromJson(data, type);
}

QCoro::Task<QList<CmHoldingStock>> CmPortfolioServiceImpl::getHoldingStocks(QString userId)
{
    APIInput::Options options;
    options.parameters = APIInput::Parameters{{QStringLiteral("user_id"), userId}};
    APIInput input(m_baseUrl + QStringLiteral("community/users/portfolios"), HTTPMethodAPI::get,
                   std::move(options));
    auto &api = m_api;
    const auto data = co_await api.request(std::move(input));
    co_return CmHoldingStock::listFromJson(data);
}

// Percent-encoding keeps a slash in the id from splitting the path: "a/b" is sent as "a%2Fb". The
// encoded bytes are ASCII, so `fromLatin1` loses nothing.
QCoro::Task<CmStatisticsData> CmPortfolioServiceImpl::getStatisticsData(QString userId)
{
    // The id is one path segment, whatever it holds.
    APIInput input(m_baseUrl + QStringLiteral("community/users/") +
                       QString::fromLatin1(QUrl::toPercentEncoding(userId)) +
                       QStringLiteral("/analysis"),
                   HTTPMethodAPI::get);
    auto &api = m_api;
    const auto data = co_await api.request(std::move(input));
    co_return CmStatisticsData::fromJson(data);
}

} // namespace tovra::community_portfolio
