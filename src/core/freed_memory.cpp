#include "core/freed_memory.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tovra {

namespace {

constexpr int kIdleWorkerMs = 8000;

struct Trim
{
    QPointer<QObject> owner;
    std::function<void()> trim;
};

std::vector<Trim> &trims()
{
    static std::vector<Trim> registered;
    return registered;
}

void trimCaches()
{
    auto &all = trims();
    std::erase_if(all, [](const Trim &entry) { return !entry.owner; });
    // A trim may register another, which may move the list: each is called from a copy.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].owner)
            continue;
        const std::function<void()> trim = all[i].trim;
        trim();
    }
}

} // namespace

void setUpAllocator()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
    // The workers of a burst (the start, a page's pictures) go a few seconds after it, with
    // their stacks, instead of idling on to end later in a quiet window.
    QThreadPool::globalInstance()->setExpiryTimeout(kIdleWorkerMs);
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

void trimWhenPagesGo(QObject *owner, std::function<void()> trim)
{
    trims().push_back({owner, std::move(trim)});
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
            trimCaches();
            releaseFreedMemory();
        });
    });
}

} // namespace tovra
