#pragma once

#include <QCoroTask>
#include <QString>

namespace tovra::saving_product {

/// Signs the savings version of the user's contract. Contracts are the identity feature's, so
/// the application's wiring implements this.
class SavingContractSigner
{
public:
    virtual ~SavingContractSigner() = default;

    /// Completes once the backend has the signature; throws its refusal.
    [[nodiscard]] virtual QCoro::Task<> sign(QString code, QString savingRegistrationDate) = 0;
};

} // namespace tovra::saving_product
