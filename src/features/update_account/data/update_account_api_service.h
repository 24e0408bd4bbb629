/*
 * Declares the service and repository layers that carry a profile update to the backend. The
 * repository hands its parameters to the service, whose implementation makes the request.
 */
#pragma once

#include "features/update_account/data/update_account_params.h"

#include <QCoroTask>

namespace tovra::update_account {

class UpdateAccountApiService
{
public:
    virtual ~UpdateAccountApiService() = default;
    [[nodiscard]] virtual QCoro::Task<> updateAccount(UpdateAccountParams params) = 0;
};

/// An authenticated POST of the request to "ekyc/users/account-update-request"; the answer's
/// data is not used.
class UpdateAccountApiServiceImpl final : public UpdateAccountApiService
{
public:
    [[nodiscard]] QCoro::Task<> updateAccount(UpdateAccountParams params) override;
};

class UpdateAccountRepository
{
public:
    virtual ~UpdateAccountRepository() = default;
    [[nodiscard]] virtual QCoro::Task<> updateAccount(UpdateAccountParams params) = 0;
};

class UpdateAccountRepositoryImpl final : public UpdateAccountRepository
{
public:
    explicit UpdateAccountRepositoryImpl(UpdateAccountApiService &service) : m_service(service) {}
    [[nodiscard]] QCoro::Task<> updateAccount(UpdateAccountParams params) override
    {
        // Not a coroutine: it moves the parameters on and returns the service's own task, so a
        // failure in that task reaches the caller unchanged.
        return m_service.updateAccount(std::move(params));
    }

private:
    // Not owned; the service must outlive this repository.
    UpdateAccountApiService &m_service;
};

} // namespace tovra::update_account
