#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tovra::document_editor {

using ListenerId = int;

/// Listeners called synchronously, in subscription order. Callbacks are not comparable, so a
/// subscription is identified by the id that `addListener` returns.
class ChangeNotifier
{
public:
    ChangeNotifier() = default;
    ChangeNotifier(const ChangeNotifier &) = delete;
    ChangeNotifier &operator=(const ChangeNotifier &) = delete;
    virtual ~ChangeNotifier() = default;

    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);
    [[nodiscard]] bool hasListeners() const { return !m_listeners.empty(); }
    void notifyListeners();
    /// Releases every listener.
    virtual void dispose() { m_listeners.clear(); }

private:
    std::vector<std::pair<ListenerId, std::function<void()>>> m_listeners;
    ListenerId m_nextId = 1;
};

/// A notifier that holds one value and notifies when a different one is set.
template<typename T> class ValueNotifier : public ChangeNotifier
{
public:
    explicit ValueNotifier(T value) : m_value(std::move(value)) {}

    [[nodiscard]] const T &value() const { return m_value; }
    void setValue(T value)
    {
        if (value == m_value)
            return;
        m_value = std::move(value);
        notifyListeners();
    }

private:
    T m_value;
};

} // namespace tovra::document_editor
