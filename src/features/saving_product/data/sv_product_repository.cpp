/*
 * Joins the HTTP service and the document service behind one interface. Each method forwards to
 * one of the two and returns that service's task directly, so no coroutine is added in between and
 * exceptions reach the caller as they are. Nothing is cached or retried here.
 */
#include "features/saving_product/data/sv_product_repository.h"

#include "features/saving_product/data/sv_product_api_service.h"
#include "features/saving_product/data/sv_product_firebase_service.h"

namespace tovra::saving_product {

// Takes ownership of both services; neither may be null, as the methods use them without a check.
SvProductRepositoryImpl::SvProductRepositoryImpl(
    std::unique_ptr<SvProductApiService> api, std::unique_ptr<SvProductFirebaseService> documents)
    : m_api(std::move(api)), m_documents(std::move(documents))
{}

// Defined here because the header only declares the service classes, and deleting them through
// unique_ptr needs their full definitions.
SvProductRepositoryImpl::~SvProductRepositoryImpl() = default;

QCoro::Task<SvProductProfile> SvProductRepositoryImpl::getAccount()
{
    return m_api->getAccount();
}

QCoro::Task<SvProductProfile> SvProductRepositoryImpl::activatedAccount(SavingType type,
                                                                        QString requestId)
{
    return m_api->activatedAccount(type, std::move(requestId));
}

QCoro::Task<bool> SvProductRepositoryImpl::actionAccount(QString id, SvProductStatus status)
{
    return m_api->actionAccount(std::move(id), status);
}

QCoro::Task<SavingProfileV2> SvProductRepositoryImpl::getSavingProfile()
{
    return m_api->getSavingProfile();
}

QCoro::Task<> SvProductRepositoryImpl::getSavingConfig()
{
    // The task carries no value: once it completes, the new rates are read from the statics of
    // SavingRateConfig.
    return m_api->getSavingFixedConfig();
}

QCoro::Task<QList<SvProductTransaction>>
SvProductRepositoryImpl::getTransaction(std::optional<int> page)
{
    return m_api->getTransaction(page);
}

QCoro::Task<QList<SavingFixedTransaction>> SvProductRepositoryImpl::getFixedTransaction(int page)
{
    return m_api->getFixedTransaction(page);
}

QCoro::Task<> SvProductRepositoryImpl::registerFixedSaving(SavingFixedRequest request)
{
    return m_api->registerFixedSaving(std::move(request));
}

QCoro::Task<> SvProductRepositoryImpl::withdrawEarly(QString token, QString id, qint64 amount,
                                                     QString requestId)
{
    return m_api->withdrawEarly(std::move(token), std::move(id), amount, std::move(requestId));
}

QCoro::Task<> SvProductRepositoryImpl::updateSettlement(QString id, QString settlementType)
{
    return m_api->updateSettlement(std::move(id), std::move(settlementType));
}

QCoro::Task<SvProductTimeChecking> SvProductRepositoryImpl::checkingTime()
{
    // From here on the answers come from the document service, not from the HTTP one.
    return m_documents->checkingTime();
}

QCoro::Task<SvProductAccount> SvProductRepositoryImpl::getTotalAccount()
{
    return m_documents->getTotalAccount();
}

} // namespace tovra::saving_product
