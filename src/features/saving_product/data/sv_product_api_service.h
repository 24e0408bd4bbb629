/*
 * Declares the savings requests as an abstract interface and the class that sends them over HTTP.
 * Callers hold the interface and await the returned tasks; failures arrive as exceptions from the
 * await. The implementation keeps only its base address between calls, and the plan values it
 * loads go to process-wide statics rather than into the object.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/domain/sv_product_profile.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace tovra::saving_product {

/// The backend's savings area ("savings/…"); every call needs the signed-in user.
class SvProductApiService
{
public:
    // Virtual because owners delete the implementation through a pointer to this interface.
    virtual ~SvProductApiService() = default;
    [[nodiscard]] virtual QCoro::Task<SvProductProfile> getAccount() = 0;
    // A retry of the same activation must repeat `requestId`, or it counts as a new one; an empty
    // id is sent as none.
    [[nodiscard]] virtual QCoro::Task<SvProductProfile> activatedAccount(SavingType type,
                                                                         QString requestId) = 0;
    // Only Deactivate, Unsubscribe and Activate have a text to send; the other statuses go out as
    // an empty one.
    [[nodiscard]] virtual QCoro::Task<bool> actionAccount(QString id, SvProductStatus status) = 0;
    [[nodiscard]] virtual QCoro::Task<SavingProfileV2> getSavingProfile() = 0;
    /// Writes the "1D" and "2M" plan values; fails (writing nothing) when either is missing.
    [[nodiscard]] virtual QCoro::Task<> getSavingFixedConfig() = 0;
    // No page number means page 1, and a null answer gives an empty list.
    [[nodiscard]] virtual QCoro::Task<QList<SvProductTransaction>>
    getTransaction(std::optional<int> page) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<SavingFixedTransaction>>
    getFixedTransaction(int page) = 0;
    [[nodiscard]] virtual QCoro::Task<SavingFixedProfile> getSavingFixedProfile(QString id) = 0;
    // The id for retries is a field of `request`, not a separate parameter.
    [[nodiscard]] virtual QCoro::Task<> registerFixedSaving(SavingFixedRequest request) = 0;
    // `id` is encoded into the address, so pass it raw; encoding it beforehand would encode it
    // twice.
    [[nodiscard]] virtual QCoro::Task<> withdrawEarly(QString token, QString id, qint64 amount,
                                                      QString requestId) = 0;
    [[nodiscard]] virtual QCoro::Task<> updateSettlement(QString id, QString settlementType) = 0;
};

PerRequest registryKind(const SvProductApiService *);

class SvProductApiServiceImpl final : public SvProductApiService
{
public:
    /// The base URL is `Config::baseUrl()` followed by "savings/".
    SvProductApiServiceImpl();

    [[nodiscard]] QCoro::Task<SvProductProfile> getAccount() override;
    [[nodiscard]] QCoro::Task<SvProductProfile> activatedAccount(SavingType type,
                                                                 QString requestId) override;
    [[nodiscard]] QCoro::Task<bool> actionAccount(QString id, SvProductStatus status) override;
    [[nodiscard]] QCoro::Task<SavingProfileV2> getSavingProfile() override;
    [[nodiscard]] QCoro::Task<> getSavingFixedConfig() override;
    [[nodiscard]] QCoro::Task<QList<SvProductTransaction>>
    getTransaction(std::optional<int> page) override;
    [[nodiscard]] QCoro::Task<QList<SavingFixedTransaction>> getFixedTransaction(int page) override;
    [[nodiscard]] QCoro::Task<SavingFixedProfile> getSavingFixedProfile(QString id) override;
    [[nodiscard]] QCoro::Task<> registerFixedSaving(SavingFixedRequest request) override;
    [[nodiscard]] QCoro::Task<> withdrawEarly(QString token, QString id, qint64 amount,
                                              QString requestId) override;
    [[nodiscard]] QCoro::Task<> updateSettlement(QString id, QString settlementType) override;

private:
    // Ends with a slash, so endpoint names are appended without a leading one.
    QString m_baseUrl;
};

} // namespace tovra::saving_product
