/*
 * Holds the selected feed tab and, on a change, hides the back-to-top button, then updates the
 * stream and lastly notifies the listeners.
 */
#include "features/community/feed/ui/newsfeed/cm_tab_notifier.h"

#include "features/community/feed/ui/widget/cm_shared_controls.h"

namespace tovra::community {

CmTabNotifier::CmTabNotifier(QObject *parent) : CoreChangeNotifier(parent) {}

void CmTabNotifier::setIndex(int index)
{
    if (index == m_index)
        return;
    if (m_backToTop)
        m_backToTop->toggleVisible(false);
    m_index = index;
    m_indexes.add(index);
    notifyListeners();
}

} // namespace tovra::community
