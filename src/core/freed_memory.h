#pragma once

#include <functional>

class QObject;

namespace tovra {

/// Sets the allocator up for a long-running window: worker threads share two heaps instead of
/// one each, so what a short job frees is not stranded in a heap of its own, and an idle worker
/// ends after a few seconds. Call first in main.
void setUpAllocator();

/// Hands the heap's free pages back to the system once `object` is gone and the event loop is
/// next idle. A closed page leaves holes between blocks still in use, which the allocator would
/// otherwise keep for the life of the process. UI thread only.
void releaseFreedMemoryAfter(QObject *object);

/// Runs `trim` each time a page has gone, before its freed memory is handed back, while `owner`
/// lives: a cache lets go there of what it keeps that nothing shows any more, so that what the
/// pages left behind does not stay for the rest of the run. UI thread only.
void trimWhenPagesGo(QObject *owner, std::function<void()> trim);

/// Hands the heap's free pages back every `intervalMs` while `owner` lives: what the live
/// screens free as they refresh (replies read, pictures redrawn, lists rebuilt) leaves holes
/// too, and a window left open would keep them.
void releaseFreedMemoryEvery(int intervalMs, QObject *owner);

/// Hands the heap's free pages back to the system now.
void releaseFreedMemory();

} // namespace tovra
