#pragma once

#include "features/deposit_withdraw/domain/dw_account_records.h"

#include <QCoroTask>
#include <QList>

namespace tovra::deposit_withdraw {

/// The banks the backend supports; asked anew at every call.
class DwBankApiService
{
public:
    virtual ~DwBankApiService() = default;
    [[nodiscard]] virtual QCoro::Task<QList<BankBackend>> getListAllBank() = 0;
};

class DwBankApiServiceImpl final : public DwBankApiService
{
public:
    DwBankApiServiceImpl(QString baseUrl, QString prefix);
    [[nodiscard]] QCoro::Task<QList<BankBackend>> getListAllBank() override;

private:
    QString m_baseUrl;
    QString m_prefix;
};

} // namespace tovra::deposit_withdraw
