#pragma once

#include "core/registry/per_request.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tovra {

/// Thrown when a type is requested that was never registered, or is not ready yet.
class RegistryError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

/// A type-keyed service container: lazy singletons (with an optional dispose run at reset),
/// factories (a new instance per request, owned by the caller) and singletons. Which of them a
/// type is shows in the type itself (`PerRequest`), so a wrong request fails to compile.
/// An instance dropped (reset, unregistered, registered anew) is disposed at once but deleted
/// only once no load is in flight (`LoadInFlight`), since a load it started may still resume
/// inside it. A container that is itself destroyed deletes its instances at once.
class Container
{
public:
    Container();
    Container(const Container &) = delete;
    Container &operator=(const Container &) = delete;
    ~Container();

    template<SharedInstance T>
    void registerLazySingleton(std::function<std::unique_ptr<T>()> create,
                               std::function<void(T &)> dispose = {})
    {
        Entry entry;
        entry.kind = Kind::LazySingleton;
        entry.create = [create = std::move(create)] {
            return Owned(create().release(), deleter<T>());
        };
        if (dispose)
            entry.dispose = [dispose = std::move(dispose)](void *p) {
                dispose(*static_cast<T *>(p));
            };
        put(typeid(T), std::move(entry));
    }

    template<MadePerRequest T> void registerFactory(std::function<std::unique_ptr<T>()> create)
    {
        Entry entry;
        entry.kind = Kind::Factory;
        entry.create = [create = std::move(create)] {
            return Owned(create().release(), deleter<T>());
        };
        put(typeid(T), std::move(entry));
    }

    template<SharedInstance T>
    void registerSingleton(std::unique_ptr<T> instance, std::function<void(T &)> dispose = {})
    {
        Entry entry;
        entry.kind = Kind::Singleton;
        entry.instance = Owned(instance.release(), deleter<T>());
        if (dispose)
            entry.dispose = [dispose = std::move(dispose)](void *p) {
                dispose(*static_cast<T *>(p));
            };
        put(typeid(T), std::move(entry));
    }

    /// A singleton whose creation is asynchronous; `allReady()` waits for it.
    template<SharedInstance T>
    void registerSingletonAsync(std::function<QCoro::Task<std::unique_ptr<T>>()> create)
    {
        Entry entry;
        entry.kind = Kind::Singleton;
        put(typeid(T), std::move(entry));
        m_pending.push_back(
            [this, create = std::move(create)]() -> QCoro::Task<> { return fillAsync<T>(create); });
    }

    /// The shared instance of a singleton or lazy singleton (built at the first request). The
    /// type must be complete here, so that its mark is seen.
    template<SharedInstance T> [[nodiscard]] T &get()
    {
        static_assert(sizeof(T) > 0, "include the type's header: its mark must be seen");
        return *static_cast<T *>(instanceOf(typeid(T)));
    }

    /// A new instance from a factory registration; the caller owns it.
    template<MadePerRequest T> [[nodiscard]] std::unique_ptr<T> create()
    {
        return std::unique_ptr<T>(static_cast<T *>(createFrom(typeid(T))));
    }

    template<class T> [[nodiscard]] bool isRegistered() const
    {
        return m_entries.contains(typeid(T));
    }

    /// Discards a lazy singleton's instance (running its dispose); the next `get` builds anew.
    /// Does nothing when the instance was never built.
    template<SharedInstance T> void resetLazySingleton() { resetEntry(typeid(T)); }

    /// Removes a registration, disposing its instance.
    template<class T> void unregister()
    {
        resetEntry(typeid(T));
        m_entries.erase(typeid(T));
        std::erase(m_order, std::type_index(typeid(T)));
    }

    /// Completes when every asynchronous registration is ready.
    [[nodiscard]] QCoro::Task<> allReady();

    /// Drops every registration, disposing instances in reverse registration order, and runs
    /// what `onReset` was given. The global registry first resets every other container, newest
    /// first: a feature's registry goes with it, so a new run in the process starts as the first.
    void reset();

    /// Runs `drop` at this container's next reset: state a feature keeps outside the registry (a
    /// process-wide holder) goes with it. Given at registration time, like a registration.
    void onReset(std::function<void()> drop);

private:
    struct GlobalTag
    {};
    explicit Container(GlobalTag);
    friend Container &locator();

    enum class Kind { LazySingleton, Factory, Singleton };
    using Owned = std::unique_ptr<void, void (*)(void *)>;

    struct Entry
    {
        Kind kind = Kind::Factory;
        std::function<Owned()> create;
        std::function<void(void *)> dispose;
        Owned instance{nullptr, [](void *) {}};
    };

    template<class T> static void (*deleter())(void *)
    {
        return [](void *p) { delete static_cast<T *>(p); };
    }

    template<class T>
    QCoro::Task<> fillAsync(std::function<QCoro::Task<std::unique_ptr<T>>()> create)
    {
        auto instance = co_await create();
        auto it = m_entries.find(typeid(T));
        if (it != m_entries.end())
            it->second.instance = Owned(instance.release(), deleter<T>());
    }

    void put(std::type_index type, Entry entry);
    void *instanceOf(std::type_index type);
    void *createFrom(std::type_index type);
    void resetEntry(std::type_index type);

    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<std::type_index> m_order;
    std::vector<std::function<QCoro::Task<>()>> m_pending;
    std::vector<std::function<void()>> m_onReset;
    bool m_global = false;
};

/// The global registry.
Container &locator();

} // namespace tovra
