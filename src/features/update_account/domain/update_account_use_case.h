/*
 * Passes a profile update from the UI on to the repository, adding no checks of its own.
 */
#pragma once

#include "features/update_account/data/update_account_api_service.h"

namespace tovra::update_account {

class UpdateAccountUseCase
{
public:
    explicit UpdateAccountUseCase(UpdateAccountRepository &repository) : m_repository(repository) {}
    virtual ~UpdateAccountUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<> call(UpdateAccountParams params)
    {
        return m_repository.updateAccount(std::move(params));
    }

private:
    // Not owned, so the repository has to outlive the use case.
    UpdateAccountRepository &m_repository;
};

} // namespace tovra::update_account
