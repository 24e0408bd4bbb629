#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace tovra {
class Toast;
}

namespace tovra::watch_list_v2 {

/// The failure toasts of the watch-list sheets, over the window the home block binds; before
/// any binding they go to the active window, if there is one.
class ToastService
{
public:
    void init(QWidget *window) { m_window = window; }
    void showToast(const QString &text, int durationMs);
    /// Removes the toast on screen, if any.
    void close();
    [[nodiscard]] QString shownText() const;

private:
    QPointer<QWidget> m_window;
    QPointer<Toast> m_toast;
};

} // namespace tovra::watch_list_v2
