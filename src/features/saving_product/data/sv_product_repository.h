#pragma once

#include <QCoroTask>

namespace tovra::saving_product {

/// The savings operations the home needs.
class SvProductRepository
{
public:
    virtual ~SvProductRepository() = default;
    /// Loads the plans and writes the "1D" and "2M" plan values; fails (and writes nothing)
    /// when the request fails, a plan does not read or either plan is missing.
    [[nodiscard]] virtual QCoro::Task<> getSavingConfig() = 0;
};

class SvProductRepositoryImpl final : public SvProductRepository
{
public:
    [[nodiscard]] QCoro::Task<> getSavingConfig() override;
};

} // namespace tovra::saving_product
