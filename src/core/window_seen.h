#pragma once

#include <QObject>

namespace tovra {

/// Whether the user can see the application's window: false while it is minimised or hidden.
/// The main window reports it. Work that only feeds the screen (the live price fan-out) holds
/// while nothing is seen and catches up at once when the window shows again; work that must go
/// on unseen (notifications, orders) ignores it. UI thread only.
class WindowSeen final : public QObject
{
    Q_OBJECT

public:
    static WindowSeen &shared();

    [[nodiscard]] bool isSeen() const { return m_seen; }
    /// Emits `changed` only when the value changes.
    void setSeen(bool seen);

Q_SIGNALS:
    void changed(bool seen);

private:
    bool m_seen = true;
};

} // namespace tovra
