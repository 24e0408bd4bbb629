#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tovra::rx {

/// A handle on a stream listener; cancels on destruction. Move-only.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription &&other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (auto cancel = std::exchange(m_cancel, {}))
            cancel();
    }
    [[nodiscard]] bool isActive() const { return bool(m_cancel); }

private:
    std::function<void()> m_cancel;
};

/// Several subscriptions released together. After `dispose()` it takes no new members:
/// an added subscription is cancelled at once.
class CompositeSubscription
{
public:
    void add(Subscription subscription)
    {
        if (m_disposed) {
            subscription.cancel();
            return;
        }
        m_members.push_back(std::move(subscription));
    }
    /// Cancels every member; stays usable.
    void clear()
    {
        auto members = std::move(m_members);
        m_members.clear();
        members.clear();
    }
    /// Cancels every member and refuses new ones.
    void dispose()
    {
        m_disposed = true;
        clear();
    }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }
    [[nodiscard]] std::size_t size() const { return m_members.size(); }

private:
    std::vector<Subscription> m_members;
    bool m_disposed = false;
};

} // namespace tovra::rx
