#pragma once

#include <QObject>

#include <functional>

namespace tovra {

/// Whether the application's first frame is out. Work the first frame does not show and that
/// costs start-up time (a socket that loads the TLS libraries when it is made) waits for it. The
/// gate stands open until the start-up expects a frame, so code without the application's window
/// (tests, tools) runs at once. UI thread only.
class FirstFrame final : public QObject
{
    Q_OBJECT

public:
    static FirstFrame &shared();

    [[nodiscard]] bool isOut() const { return m_out; }
    /// A first frame is coming. The gate opens by itself after `latestMs` should none come (a
    /// window that stays hidden).
    void expect(int latestMs = 1000);
    /// Opens the gate: emits `out` once for each `expect`.
    void setOut();
    /// Runs `work` now when the frame is out, else when it is, unless `context` is gone by then.
    void whenOut(QObject *context, std::function<void()> work);

Q_SIGNALS:
    void out();

private:
    bool m_out = true;
};

} // namespace tovra
