/*
 * Gives each list operation a callable object of its own, so a notifier can be handed just the
 * ones it uses. The objects share a base that holds the repository and add no state. Calling one
 * returns the repository's task, which the caller has to await or launch.
 */
#pragma once

#include "core/bases/use_case.h"
#include "features/watch_list/data/model/watch_list.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace tovra::watch_list {

class WatchListRepository;

/// The base of the five operations; a missing argument fails the call before the store is
/// touched (std::invalid_argument).
class WatchListUseCaseBase
{
public:
    explicit WatchListUseCaseBase(WatchListRepository &repository) : m_repository(repository) {}

protected:
    // Not owned; the repository must outlive each use case built on it.
    WatchListRepository &m_repository;
};

class GetWatchListUseCase final : public WatchListUseCaseBase
{
public:
    using WatchListUseCaseBase::WatchListUseCaseBase;
    [[nodiscard]] QCoro::Task<QList<WatchList>> operator()();
};

class GetWatchListDetailUseCase final : public WatchListUseCaseBase
{
public:
    using WatchListUseCaseBase::WatchListUseCaseBase;
    [[nodiscard]] QCoro::Task<WatchList> operator()(std::optional<QString> id);
};

class CreateWatchListUseCase final : public WatchListUseCaseBase
{
public:
    using WatchListUseCaseBase::WatchListUseCaseBase;
    /// The stored list with its generated id.
    [[nodiscard]] QCoro::Task<WatchList> operator()(std::optional<WatchList> list);
};

class UpdateWatchListUseCase final : public WatchListUseCaseBase
{
public:
    using WatchListUseCaseBase::WatchListUseCaseBase;
    // Takes the complete list, since the stored document is replaced as a whole.
    [[nodiscard]] QCoro::Task<> operator()(std::optional<WatchList> list);
};

class DeleteWatchListUseCase final : public WatchListUseCaseBase
{
public:
    using WatchListUseCaseBase::WatchListUseCaseBase;
    [[nodiscard]] QCoro::Task<> operator()(std::optional<QString> id);
};

} // namespace tovra::watch_list
