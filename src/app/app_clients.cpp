/*
 * Holds the process's one set of platform clients in a function-local static that callers only
 * borrow from.
 */
#include "app/app_clients.h"

#include "platform/platform_clients.h"

#include <stdexcept>

namespace tovra {

namespace {

std::unique_ptr<PlatformClients> &appClientsSlot()
{
    static std::unique_ptr<PlatformClients> clients;
    return clients;
}

} // namespace

void installPlatformClients(std::unique_ptr<PlatformClients> clients)
{
    // Installing over an earlier set destroys it, so references from platformClients() must not be
    // kept across this.
    appClientsSlot() = std::move(clients);
}

PlatformClients &platformClients()
{
    if (!appClientsSlot())
        throw std::logic_error("The platform clients are not installed");
    return *appClientsSlot();
}

bool hasPlatformClients()
{
    return appClientsSlot() != nullptr;
}

void releasePlatformClients()
{
    appClientsSlot().reset();
}

} // namespace tovra
