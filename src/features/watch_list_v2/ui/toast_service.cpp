/*
 * Shows one short-lived message at a time over a window and drops it after its time or on demand.
 */
#include "features/watch_list_v2/ui/toast_service.h"

#include "features/watch_list_v2/ui/add_watch_list_failure.h"

#include <QApplication>
#include <QTimer>

namespace tovra::watch_list_v2 {

void ToastService::showToast(const QString &text, int durationMs)
{
    // A bound window that has since been destroyed reads as null, so the active one is used.
    QWidget *window = m_window ? m_window.data() : QApplication::activeWindow();
    if (!window)
        return;
    close();
    auto *toast = new AddWatchListFailure(text, window);
    toast->show();
    toast->raise();
    // The toast is the timer's context: if it is deleted first, the timer does nothing and cannot
    // hit a newer one.
    QTimer::singleShot(durationMs, toast, &QObject::deleteLater);
    m_toast = toast;
}

AddWatchListFailure *ToastService::shownToast() const
{
    return qobject_cast<AddWatchListFailure *>(m_toast.data());
}

void ToastService::close()
{
    if (m_toast) {
        // Hidden at once: deletion waits for the event loop.
        m_toast->hide();
        m_toast->deleteLater();
    }
    m_toast = nullptr;
}

} // namespace tovra::watch_list_v2
