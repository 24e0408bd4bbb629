/*
 * Loads followees page by page and emits them as one growing list. Both events run loadPage(): the
 * first replaces the list, the second appends to it, using the last id held as the cursor.
 */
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
        [this](MoxGetFolloweeEvent, Emitter emit) { return loadPage(false, std::move(emit)); });
    on<MoxLoadMoreFolloweeEvent>(
        [this](MoxLoadMoreFolloweeEvent, Emitter emit) { return loadPage(true, std::move(emit)); },
        EventMode::Droppable);
}

MoxFolloweeBloc::~MoxFolloweeBloc() = default;

QCoro::Task<> MoxFolloweeBloc::loadPage(bool more, Emitter emit)
{
    // The bloc may be destroyed while the request is awaited, so `self` is checked before anything
    // is emitted afterwards.
    const QPointer<MoxFolloweeBloc> self(this);
    MoxService &service = *m_service;
    // Only a further page announces loading; a first page leaves the state as it is until the
    // result.
    if (more)
        emit(emit.state().copyWith(DataLoadStatus::loading));
    std::exception_ptr failure;
    try {
        const QString uid = m_userId ? m_userId() : QString();
        if (uid.isEmpty())
            throw std::runtime_error("no signed-in user");
        // A first page starts afresh; a further one goes on after the last followee held.
        const QList<MoxFollowee> loaded = more ? emit.state().data : QList<MoxFollowee>();
        std::optional<QString> last;
        if (!loaded.isEmpty())
            last = loaded.last().id;
        auto request = service.getFollowees(uid, last);
        const QList<MoxFollowee> page = co_await std::move(request);
        // A full page suggests another: 10 rows keep hasMore true, 7 end the list. With exactly 20
        // followees a third, empty page ends it.
        if (self)
            emit(MoxFolloweeState{.data = loaded + page,
                                  .status = DataLoadStatus::success,
                                  .hasMore = page.size() == kPageSize});
        co_return;
    } catch (...) {
        // Kept for later because the handling below needs the `self` check first.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    trackError(failure);
    // The rows already loaded stay in the state; only the status changes.
    emit(emit.state().copyWith(DataLoadStatus::failure));
}

} // namespace tovra::mox
