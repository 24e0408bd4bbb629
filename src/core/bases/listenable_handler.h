#pragma once

#include "core/rx/subscription.h"

namespace tovra {

/// Owns stream subscriptions that are released together by `onDispose`.
class ListenableHandler
{
public:
    virtual ~ListenableHandler() = default;

    void listenStream(rx::Subscription subscription)
    {
        m_subscriptions.add(std::move(subscription));
    }
    virtual void onDispose() { m_subscriptions.clear(); }

private:
    rx::CompositeSubscription m_subscriptions;
};

} // namespace tovra
