/*
 * Gathers the subscriptions of an event-driven state holder and disposes them together in close(),
 * where the closed flag, set last, turns a repeated call into an early return.
 */
#include "core/bases/core_bloc.h"

#include "core/debug_log.h"
#include "core/tracking_service.h"

namespace tovra {

CoreBlocBase::CoreBlocBase(QObject *parent) : QObject(parent) {}

void CoreBlocBase::addToStreams(rx::Subscription subscription)
{
    m_subscriptions.add(std::move(subscription));
}

void CoreBlocBase::trackError(std::exception_ptr error)
{
    TrackingService::shared().recordError(error);
}

void CoreBlocBase::close()
{
    if (m_closed)
        return;
    debugLog(QStringLiteral("[DISPOSE]: ") + QString::fromLatin1(metaObject()->className()));
    m_subscriptions.dispose();
    m_closed = true;
}

} // namespace tovra
