/*
 * Gives the savings feature one interface over two sources, the HTTP service and the document
 * service. The abstract class is what callers depend on; the implementation owns one service of
 * each kind and forwards to them. It holds no other state, so the order of calls does not matter
 * to it, though the plan values that getSavingConfig loads are shared by the whole process.
 */
#pragma once

#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/domain/sv_product_profile.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace tovra::saving_product {

// Declarations are enough here because the class below only stores pointers to these types; this
// keeps their headers out of every file that includes this one.
class SvProductApiService;
class SvProductFirebaseService;

/// The savings operations; each passes its service's result or failure through unchanged.
class SvProductRepository
{
public:
    // Lets an implementation be destroyed through a pointer to this class.
    virtual ~SvProductRepository() = default;
    [[nodiscard]] virtual QCoro::Task<SvProductProfile> getAccount() = 0;
    // Keep `requestId` for a repeated attempt, so that the backend can recognise it as the same
    // activation.
    [[nodiscard]] virtual QCoro::Task<SvProductProfile> activatedAccount(SavingType type,
                                                                         QString requestId) = 0;
    // Completes with true or throws; it does not report failure as false.
    [[nodiscard]] virtual QCoro::Task<bool> actionAccount(QString id, SvProductStatus status) = 0;
    [[nodiscard]] virtual QCoro::Task<SavingProfileV2> getSavingProfile() = 0;
    /// Loads the plans and writes the "1D" and "2M" plan values; fails (and writes nothing)
    /// when the request fails, a plan does not read or either plan is missing.
    [[nodiscard]] virtual QCoro::Task<> getSavingConfig() = 0;
    // An empty `page` asks for the first one.
    [[nodiscard]] virtual QCoro::Task<QList<SvProductTransaction>>
    getTransaction(std::optional<int> page) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<SavingFixedTransaction>>
    getFixedTransaction(int page) = 0;
    [[nodiscard]] virtual QCoro::Task<> registerFixedSaving(SavingFixedRequest request) = 0;
    // A retry has to reuse both the arguments and `requestId`; a fresh id would make it a second
    // withdrawal.
    [[nodiscard]] virtual QCoro::Task<> withdrawEarly(QString token, QString id, qint64 amount,
                                                      QString requestId) = 0;
    [[nodiscard]] virtual QCoro::Task<> updateSettlement(QString id, QString settlementType) = 0;
    // Throws when the document is absent or a time in it is not valid.
    [[nodiscard]] virtual QCoro::Task<SvProductTimeChecking> checkingTime() = 0;
    // Throws without the document, but a missing count inside it only falls back to a default.
    [[nodiscard]] virtual QCoro::Task<SvProductAccount> getTotalAccount() = 0;
};

class SvProductRepositoryImpl final : public SvProductRepository
{
public:
    SvProductRepositoryImpl(std::unique_ptr<SvProductApiService> api,
                            std::unique_ptr<SvProductFirebaseService> documents);
    // Must stay defined in the source file, where the service types are complete; defaulting it
    // here would not compile for files that see only the declarations above.
    ~SvProductRepositoryImpl() override;

    [[nodiscard]] QCoro::Task<SvProductProfile> getAccount() override;
    [[nodiscard]] QCoro::Task<SvProductProfile> activatedAccount(SavingType type,
                                                                 QString requestId) override;
    [[nodiscard]] QCoro::Task<bool> actionAccount(QString id, SvProductStatus status) override;
    [[nodiscard]] QCoro::Task<SavingProfileV2> getSavingProfile() override;
    [[nodiscard]] QCoro::Task<> getSavingConfig() override;
    [[nodiscard]] QCoro::Task<QList<SvProductTransaction>>
    getTransaction(std::optional<int> page) override;
    [[nodiscard]] QCoro::Task<QList<SavingFixedTransaction>> getFixedTransaction(int page) override;
    [[nodiscard]] QCoro::Task<> registerFixedSaving(SavingFixedRequest request) override;
    [[nodiscard]] QCoro::Task<> withdrawEarly(QString token, QString id, qint64 amount,
                                              QString requestId) override;
    [[nodiscard]] QCoro::Task<> updateSettlement(QString id, QString settlementType) override;
    [[nodiscard]] QCoro::Task<SvProductTimeChecking> checkingTime() override;
    [[nodiscard]] QCoro::Task<SvProductAccount> getTotalAccount() override;

private:
    // Set once in the constructor and not replaced later. A task started by a service may still
    // use that service, so keep the repository alive until its tasks finish.
    std::unique_ptr<SvProductApiService> m_api;
    std::unique_ptr<SvProductFirebaseService> m_documents;
};

} // namespace tovra::saving_product
