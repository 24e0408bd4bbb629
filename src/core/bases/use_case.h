#pragma once

#include <QCoroTask>

#include <optional>

namespace tovra {

/// One asynchronous operation over one repository.
template<class Result, class Param> class UseCase
{
public:
    virtual ~UseCase() = default;
    [[nodiscard]] virtual QCoro::Task<Result> operator()(std::optional<Param> param = {}) = 0;
};

/// One operation whose whole result type (a task, a stream, a value) is given by the subclass.
template<class Result, class Param> class CoreUseCase
{
public:
    virtual ~CoreUseCase() = default;
    [[nodiscard]] virtual Result operator()(std::optional<Param> param = {}) = 0;
};

} // namespace tovra
