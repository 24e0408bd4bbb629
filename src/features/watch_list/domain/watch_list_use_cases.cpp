/*
 * Runs the list operations on the repository and returns its task to the caller; the four that
 * take an argument first check that it is present.
 */
#include "features/watch_list/domain/watch_list_use_cases.h"

#include "features/watch_list/data/watch_list_repository.h"

#include <stdexcept>

namespace tovra::watch_list {

namespace {

// Moves the value out or throws. The operators are plain functions, so the throw comes from the
// call itself, before there is a task to await. Only absence is checked: an empty string passes.
template<class T> T requireArgument(std::optional<T> value)
{
    if (!value)
        throw std::invalid_argument("watch list: the argument is missing");
    return std::move(*value);
}

} // namespace

QCoro::Task<QList<WatchList>> GetWatchListUseCase::operator()()
{
    return m_repository.getWatchList();
}

QCoro::Task<WatchList> GetWatchListDetailUseCase::operator()(std::optional<QString> id)
{
    return m_repository.getWatchListDetail(requireArgument(std::move(id)));
}

QCoro::Task<WatchList> CreateWatchListUseCase::operator()(std::optional<WatchList> list)
{
    return m_repository.createWatchList(requireArgument(std::move(list)));
}

QCoro::Task<> UpdateWatchListUseCase::operator()(std::optional<WatchList> list)
{
    return m_repository.updateWatchList(requireArgument(std::move(list)));
}

QCoro::Task<> DeleteWatchListUseCase::operator()(std::optional<QString> id)
{
    return m_repository.deleteWatchList(requireArgument(std::move(id)));
}

} // namespace tovra::watch_list
