#include "features/mox/ui/leaderboard/mox_followee_bloc.h"

#include "features/mox/data/mox_service.h"

#include <QPointer>

#include <stdexcept>

namespace tovra::mox {

using community::DataLoadStatus;

MoxFolloweeBloc::MoxFolloweeBloc(std::unique_ptr<MoxService> service,
                                 std::function<QString()> userId, QObject *parent)
    : CoreBloc(MoxFolloweeState{}, parent)
    , m_service(std::move(service))
    , m_userId(std::move(userId))
{
    on<MoxGetFolloweeEvent>(
        [this](MoxGetFolloweeEvent, Emitter emit) { return onFirstPage(std::move(emit)); });
    on<MoxLoadMoreFolloweeEvent>(
        [this](MoxLoadMoreFolloweeEvent, Emitter emit) { return onNextPage(std::move(emit)); },
        EventMode::Droppable);
}

MoxFolloweeBloc::~MoxFolloweeBloc() = default;

QCoro::Task<> MoxFolloweeBloc::onFirstPage(Emitter emit)
{
    const QPointer<MoxFolloweeBloc> self(this);
    MoxService &service = *m_service;
    std::exception_ptr failure;
    try {
        const QString uid = m_userId ? m_userId() : QString();
        if (uid.isEmpty())
            throw std::runtime_error("no signed-in user");
        auto request = service.getFollowees(uid);
        const QList<MoxFollowee> page = co_await std::move(request);
        if (self)
            emit(MoxFolloweeState{.data = page,
                                  .status = DataLoadStatus::success,
                                  .hasMore = page.size() == kPageSize});
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    trackError(failure);
    emit(emit.state().copyWith(DataLoadStatus::failure));
}

QCoro::Task<> MoxFolloweeBloc::onNextPage(Emitter emit)
{
    const QPointer<MoxFolloweeBloc> self(this);
    MoxService &service = *m_service;
    emit(emit.state().copyWith(DataLoadStatus::loading));
    std::exception_ptr failure;
    try {
        const QString uid = m_userId ? m_userId() : QString();
        if (uid.isEmpty())
            throw std::runtime_error("no signed-in user");
        const QList<MoxFollowee> loaded = emit.state().data;
        std::optional<QString> last;
        if (!loaded.isEmpty())
            last = loaded.last().id;
        auto request = service.getFollowees(uid, last);
        const QList<MoxFollowee> page = co_await std::move(request);
        if (self)
            emit(MoxFolloweeState{.data = loaded + page,
                                  .status = DataLoadStatus::success,
                                  .hasMore = page.size() == kPageSize});
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    trackError(failure);
    emit(emit.state().copyWith(DataLoadStatus::failure));
}

} // namespace tovra::mox
