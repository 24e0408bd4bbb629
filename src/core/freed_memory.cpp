#include "core/freed_memory.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tovra {

void setUpAllocator()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void releaseFreedMemoryEvery(int intervalMs, QObject *owner)
{
    auto *timer = new QTimer(owner);
    timer->setTimerType(Qt::VeryCoarseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [] { releaseFreedMemory(); });
    timer->start(intervalMs);
}

void releaseFreedMemoryAfter(QObject *object)
{
    static bool queued = false;
    QObject::connect(object, &QObject::destroyed, [] {
        // Its children go after this signal; several pages closed at once release once.
        if (queued || !QCoreApplication::instance())
            return;
        queued = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            queued = false;
            releaseFreedMemory();
        });
    });
}

} // namespace tovra
