#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace tovra::test {

/// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it holds.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // deleteLater from the test body is not run by processEvents alone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace tovra::test
