#include "core/registry/load_in_flight.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <deque>

namespace tovra {

namespace {

std::atomic<int> s_loadsInFlight = 0;

void deleteWaitingInstances(bool evenWithLoadsInFlight);

std::deque<DroppedInstance> &waitingInstances()
{
    static std::deque<DroppedInstance> instances;
    // Nothing resumes once the application is gone: what still waits goes with it, while the
    // objects its destructor may use are still there.
    static const bool goesWithTheApplication = [] {
        qAddPostRoutine([] { deleteWaitingInstances(true); });
        return true;
    }();
    Q_UNUSED(goesWithTheApplication);
    return instances;
}

void deleteWaitingInstances(bool evenWithLoadsInFlight)
{
    // A destructor may drop further instances: they join the queue and go in the same sweep.
    std::deque<DroppedInstance> &waiting = waitingInstances();
    while (!waiting.empty() && (evenWithLoadsInFlight || s_loadsInFlight == 0)) {
        const DroppedInstance instance = std::move(waiting.front());
        waiting.pop_front();
    }
}

void endLoad()
{
    if (--s_loadsInFlight == 0)
        deleteWaitingInstances(false);
}

} // namespace

LoadInFlight::LoadInFlight()
{
    ++s_loadsInFlight;
}

LoadInFlight::~LoadInFlight()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        endLoad();
        return;
    }
    // The continuation that this end resumes runs first, and may still use what waits.
    QMetaObject::invokeMethod(app, &endLoad, Qt::QueuedConnection);
}

int LoadInFlight::count()
{
    return s_loadsInFlight;
}

void deleteWhenNoLoadInFlight(DroppedInstance instance)
{
    std::deque<DroppedInstance> &waiting = waitingInstances();
    if (!instance || (s_loadsInFlight == 0 && waiting.empty()))
        return; // `instance` goes here
    waiting.push_back(std::move(instance));
}

int instancesWaitingForLoads()
{
    return int(waitingInstances().size());
}

} // namespace tovra
