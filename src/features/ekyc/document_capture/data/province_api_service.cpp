/*
 * Loads provinces, districts and wards through one shared coroutine, `list`, which sends a GET to
 * the fixed root plus a tail and maps the answer's array to `Location` values. An answer that is
 * not an array ends in an exception, never in an empty list.
 */
#include "features/ekyc/document_capture/data/province_api_service.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

ProvinceApiServiceImpl::ProvinceApiServiceImpl(EkycApiRequest request, QString baseUrl,
                                               QString prefix)
    : m_request(std::move(request)), m_root(baseUrl + prefix + QStringLiteral("v1/"))
{}

QCoro::Task<QList<Location>> ProvinceApiServiceImpl::list(QString tail)
{
    // Keeps the callable alive in the coroutine frame across the wait, independently of the
    // service's lifetime.
    const EkycApiRequest request = m_request;
    const QString url = m_root + tail;
    const nlohmann::ordered_json data = co_await request(APIInput(url, HTTPMethodAPI::get));
    if (!data.is_array())
        throw json::JsonFormatError("locations: the answer is no list");
    QList<Location> locations;
    for (const auto &item : data)
        locations.append(Location::fromMap(item));
    co_return locations;
}

QCoro::Task<QList<Location>> ProvinceApiServiceImpl::getProvinces()
{
    return list(QStringLiteral("provinces"));
}

QCoro::Task<QList<Location>> ProvinceApiServiceImpl::getDistricts(qint64 provinceId)
{
    // Province 12 gives the tail "districts/12", appended directly to the root.
    return list(QStringLiteral("districts/") + QString::number(provinceId));
}

QCoro::Task<QList<Location>> ProvinceApiServiceImpl::getWards(qint64 districtId)
{
    return list(QStringLiteral("wards/") + QString::number(districtId));
}

} // namespace tovra::ekyc
