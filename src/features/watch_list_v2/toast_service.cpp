/*
 * Puts text toasts over a window and remembers the latest one, so that it can be closed or its
 * text read back later.
 */
#include "features/watch_list_v2/toast_service.h"

#include "widgets/lists/toast.h"

#include <QApplication>

namespace tovra::watch_list_v2 {

void ToastService::showToast(const QString &text, int durationMs)
{
    QWidget *window = m_window ? m_window.data() : QApplication::activeWindow();
    if (!window)
        return;
    m_toast = Toast::show(window, text, durationMs);
}

void ToastService::close()
{
    if (m_toast)
        m_toast->deleteLater();
    // deleteLater() destroys the toast only afterwards, so the pointer is dropped here for
    // shownText() to be empty at once.
    m_toast = nullptr;
}

QString ToastService::shownText() const
{
    return m_toast ? m_toast->text() : QString();
}

} // namespace tovra::watch_list_v2
