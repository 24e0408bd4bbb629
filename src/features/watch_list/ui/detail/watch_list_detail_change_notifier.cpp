/*
 * Holds the list a detail screen shows and reads it again when the update notification arrives. It
 * starts with the list it was given and makes no request until then.
 */
#include "features/watch_list/ui/detail/watch_list_detail_change_notifier.h"

#include "core/notification_center.h"
#include "features/watch_list/domain/watch_list_use_cases.h"

#include <QCoreApplication>
#include <QPointer>

namespace tovra::watch_list {

namespace {

const QString kDetailDidUpdateWatchList = QStringLiteral("didUpdateWatchList");

}

WatchListDetailChangeNotifier::WatchListDetailChangeNotifier(GetWatchListDetailUseCase &getDetail,
                                                             WatchList list, QObject *parent)
    : CoreChangeNotifier(parent), m_getDetail(getDetail), m_list(std::move(list))
{
    const QPointer<WatchListDetailChangeNotifier> self(this);
    // The guarded pointer and the flag stop a notification that arrives after the notifier was
    // destroyed or disposed.
    NotificationCenter::subscribe(kDetailDidUpdateWatchList, this, [self](const QVariant &) {
        if (self && !self->isDisposed())
            self->fetchWatchList();
    });
}

WatchListDetailChangeNotifier::~WatchListDetailChangeNotifier()
{
    dispose();
}

void WatchListDetailChangeNotifier::dispose()
{
    // The screen disposes the notifier and the destructor does so again; the second call stops
    // here.
    if (isDisposed())
        return;
    // A notifier that outlives the application object leaves the notification center alone.
    if (QCoreApplication::instance())
        NotificationCenter::unsubscribe(kDetailDidUpdateWatchList, this);
    CoreChangeNotifier::dispose();
}

void WatchListDetailChangeNotifier::fetchWatchList()
{
    runFuture<WatchList>(m_getDetail(m_list.id), [this](WatchList list) {
        m_list = std::move(list);
        notifyListeners();
    });
}

} // namespace tovra::watch_list
