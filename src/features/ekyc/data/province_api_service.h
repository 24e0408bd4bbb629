/*
 * Declares two layers over the same three location queries: a service that asks the backend, and a
 * repository that forwards each call to a service it only references. The queries form a chain: an
 * id from the province list selects the districts, and an id from those selects the wards.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/account/data/ekyc_api_request.h"
#include "features/account/data/location.h"

#include <QCoroTask>
#include <QList>

namespace tovra::ekyc {

/// The province, district and ward lists of the address form.
class ProvinceApiService
{
public:
    virtual ~ProvinceApiService() = default;

    [[nodiscard]] virtual QCoro::Task<QList<account::Location>> getProvinces() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<account::Location>> getDistricts(qint64 provinceId) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<account::Location>> getWards(qint64 districtId) = 0;
};

class ProvinceApiServiceImpl final : public ProvinceApiService
{
public:
    ProvinceApiServiceImpl(account::EkycApiRequest request, QString baseUrl, QString prefix);

    [[nodiscard]] QCoro::Task<QList<account::Location>> getProvinces() override;
    [[nodiscard]] QCoro::Task<QList<account::Location>> getDistricts(qint64 provinceId) override;
    [[nodiscard]] QCoro::Task<QList<account::Location>> getWards(qint64 districtId) override;

private:
    // `tail` has no leading slash, since the root already ends in one.
    [[nodiscard]] QCoro::Task<QList<account::Location>> list(QString tail);

    account::EkycApiRequest m_request;
    // Holds `baseUrl` + `prefix` + "v1/". Nothing is inserted between the parts, so any slash
    // needed there must come with the arguments.
    QString m_root;
};

/// The location lists for the capture steps.
class EkycLocationRepository
{
public:
    virtual ~EkycLocationRepository() = default;

    [[nodiscard]] virtual QCoro::Task<QList<account::Location>> getProvinces() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<account::Location>> getDistricts(qint64 provinceId) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<account::Location>> getWards(qint64 districtId) = 0;
};

// Ties the repository interface to `PerRequest` through the parameter's type; the pointer is
// unnamed, so its value plays no part.
PerRequest registryKind(const EkycLocationRepository *);

class EkycLocationRepositoryImpl final : public EkycLocationRepository
{
public:
    /// `api` belongs to the identity registry and outlives the repository.
    explicit EkycLocationRepositoryImpl(ProvinceApiService &api) : m_api(api) {}

    [[nodiscard]] QCoro::Task<QList<account::Location>> getProvinces() override
    {
        // Hands on the service's own task instead of awaiting it, so there is no second coroutine
        // frame and a failure reaches the caller unchanged.
        return m_api.getProvinces();
    }
    [[nodiscard]] QCoro::Task<QList<account::Location>> getDistricts(qint64 provinceId) override
    {
        return m_api.getDistricts(provinceId);
    }
    [[nodiscard]] QCoro::Task<QList<account::Location>> getWards(qint64 districtId) override
    {
        return m_api.getWards(districtId);
    }

private:
    ProvinceApiService &m_api;
};

} // namespace tovra::ekyc
