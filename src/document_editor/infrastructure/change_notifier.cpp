/*
 * Keeps callbacks in a list under increasing ids and calls them in list order.
 */
#include "document_editor/infrastructure/change_notifier.h"

#include <algorithm>

namespace tovra::document_editor {

ListenerId ChangeNotifier::addListener(std::function<void()> listener)
{
    const ListenerId id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void ChangeNotifier::removeListener(ListenerId id)
{
    // An unknown or already removed id matches nothing and is ignored.
    std::erase_if(m_listeners, [id](const auto &entry) { return entry.first == id; });
}

void ChangeNotifier::notifyListeners()
{
    // A listener may subscribe or unsubscribe while we call them.
    const auto listeners = m_listeners;
    // Because the copy is walked, a listener removed during this round can still be called in it,
    // and one added waits for the next.
    for (const auto &[id, listener] : listeners)
        listener();
}

} // namespace tovra::document_editor
