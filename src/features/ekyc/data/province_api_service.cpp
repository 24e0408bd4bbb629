/*
 * Fetches address lists by HTTP GET and parses them into `Location` values. The public getters
 * only choose a path tail; `list` joins it to the root fixed at construction, awaits the request
 * and converts the array's elements in the order received.
 */
#include "features/ekyc/data/province_api_service.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

ProvinceApiServiceImpl::ProvinceApiServiceImpl(account::EkycApiRequest request, QString baseUrl,
                                               QString prefix)
    : m_request(std::move(request)), m_root(baseUrl + prefix + QStringLiteral("v1/"))
{}

QCoro::Task<QList<account::Location>> ProvinceApiServiceImpl::list(QString tail)
{
    // Copied into the coroutine frame, as the service may be destroyed while the answer is
    // pending; no member is read after the `co_await`.
    const account::EkycApiRequest request = m_request;
    const QString url = m_root + tail;
    APIInput input(url, HTTPMethodAPI::get);
    const nlohmann::ordered_json data = co_await request(std::move(input));
    // An empty array is a valid answer and gives an empty list; an object or null throws.
    if (!data.is_array())
        throw json::JsonFormatError("locations: the answer is no list");
    QList<account::Location> locations;
    for (const auto &item : data)
        locations.append(account::Location::fromMap(item));
    co_return locations;
}

QCoro::Task<QList<account::Location>> ProvinceApiServiceImpl::getProvinces()
{
    return list(QStringLiteral("provinces"));
}

QCoro::Task<QList<account::Location>> ProvinceApiServiceImpl::getDistricts(qint64 provinceId)
{
    return list(QStringLiteral("districts/") + QString::number(provinceId));
}

QCoro::Task<QList<account::Location>> ProvinceApiServiceImpl::getWards(qint64 districtId)
{
    return list(QStringLiteral("wards/") + QString::number(districtId));
}

} // namespace tovra::ekyc
