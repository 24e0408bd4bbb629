/*
 * Loads the carousel's AMAs and drops an entry when its post is deleted elsewhere. A get event
 * runs the asynchronous load; a deletion message from the notification centre becomes an event of
 * this bloc, so both paths change the list through emitted states.
 */
#include "features/community/feed/ui/ama/cm_ama_list_bloc.h"

#include "core/notification_center.h"
#include "features/community/data/cm_backend_service.h"
#include "features/community/domain/cm_bus_messages.h"

#include <QVariantMap>

namespace tovra::community {

CmAmaListBloc::CmAmaListBloc(std::shared_ptr<CmFeedService> service, QObject *parent)
    : CoreBloc(CmAmaListState{}, parent), m_service(std::move(service))
{
    on<CmGetAmaListEvent>(
        [this](CmGetAmaListEvent event, Emitter emit) { return load(event, std::move(emit)); });
    onSync<CmDeleteAmaEvent>([](const CmDeleteAmaEvent &event, const Emitter &emit) {
        // Works on a copy of the state and emits it only if something was removed, so deleting an
        // unrelated post causes no redraw.
        CmAmaListState next = emit.state();
        if (next.amas.removeIf([&](const CmCarouselAma &ama) { return ama.id == event.postId; }) >
            0)
            emit(std::move(next));
    });
    NotificationCenter::subscribe(kCmDidDeletePost, this, [this](const QVariant &payload) {
        const QVariantMap map = payload.toMap();
        if (map.contains(kCmDidDeletePostOptionPostId))
            add(CmDeleteAmaEvent{map.value(kCmDidDeletePostOptionPostId).toString()});
    });
}

CmAmaListBloc::~CmAmaListBloc()
{
    // Inside a destructor the virtual call resolves to this class's close, so the subscription is
    // removed here too.
    close();
}

void CmAmaListBloc::close()
{
    NotificationCenter::unsubscribe(kCmDidDeletePost, this);
    CoreBloc::close();
}

QCoro::Task<> CmAmaListBloc::load(CmGetAmaListEvent event, Emitter emit)
{
    if (event.refresh)
        emit(CmAmaListState{DataLoadStatus::loading, emit.state().amas});
    // A local share keeps the service alive while the coroutine is suspended.
    const std::shared_ptr<CmFeedService> service = m_service;
    std::exception_ptr error;
    QList<CmCarouselAma> amas;
    try {
        auto loading = service->getCarouselAmaList();
        amas = co_await std::move(loading);
    } catch (...) {
        error = std::current_exception();
    }
    // The bloc may have closed during the wait, so this check comes before both outcomes.
    if (emit.isDone())
        co_return;
    if (error) {
        // Keeps the list as it stands now, including removals made while the request ran.
        emit(CmAmaListState{DataLoadStatus::failure, emit.state().amas});
        trackError(error);
        co_return;
    }
    emit(CmAmaListState{DataLoadStatus::success, std::move(amas)});
}

} // namespace tovra::community
