#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace tovra::watch_list_v2 {

class AddWatchListFailure;

/// The failure toasts of the watch lists, over the window the home block binds; before any
/// binding they go to the active window, if there is one. One toast at a time: a new one
/// replaces the one shown.
class ToastService
{
public:
    void init(QWidget *window) { m_window = window; }
    /// Shows `AddWatchListFailure(text)` across the bottom of the window for `durationMs`.
    void showToast(const QString &text, int durationMs);
    /// Removes the toast on screen, if any; the screens that show toasts call it when they close.
    void close();
    [[nodiscard]] AddWatchListFailure *shownToast() const;

private:
    QPointer<QWidget> m_window;
    // Held by its base, so that this header needs no widget type.
    QPointer<QWidget> m_toast;
};

} // namespace tovra::watch_list_v2
