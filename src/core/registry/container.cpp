#include "core/registry/container.h"

#include "core/registry/load_in_flight.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace tovra {

namespace {

// Set while a container is destroyed: its instances go with it, at once.
bool s_containerDestroyed = false;

// Every container but the global one, oldest first.
std::vector<Container *> &otherContainers()
{
    static std::vector<Container *> containers;
    return containers;
}

} // namespace

Container::Container()
{
    otherContainers().push_back(this);
}

Container::Container(GlobalTag) : m_global(true)
{
    // The list is built first, so that it outlives the global registry at exit.
    (void)otherContainers();
}

Container::~Container()
{
    const QScopedValueRollback<bool> destroyed(s_containerDestroyed, true);
    if (!m_global)
        std::erase(otherContainers(), this);
    reset();
}

void Container::put(std::type_index type, Entry entry)
{
    if (m_entries.contains(type))
        resetEntry(type);
    else
        m_order.push_back(type);
    m_entries.insert_or_assign(type, std::move(entry));
}

void *Container::instanceOf(std::type_index type)
{
    const auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw RegistryError(std::string("Not registered: ") + type.name());
    Entry &entry = it->second;
    if (!entry.instance) {
        if (entry.kind != Kind::LazySingleton)
            throw RegistryError(std::string("Not ready yet: ") + type.name());
        entry.instance = entry.create();
    }
    return entry.instance.get();
}

void *Container::createFrom(std::type_index type)
{
    const auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw RegistryError(std::string("Not registered: ") + type.name());
    return it->second.create().release();
}

void Container::resetEntry(std::type_index type)
{
    const auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw RegistryError(std::string("Not registered: ") + type.name());
    Entry &entry = it->second;
    if (!entry.instance)
        return;
    // Move the instance out first so a dispose that asks the container again sees it gone.
    Owned instance = std::move(entry.instance);
    entry.instance = Owned(nullptr, [](void *) {});
    if (entry.dispose)
        entry.dispose(instance.get());
    // A load it started may still resume inside it: it goes once none is in flight.
    if (!s_containerDestroyed)
        deleteWhenNoLoadInFlight(std::move(instance));
}

QCoro::Task<> Container::allReady()
{
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto &fill : pending)
        co_await fill();
}

void Container::onReset(std::function<void()> drop)
{
    m_onReset.push_back(std::move(drop));
}

void Container::reset()
{
    if (m_global) {
        // A copy: a dispose may build or drop a container.
        const std::vector<Container *> others = otherContainers();
        for (auto it = others.rbegin(); it != others.rend(); ++it) {
            if (std::ranges::find(otherContainers(), *it) != otherContainers().end())
                (*it)->reset();
        }
    }
    auto drops = std::move(m_onReset);
    m_onReset.clear();
    for (auto it = drops.rbegin(); it != drops.rend(); ++it)
        (*it)();
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        if (m_entries.contains(*it))
            resetEntry(*it);
    }
    m_entries.clear();
    m_order.clear();
    m_pending.clear();
}

Container &locator()
{
    static Container global(Container::GlobalTag{});
    return global;
}

} // namespace tovra
