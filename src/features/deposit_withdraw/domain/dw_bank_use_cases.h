/*
 * Declares the use case that loads the list of banks through a repository it owns, and marks it as
 * PerRequest for the registry.
 */
#pragma once

#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "features/deposit_withdraw/domain/dw_repositories.h"

#include <QCoroTask>

#include <memory>

namespace tovra::deposit_withdraw {

// One operation each over the repository; errors pass through unchanged.

class DwGetListBankUseCase
{
public:
    // The repository must not be null, as call() uses it without a check.
    explicit DwGetListBankUseCase(std::unique_ptr<DwBankRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwGetListBankUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<QList<BankBackend>> call();

private:
    std::unique_ptr<DwBankRepository> m_repository;
};

PerRequest registryKind(const DwGetListBankUseCase *);

} // namespace tovra::deposit_withdraw
